package com.qor.qorrti1516;

/** What every handle of this RTI is: a 32-bit number of one kind, encoded in 4 bytes, most significant first. */
public abstract class DtHandle implements java.io.Serializable {
  private static final long serialVersionUID = 1L;
  /** The number of a handle that names nothing. */
  public static final int INVALID = -1;

  private final int myValue;

  protected DtHandle(int value) {
    myValue = value;
  }

  public final int value() {
    return myValue;
  }

  public final boolean isValid() {
    return myValue != INVALID;
  }

  @Override
  public final boolean equals(Object other) {
    return other != null && other.getClass() == getClass() && ((DtHandle) other).myValue == myValue;
  }

  @Override
  public final int hashCode() {
    return myValue;
  }

  public final int encodedLength() {
    return 4;
  }

  public final void encode(byte[] buffer, int offset) {
    DtNetworkOrder.putInt(buffer, offset, myValue);
  }

  @Override
  public String toString() {
    return Integer.toUnsignedString(myValue);
  }

  /** The number of a handle, ours or another implementation's of the same 4-byte encoding. */
  public static int valueOf(Object handle, int encodedLength, java.util.function.BiConsumer<byte[], Integer> encode) {
    if (handle instanceof DtHandle) return ((DtHandle) handle).myValue;
    if (encodedLength != 4) throw new IllegalArgumentException("not a handle of this RTI: " + handle);
    byte[] bytes = new byte[4];
    encode.accept(bytes, 0);
    return DtNetworkOrder.getInt(bytes, 0);
  }

  /** The 4 bytes a decode starts with, checked. */
  static int decodeValue(byte[] buffer, int offset, String kind) throws hla.rti1516.CouldNotDecode {
    if (buffer == null || offset < 0 || buffer.length - offset < 4)
      throw new hla.rti1516.CouldNotDecode(kind + ": 4 bytes needed");
    return DtNetworkOrder.getInt(buffer, offset);
  }
}
