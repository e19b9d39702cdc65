package hla.rti1516;

/** The values of TransportationType, numbered as the RTI numbers them. */
public enum TransportationType {
  HLA_RELIABLE,
  HLA_BEST_EFFORT;

  /** The value of the number, or null. */
  public static TransportationType valueOf(int number) {
    TransportationType[] all = values();
    return number >= 0 && number < all.length ? all[number] : null;
  }

  public static TransportationType decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 4) throw new CouldNotDecode("TransportationType: 4 bytes needed");
    int number = ((buffer[offset] & 0xff) << 24) | ((buffer[offset + 1] & 0xff) << 16)
        | ((buffer[offset + 2] & 0xff) << 8) | (buffer[offset + 3] & 0xff);
    TransportationType value = valueOf(number);
    if (value == null) throw new CouldNotDecode("TransportationType: no value " + number);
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
