package hla.rti1516;

/** The values of ResignAction, numbered as the RTI numbers them. */
public enum ResignAction {
  UNCONDITIONALLY_DIVEST_ATTRIBUTES,
  DELETE_OBJECTS,
  CANCEL_PENDING_OWNERSHIP_ACQUISITIONS,
  DELETE_OBJECTS_THEN_DIVEST,
  CANCEL_THEN_DELETE_THEN_DIVEST,
  NO_ACTION;

  /** The value of the number, or null. */
  public static ResignAction valueOf(int number) {
    return EnumCodes.valueOf(values(), number);
  }

  public static ResignAction decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "ResignAction");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
