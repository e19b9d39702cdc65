package hla.rti1516;

/** The values of SynchronizationPointFailureReason, numbered as the RTI numbers them. */
public enum SynchronizationPointFailureReason {
  SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE,
  SYNCHRONIZATION_SET_MEMBER_NOT_JOINED;

  /** The value of the number, or null. */
  public static SynchronizationPointFailureReason valueOf(int number) {
    return EnumCodes.valueOf(values(), number);
  }

  public static SynchronizationPointFailureReason decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "SynchronizationPointFailureReason");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
