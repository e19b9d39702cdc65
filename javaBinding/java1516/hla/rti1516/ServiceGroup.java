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
    return EnumCodes.valueOf(values(), number);
  }

  public static ServiceGroup decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "ServiceGroup");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
