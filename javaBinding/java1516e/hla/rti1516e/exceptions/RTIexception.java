package hla.rti1516e.exceptions;

/** The base of every exception that the RTI reports to a federate. */
public class RTIexception extends Exception {
  private static final long serialVersionUID = 1L;

  public RTIexception(String message) {
    super(message);
  }

  public RTIexception(String message, Throwable cause) {
    super(message, cause);
  }
}
