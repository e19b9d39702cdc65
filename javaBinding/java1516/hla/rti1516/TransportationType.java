package hla.rti1516;

/** The values of TransportationType, numbered as the RTI numbers them. */
public enum TransportationType {
  HLA_RELIABLE,
  HLA_BEST_EFFORT;

  /** The value of the number, or null. */
  public static TransportationType valueOf(int number) {
    return EnumCodes.valueOf(values(), number);
  }

  public static TransportationType decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "TransportationType");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
