package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.ByteWrapper;
import hla.rti1516.jlc.DataElement;

/**
 * What the data elements of this package share. An element starts at its octet boundary counted from the start
 * of the wrapper; composites pad their members the same way, also members of the caller's own classes, so that
 * elements written one after another lie as the fields of a record. A failed encode or decode leaves the
 * wrapper's position where it was.
 */
abstract class DtElement implements DataElement {
  /** The octets that bring a position up to a multiple of the boundary; none for boundaries below 2. */
  static int padding(long position, int boundary) {
    if (boundary <= 1)
      return 0;
    return (int) ((boundary - position % boundary) % boundary);
  }

  static int boundaryOf(DataElement element) {
    return Math.max(1, element.getOctetBoundary());
  }

  static ByteWrapper nonNull(ByteWrapper wrapper) {
    if (wrapper == null)
      throw new NullPointerException("data element: no byte wrapper (null)");
    return wrapper;
  }

  /** Checks the room for the padding and the bytes after it, then writes the padding as zeros. */
  static void padForWrite(ByteWrapper wrapper, int boundary, long length) {
    int pad = padding(wrapper.getPos(), boundary);
    wrapper.verify(clamp(pad + length));
    for (int i = 0; i < pad; ++i) wrapper.put(0);
  }

  /** Checks the data for the padding and the bytes after it, then passes over the padding. */
  static void padForRead(ByteWrapper wrapper, int boundary, long length) {
    int pad = padding(wrapper.getPos(), boundary);
    wrapper.verify(clamp(pad + length));
    wrapper.advance(pad);
  }

  private static int clamp(long length) {
    return length > Integer.MAX_VALUE ? Integer.MAX_VALUE : (int) length;
  }

  static void rewind(ByteWrapper wrapper, int position) {
    wrapper.reset();
    wrapper.advance(position);
  }

  @Override
  public byte[] toByteArray() {
    byte[] bytes = new byte[getEncodedLength()];
    encode(new ByteWrapper(bytes));
    return bytes;
  }

  /** Decodes from the start of the bytes; bytes after the encoding are ignored. */
  @Override
  public void decode(byte[] bytes) {
    if (bytes == null)
      throw new NullPointerException(getClass().getSimpleName() + ": no bytes to decode (null)");
    decode(new ByteWrapper(bytes));
  }
}
