package hla.rti1516;

/** The values of RestoreFailureReason, numbered as the RTI numbers them. */
public enum RestoreFailureReason {
  RTI_UNABLE_TO_RESTORE,
  FEDERATE_REPORTED_FAILURE_DURING_RESTORE,
  FEDERATE_RESIGNED_DURING_RESTORE,
  RTI_DETECTED_FAILURE_DURING_RESTORE;

  /** The value of the number, or null. */
  public static RestoreFailureReason valueOf(int number) {
    return EnumCodes.valueOf(values(), number);
  }

  public static RestoreFailureReason decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "RestoreFailureReason");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
