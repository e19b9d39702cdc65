package hla.rti1516;

/** The values of ServiceGroup, numbered as the RTI numbers them. */
public enum ServiceGroup {
  FEDERATION_MANAGEMENT,
  DECLARATION_MANAGEMENT,
  OBJECT_MANAGEMENT,
  OWNERSHIP_MANAGEMENT,
  TIME_MANAGEMENT,
  DATA_DISTRIBUTION_MANAGEMENT,
  SUPPORT_SERVICES;

  /** The value of the number, or null. */
  public static ServiceGroup valueOf(int number) {
    ServiceGroup[] all = values();
    return number >= 0 && number < all.length ? all[number] : null;
  }

  public static ServiceGroup decode(byte[] buffer, int offset) throws CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 4) throw new CouldNotDecode("ServiceGroup: 4 bytes needed");
    int number = ((buffer[offset] & 0xff) << 24) | ((buffer[offset + 1] & 0xff) << 16)
        | ((buffer[offset + 2] & 0xff) << 8) | (buffer[offset + 3] & 0xff);
    ServiceGroup value = valueOf(number);
    if (value == null) throw new CouldNotDecode("ServiceGroup: no value " + number);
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
