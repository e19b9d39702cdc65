package hla.rti1516e.encoding;

/**
 * A window onto a byte array with a position: data elements encode into it and decode from it. Integers are
 * read and written big-endian. Every access stays inside the window; one that would leave it throws
 * ArrayIndexOutOfBoundsException and moves nothing.
 */
public class ByteWrapper {
  private final byte[] buffer;
  private final int offset;
  private final int length;
  private int pos;

  public ByteWrapper() {
    this(0);
  }

  public ByteWrapper(int length) {
    this(new byte[length], 0, length);
  }

  public ByteWrapper(byte[] buffer) {
    this(buffer, 0, buffer.length);
  }

  public ByteWrapper(byte[] buffer, int offset) {
    this(buffer, offset, buffer.length - offset);
  }

  public ByteWrapper(byte[] buffer, int offset, int length) {
    if (buffer == null) throw new NullPointerException("buffer");
    if (offset < 0 || length < 0 || offset > buffer.length || length > buffer.length - offset) {
      throw new ArrayIndexOutOfBoundsException(
          "window of " + length + " bytes at " + offset + " outside an array of " + buffer.length);
    }
    this.buffer = buffer;
    this.offset = offset;
    this.length = length;
    this.pos = 0;
  }

  /** Throws unless the length bytes from the position lie inside the window. */
  public final void verify(int length) {
    if (length < 0 || length > remaining()) {
      throw new ArrayIndexOutOfBoundsException(
          "need " + length + " bytes at position " + pos + ", " + remaining() + " remain");
    }
  }

  public final int getInt() {
    verify(4);
    int at = offset + pos;
    int value = ((buffer[at] & 0xff) << 24) | ((buffer[at + 1] & 0xff) << 16) | ((buffer[at + 2] & 0xff) << 8)
        | (buffer[at + 3] & 0xff);
    pos += 4;
    return value;
  }

  /** The next byte, as a value from 0 to 255. */
  public final int get() {
    verify(1);
    return buffer[offset + pos++] & 0xff;
  }

  public final void get(byte[] dest) {
    verify(dest.length);
    System.arraycopy(buffer, offset + pos, dest, 0, dest.length);
    pos += dest.length;
  }

  public final void putInt(int value) {
    verify(4);
    int at = offset + pos;
    buffer[at] = (byte) (value >>> 24);
    buffer[at + 1] = (byte) (value >>> 16);
    buffer[at + 2] = (byte) (value >>> 8);
    buffer[at + 3] = (byte) value;
    pos += 4;
  }

  public final void put(int b) {
    verify(1);
    buffer[offset + pos++] = (byte) b;
  }

  public final void put(byte[] src) {
    put(src, 0, src.length);
  }

  public final void put(byte[] src, int srcOffset, int count) {
    if (srcOffset < 0 || count < 0 || count > src.length - srcOffset) {
      throw new ArrayIndexOutOfBoundsException("source window outside its array");
    }
    verify(count);
    System.arraycopy(src, srcOffset, buffer, offset + pos, count);
    pos += count;
  }

  /** The whole underlying array, not only the window. */
  public final byte[] array() {
    return buffer;
  }

  public final int getPos() {
    return pos;
  }

  public final int remaining() {
    return length - pos;
  }

  public final void reset() {
    pos = 0;
  }

  public final void advance(int n) {
    verify(n);
    pos += n;
  }

  /** Moves the position forward to the next multiple of the alignment. */
  public final void align(int alignment) {
    if (alignment <= 1) return;
    int padding = (alignment - (pos % alignment)) % alignment;
    advance(padding);
  }

  /** A new window of length bytes from the position, which does not move. */
  public final ByteWrapper slice(int length) {
    verify(length);
    return new ByteWrapper(buffer, offset + pos, length);
  }

  @Override
  public String toString() {
    return "ByteWrapper{pos=" + pos + ", length=" + length + "}";
  }
}
