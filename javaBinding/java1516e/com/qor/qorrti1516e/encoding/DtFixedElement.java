package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;

/**
 * An element of a fixed number of octets, aligned to that number, in either octet order. The value is held as
 * its bit pattern; the classes of each value type convert it. A failed call moves nothing.
 */
abstract class DtFixedElement extends DtElement {
  private final int size;
  private final boolean bigEndian;
  private long bits;

  DtFixedElement(int size, boolean bigEndian, long bits) {
    this.size = size;
    this.bigEndian = bigEndian;
    this.bits = bits;
  }

  final long bits() {
    return bits;
  }

  final void setBits(long bits) {
    this.bits = bits;
  }

  /** The bit pattern that octets read give the value; they are taken as they are unless a class says. */
  long decoded(long read) {
    return read;
  }

  @Override
  public final int getOctetBoundary() {
    return size;
  }

  @Override
  public final int getEncodedLength() {
    return size;
  }

  @Override
  public final void encode(ByteWrapper byteWrapper) throws EncoderException {
    alignedRoom(forEncoding(byteWrapper), size, size);
    if (bigEndian) {
      putBE(byteWrapper, bits, size);
    } else {
      putLE(byteWrapper, bits, size);
    }
  }

  @Override
  public final void decode(ByteWrapper byteWrapper) throws DecoderException {
    alignedNeed(forDecoding(byteWrapper), size, size);
    bits = decoded(bigEndian ? getBE(byteWrapper, size) : getLE(byteWrapper, size));
  }
}
