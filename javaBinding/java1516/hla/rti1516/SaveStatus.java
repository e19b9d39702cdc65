package hla.rti1516;

/** The values of SaveStatus, numbered as the RTI numbers them. */
public enum SaveStatus {
  NO_SAVE_IN_PROGRESS,
  FEDERATE_INSTRUCTED_TO_SAVE,
  FEDERATE_SAVING,
  FEDERATE_WAITING_FOR_FEDERATION_TO_SAVE;

  /** The value of the number, or null. */
  public static SaveStatus valueOf(int number) {
    return EnumCodes.valueOf(values(), number);
  }

  public static SaveStatus decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "SaveStatus");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
