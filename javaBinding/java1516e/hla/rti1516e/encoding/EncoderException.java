package hla.rti1516e.encoding;

import hla.rti1516e.exceptions.RTIexception;

public class EncoderException extends RTIexception {
  private static final long serialVersionUID = 1L;

  public EncoderException(String message) {
    super(message);
  }

  public EncoderException(String message, Throwable cause) {
    super(message, cause);
  }
}
