package hla.rti1516;

/** The values of SaveStatus, numbered as the RTI numbers them. */
public enum SaveStatus {
  NO_SAVE_IN_PROGRESS,
  FEDERATE_INSTRUCTED_TO_SAVE,
  FEDERATE_SAVING,
  FEDERATE_WAITING_FOR_FEDERATION_TO_SAVE;

  /** The value of the number, or null. */
  public static SaveStatus valueOf(int number) {
    SaveStatus[] all = values();
    return number >= 0 && number < all.length ? all[number] : null;
  }

  public static SaveStatus decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 4) throw new CouldNotDecode("SaveStatus: 4 bytes needed");
    int number = ((buffer[offset] & 0xff) << 24) | ((buffer[offset + 1] & 0xff) << 16)
        | ((buffer[offset + 2] & 0xff) << 8) | (buffer[offset + 3] & 0xff);
    SaveStatus value = valueOf(number);
    if (value == null) throw new CouldNotDecode("SaveStatus: no value " + number);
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
