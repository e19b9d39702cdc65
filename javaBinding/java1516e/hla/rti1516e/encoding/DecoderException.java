package hla.rti1516e.encoding;

import hla.rti1516e.exceptions.RTIexception;

public class DecoderException extends RTIexception {
  private static final long serialVersionUID = 1L;

  public DecoderException(String message) {
    super(message);
  }

  public DecoderException(String message, Throwable cause) {
    super(message, cause);
  }
}
