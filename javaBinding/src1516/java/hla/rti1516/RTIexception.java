package hla.rti1516;

/** Base of every exception of the API; each carries the RTI's text. */
public class RTIexception extends Exception {
  private static final long serialVersionUID = 1L;

  public RTIexception(String message) {
    super(message);
  }
}
