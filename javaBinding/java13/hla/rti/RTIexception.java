package hla.rti;

/** The base of every exception the RTI raises: a reason and the RTI's serial number. */
public class RTIexception extends Exception {
  private static final long serialVersionUID = 1L;

  /** The RTI's serial number of this exception; 0 when it gave none. */
  protected int _serial;

  public RTIexception() {
    super();
  }

  public RTIexception(String reason) {
    super(reason);
  }

  public RTIexception(String reason, int serial) {
    super(reason);
    _serial = serial;
  }

  public int getSerial() {
    return _serial;
  }
}
