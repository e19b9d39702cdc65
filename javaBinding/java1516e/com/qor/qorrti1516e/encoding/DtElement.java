package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DataElement;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;
import java.util.Arrays;

/**
 * What every data element of this package shares: the room and data checks, padding, byte orders, toByteArray
 * and decode from a byte array. An element aligns itself: before it writes or reads, it pads the wrapper's position up to its
 * octet boundary, counted from the start of the wrapper, so that elements encoded one after another into one
 * wrapper lie as the fields of a record. Composites pad their members the same way (also members of the
 * caller's own classes), which gives the octets of the C++ encoders.
 */
abstract class DtElement implements DataElement {
  /** The longest array the virtual machine hands out. */
  static final int MAX_ARRAY = Integer.MAX_VALUE - 8;

  /** The octets that bring a position up to a multiple of the boundary; none for boundaries below 2. */
  static int padding(long position, int boundary) {
    if (boundary <= 1)
      return 0;
    return (int) ((boundary - position % boundary) % boundary);
  }

  /** A composite's running length, held below the int range that getEncodedLength can report. */
  static int clampLength(long length) {
    return length > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) length;
  }

  static ByteWrapper forEncoding(ByteWrapper wrapper) throws EncoderException {
    if (wrapper == null)
      throw new EncoderException("No byte wrapper to encode into (null)");
    return wrapper;
  }

  static ByteWrapper forDecoding(ByteWrapper wrapper) throws DecoderException {
    if (wrapper == null)
      throw new DecoderException("No byte wrapper to decode from (null)");
    return wrapper;
  }

  static void room(ByteWrapper wrapper, long count) throws EncoderException {
    if (count > wrapper.remaining()) {
      throw new EncoderException("Buffer too small: " + count + " bytes to write at position " + wrapper.getPos() + ", "
          + wrapper.remaining() + " remain");
    }
  }

  static void need(ByteWrapper wrapper, long count) throws DecoderException {
    if (count > wrapper.remaining()) {
      throw new DecoderException("Data too short: " + count + " bytes to read at position " + wrapper.getPos() + ", "
          + wrapper.remaining() + " remain");
    }
  }

  /** Puts the wrapper back to a position it had. */
  static void rewind(ByteWrapper wrapper, int position) {
    wrapper.reset();
    wrapper.advance(position);
  }

  static void writePadding(ByteWrapper wrapper, int boundary) throws EncoderException {
    int count = padding(wrapper.getPos(), boundary);
    room(wrapper, count);
    for (int i = 0; i < count; ++i) wrapper.put(0);
  }

  /** Checks the room for the padding up to the boundary and the length after it, then writes the padding. */
  static void alignedRoom(ByteWrapper wrapper, int boundary, long length) throws EncoderException {
    int count = padding(wrapper.getPos(), boundary);
    room(wrapper, count + length);
    for (int i = 0; i < count; ++i) wrapper.put(0);
  }

  /** Checks the data for the padding up to the boundary and the length after it, then skips the padding. */
  static void alignedNeed(ByteWrapper wrapper, int boundary, long length) throws DecoderException {
    int count = padding(wrapper.getPos(), boundary);
    need(wrapper, count + length);
    wrapper.advance(count);
  }

  /** Padding is skipped without looking at its octets. */
  static void skipPadding(ByteWrapper wrapper, int boundary) throws DecoderException {
    int count = padding(wrapper.getPos(), boundary);
    need(wrapper, count);
    wrapper.advance(count);
  }

  // Byte orders; the room or data was checked by the caller.
  static void putBE(ByteWrapper wrapper, long bits, int size) {
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8) wrapper.put((int) (bits >>> shift));
  }

  static void putLE(ByteWrapper wrapper, long bits, int size) {
    for (int shift = 0; shift < 8 * size; shift += 8) wrapper.put((int) (bits >>> shift));
  }

  static long getBE(ByteWrapper wrapper, int size) {
    long bits = 0;
    for (int i = 0; i < size; ++i) bits = (bits << 8) | wrapper.get();
    return bits;
  }

  static long getLE(ByteWrapper wrapper, int size) {
    long bits = 0;
    for (int shift = 0; shift < 8 * size; shift += 8) bits |= (long) wrapper.get() << shift;
    return bits;
  }

  /** The boundary at which a composite places an element; a boundary below 1 places it anywhere. */
  static int boundaryOf(DataElement element) {
    return Math.max(1, element.getOctetBoundary());
  }

  /** A window that an element of someone else's ran past: the data were too short for it. */
  static DecoderException shortData(RuntimeException thrown) {
    return new DecoderException("Data too short: " + thrown.getMessage(), thrown);
  }

  static EncoderException noRoom(RuntimeException thrown) {
    return new EncoderException("Buffer too small: " + thrown.getMessage(), thrown);
  }

  @Override
  public byte[] toByteArray() throws EncoderException {
    int length = getEncodedLength();
    if (length > MAX_ARRAY)
      throw new EncoderException("The encoding is too long for one byte array");
    byte[] bytes = new byte[length];
    ByteWrapper wrapper = new ByteWrapper(bytes);
    encode(wrapper);
    // An element of someone else's inside a composite may report more than it writes.
    return wrapper.getPos() == length ? bytes : Arrays.copyOf(bytes, wrapper.getPos());
  }

  /** Decodes from the start of the bytes; bytes after the encoding are ignored. */
  @Override
  public void decode(byte[] bytes) throws DecoderException {
    if (bytes == null)
      throw new DecoderException("No bytes to decode (null)");
    decode(new ByteWrapper(bytes));
  }
}
