package com.qor.qorrti1516e.handles;

/**
 * A handle of this RTI: its 32-bit value, encoded as four bytes in network order (the form the native side
 * writes). Handles of different kinds are never equal, even with the same value.
 */
public abstract class DtHandle implements java.io.Serializable {
  private static final long serialVersionUID = 1L;

  private final int myValue;

  protected DtHandle(int value) {
    myValue = value;
  }

  public final int value() {
    return myValue;
  }

  public int encodedLength() {
    return 4;
  }

  public void encode(byte[] buffer, int offset) {
    DtNetworkOrder.putInt(buffer, offset, myValue);
  }

  @Override
  public boolean equals(Object other) {
    return other != null && other.getClass() == getClass() && ((DtHandle) other).myValue == myValue;
  }

  @Override
  public int hashCode() {
    return myValue;
  }

  @Override
  public String toString() {
    return getClass().getSimpleName().substring(2) + "(" + Integer.toUnsignedString(myValue) + ")";
  }

  /**
   * The 32-bit value of a handle of any implementation: ours directly, another through its four-byte encoding.
   *
   * @throws NullPointerException for a null handle, naming what it stands for
   * @throws IllegalArgumentException for a handle whose encoding is not four bytes
   */
  public static int valueOf(Object handle, String what) {
    if (handle == null) throw new NullPointerException(what + " must not be null");
    if (handle instanceof DtHandle) return ((DtHandle) handle).myValue;
    int length;
    byte[] bytes;
    try {
      length = (Integer) handle.getClass().getMethod("encodedLength").invoke(handle);
      if (length != 4) throw new IllegalArgumentException(what + " is no handle of this RTI: " + handle);
      bytes = new byte[4];
      handle.getClass().getMethod("encode", byte[].class, int.class).invoke(handle, bytes, 0);
    } catch (ReflectiveOperationException notAHandle) {
      throw new IllegalArgumentException(what + " is no handle of this RTI: " + handle, notAHandle);
    }
    return DtNetworkOrder.getInt(bytes, 0);
  }

  /** Checks that a decode has four bytes at the offset. */
  static void checkDecodable(byte[] buffer, int offset, String kind) throws hla.rti1516e.exceptions.CouldNotDecode {
    if (buffer == null || offset < 0 || offset > buffer.length - 4)
      throw new hla.rti1516e.exceptions.CouldNotDecode("a " + kind + " takes 4 bytes at offset " + offset);
  }
}
