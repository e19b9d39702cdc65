package com.qor.qorrti1516e.handles;

/** A retraction handle: its serial value and the federate that issued it, eight bytes in network order. */
public final class DtMessageRetractionHandle implements hla.rti1516e.MessageRetractionHandle {
  private static final long serialVersionUID = 1L;

  private final int myValue;
  private final int myFederate;

  public DtMessageRetractionHandle(int value, int federate) {
    myValue = value;
    myFederate = federate;
  }

  public int value() {
    return myValue;
  }

  public int federate() {
    return myFederate;
  }

  @Override
  public int encodedLength() {
    return 8;
  }

  @Override
  public void encode(byte[] buffer, int offset) {
    DtHandle.putNetwork(buffer, offset, myValue);
    DtHandle.putNetwork(buffer, offset + 4, myFederate);
  }

  @Override
  public boolean equals(Object other) {
    if (!(other instanceof DtMessageRetractionHandle)) return false;
    DtMessageRetractionHandle that = (DtMessageRetractionHandle) other;
    return myValue == that.myValue && myFederate == that.myFederate;
  }

  @Override
  public int hashCode() {
    return myValue * 31 + myFederate;
  }

  @Override
  public String toString() {
    return "MessageRetractionHandle(" + Integer.toUnsignedString(myValue) + "," + Integer.toUnsignedString(myFederate)
        + ")";
  }
}
