package hla.rti1516.jlc;

/**
 * A window on a byte array with a position, through which data elements encode and decode. Positions count
 * from the start of the window. Reads and writes past its end raise ArrayIndexOutOfBoundsException with the
 * position and the bytes left, and move nothing.
 */
public class ByteWrapper {
  private final byte[] myBuffer;
  private final int myOffset;
  private final int myLimit;
  private int myPos;

  public ByteWrapper(int length) {
    this(new byte[checkedLength(length)]);
  }

  public ByteWrapper(byte[] buffer) {
    this(buffer, 0);
  }

  public ByteWrapper(byte[] buffer, int offset) {
    this(buffer, offset, buffer == null ? 0 : buffer.length - offset);
  }

  public ByteWrapper(byte[] buffer, int offset, int length) {
    if (buffer == null)
      throw new NullPointerException("ByteWrapper: no byte array (null)");
    if (offset < 0 || length < 0 || offset > buffer.length || length > buffer.length - offset)
      throw new ArrayIndexOutOfBoundsException("ByteWrapper: offset " + offset + " and length " + length
          + " do not fit an array of " + buffer.length + " bytes");
    myBuffer = buffer;
    myOffset = offset;
    myLimit = offset + length;
    myPos = offset;
  }

  private static int checkedLength(int length) {
    if (length < 0)
      throw new IllegalArgumentException("ByteWrapper: negative length " + length);
    return length;
  }

  /** Refuses the access when fewer than length bytes remain. */
  public void verify(int length) {
    if (length < 0 || length > myLimit - myPos)
      throw new ArrayIndexOutOfBoundsException("ByteWrapper: " + length + " bytes needed at position " + getPos()
          + ", " + remaining() + " remain");
  }

  /** Four bytes in big-endian order. */
  public final int getInt() {
    verify(4);
    int value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | (myBuffer[myPos++] & 0xff);
    return value;
  }

  /** One byte, as a value from 0 to 255. */
  public final int get() {
    verify(1);
    return myBuffer[myPos++] & 0xff;
  }

  public final void get(byte[] dest) {
    verify(dest.length);
    System.arraycopy(myBuffer, myPos, dest, 0, dest.length);
    myPos += dest.length;
  }

  public final void putInt(int value) {
    verify(4);
    for (int shift = 24; shift >= 0; shift -= 8) myBuffer[myPos++] = (byte) (value >>> shift);
  }

  /** The low byte of the value. */
  public final void put(int b) {
    verify(1);
    myBuffer[myPos++] = (byte) b;
  }

  public final void put(byte[] src) {
    verify(src.length);
    System.arraycopy(src, 0, myBuffer, myPos, src.length);
    myPos += src.length;
  }

  /** The whole array behind the window, not a copy. */
  public byte[] array() {
    return myBuffer;
  }

  public int getPos() {
    return myPos - myOffset;
  }

  public int remaining() {
    return myLimit - myPos;
  }

  public void reset() {
    myPos = myOffset;
  }

  public void advance(int n) {
    verify(n);
    myPos += n;
  }

  /** Moves the position up to a multiple of the alignment; the bytes passed are left as they are. */
  public void align(int alignment) {
    if (alignment <= 1)
      return;
    int pad = (alignment - getPos() % alignment) % alignment;
    advance(pad);
  }

  /** A window on the next length bytes, which this one passes over. */
  public ByteWrapper slice(int length) {
    verify(length);
    ByteWrapper slice = new ByteWrapper(myBuffer, myPos, length);
    myPos += length;
    return slice;
  }

  @Override
  public String toString() {
    return "ByteWrapper(position " + getPos() + ", " + remaining() + " remain)";
  }
}
