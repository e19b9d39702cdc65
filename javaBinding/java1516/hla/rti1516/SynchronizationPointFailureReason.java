package hla.rti1516;

/** The values of SynchronizationPointFailureReason, numbered as the RTI numbers them. */
public enum SynchronizationPointFailureReason {
  SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE,
  SYNCHRONIZATION_SET_MEMBER_NOT_JOINED;

  /** The value of the number, or null. */
  public static SynchronizationPointFailureReason valueOf(int number) {
    SynchronizationPointFailureReason[] all = values();
    return number >= 0 && number < all.length ? all[number] : null;
  }

  public static SynchronizationPointFailureReason decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 4) throw new CouldNotDecode("SynchronizationPointFailureReason: 4 bytes needed");
    int number = ((buffer[offset] & 0xff) << 24) | ((buffer[offset + 1] & 0xff) << 16)
        | ((buffer[offset + 2] & 0xff) << 8) | (buffer[offset + 3] & 0xff);
    SynchronizationPointFailureReason value = valueOf(number);
    if (value == null) throw new CouldNotDecode("SynchronizationPointFailureReason: no value " + number);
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
