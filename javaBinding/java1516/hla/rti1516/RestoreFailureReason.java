package hla.rti1516;

/** The values of RestoreFailureReason, numbered as the RTI numbers them. */
public enum RestoreFailureReason {
  RTI_UNABLE_TO_RESTORE,
  FEDERATE_REPORTED_FAILURE_DURING_RESTORE,
  FEDERATE_RESIGNED_DURING_RESTORE,
  RTI_DETECTED_FAILURE_DURING_RESTORE;

  /** The value of the number, or null. */
  public static RestoreFailureReason valueOf(int number) {
    RestoreFailureReason[] all = values();
    return number >= 0 && number < all.length ? all[number] : null;
  }

  public static RestoreFailureReason decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 4) throw new CouldNotDecode("RestoreFailureReason: 4 bytes needed");
    int number = ((buffer[offset] & 0xff) << 24) | ((buffer[offset + 1] & 0xff) << 16)
        | ((buffer[offset + 2] & 0xff) << 8) | (buffer[offset + 3] & 0xff);
    RestoreFailureReason value = valueOf(number);
    if (value == null) throw new CouldNotDecode("RestoreFailureReason: no value " + number);
    return value;
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    int number = ordinal();
    buffer[offset] = (byte) (number >>> 24);
    buffer[offset + 1] = (byte) (number >>> 16);
    buffer[offset + 2] = (byte) (number >>> 8);
    buffer[offset + 3] = (byte) number;
  }
}
