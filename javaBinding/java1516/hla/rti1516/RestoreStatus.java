package hla.rti1516;

/** The values of RestoreStatus, numbered as the RTI numbers them. */
public enum RestoreStatus {
  NO_RESTORE_IN_PROGRESS,
  FEDERATE_RESTORE_REQUEST_PENDING,
  FEDERATE_WAITING_FOR_RESTORE_TO_BEGIN,
  FEDERATE_PREPARED_TO_RESTORE,
  FEDERATE_RESTORING,
  FEDERATE_WAITING_FOR_FEDERATION_TO_RESTORE;

  /** The value of the number, or null. */
  public static RestoreStatus valueOf(int number) {
    RestoreStatus[] all = values();
    return number >= 0 && number < all.length ? all[number] : null;
  }

  public static RestoreStatus decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 4) throw new CouldNotDecode("RestoreStatus: 4 bytes needed");
    int number = ((buffer[offset] & 0xff) << 24) | ((buffer[offset + 1] & 0xff) << 16)
        | ((buffer[offset + 2] & 0xff) << 8) | (buffer[offset + 3] & 0xff);
    RestoreStatus value = valueOf(number);
    if (value == null) throw new CouldNotDecode("RestoreStatus: no value " + number);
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
