package hla.rti1516;

/** The values of OrderType, numbered as the RTI numbers them. */
public enum OrderType {
  RECEIVE,
  TIMESTAMP;

  /** The value of the number, or null. */
  public static OrderType valueOf(int number) {
    return EnumCodes.valueOf(values(), number);
  }

  public static OrderType decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "OrderType");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
