package com.qor.qorrti1516;

import hla.rti1516.MessageRetractionHandle;

/** The serial number of a message and the federate that sent it; 8 bytes, the low 32 bits of each. */
public final class DtMessageRetractionHandle implements MessageRetractionHandle {
  private static final long serialVersionUID = 1L;

  private final long mySerialNumber;
  private final long myFederate;

  public DtMessageRetractionHandle(long serialNumber, long federate) {
    mySerialNumber = serialNumber;
    myFederate = federate;
  }

  public long serialNumber() {
    return mySerialNumber;
  }

  public long federate() {
    return myFederate;
  }

  @Override
  public boolean equals(Object other) {
    return other instanceof DtMessageRetractionHandle && ((DtMessageRetractionHandle) other).mySerialNumber == mySerialNumber
        && ((DtMessageRetractionHandle) other).myFederate == myFederate;
  }

  @Override
  public int hashCode() {
    return Long.hashCode(mySerialNumber * 31 + myFederate);
  }

  @Override
  public int encodedLength() {
    return 8;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    DtHandle.putInt(buffer, offset, (int) mySerialNumber);
    DtHandle.putInt(buffer, offset + 4, (int) myFederate);
  }

  @Override
  public String toString() {
    return mySerialNumber + "@" + myFederate;
  }

  public static final Factory FACTORY = new Factory();

  public static final class Factory implements hla.rti1516.MessageRetractionHandleFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public MessageRetractionHandle decode(byte[] buffer, int offset) throws hla.rti1516.CouldNotDecode {
      if (buffer == null || offset < 0 || buffer.length - offset < 8)
        throw new hla.rti1516.CouldNotDecode("MessageRetractionHandle: 8 bytes needed");
      return new DtMessageRetractionHandle(Integer.toUnsignedLong(DtHandle.getInt(buffer, offset)),
          Integer.toUnsignedLong(DtHandle.getInt(buffer, offset + 4)));
    }
  }
}
