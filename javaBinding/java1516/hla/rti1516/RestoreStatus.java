package hla.rti1516;

/** The values of RestoreStatus, numbered as the RTI numbers them. */
public enum RestoreStatus {
  NO_RESTORE_IN_PROGRESS,
  FEDERATE_RESTORE_REQUEST_PENDING,
  FEDERATE_WAITING_FOR_RESTORE_TO_BEGIN,
  FEDERATE_PREPARED_TO_RESTORE,
  FEDERATE_RESTORING,
  FEDERATE_WAITING_FOR_FEDERATION_TO_RESTORE;

  /** The value of the number, or null. */
  public static RestoreStatus valueOf(int number) {
    return EnumCodes.valueOf(values(), number);
  }

  public static RestoreStatus decode(byte[] buffer, int offset) throws CouldNotDecode {
    return EnumCodes.decode(values(), buffer, offset, "RestoreStatus");
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    EnumCodes.encode(ordinal(), buffer, offset);
  }
}
