package hla.rti1516;

/** The values of SaveFailureReason, numbered as the RTI numbers them. */
public enum SaveFailureReason {
  RTI_UNABLE_TO_SAVE,
  FEDERATE_REPORTED_FAILURE_DURING_SAVE,
  FEDERATE_RESIGNED_DURING_SAVE,
  RTI_DETECTED_FAILURE_DURING_SAVE,
  SAVE_TIME_CANNOT_BE_HONORED;

  /** The value of the number, or null. */
  public static SaveFailureReason valueOf(int number) {
    return EnumCodes.valueOf(values(), number);
  }

  public static SaveFailureReason decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "SaveFailureReason");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
