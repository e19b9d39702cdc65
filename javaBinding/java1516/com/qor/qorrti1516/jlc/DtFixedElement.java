package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.ByteWrapper;

/** An element of a fixed number of octets, aligned to that number, in either octet order, held as its bits. */
abstract class DtFixedElement extends DtElement {
  private final int mySize;
  private final boolean myBigEndian;
  private long myBits;

  DtFixedElement(int size, boolean bigEndian, long bits) {
    mySize = size;
    myBigEndian = bigEndian;
    myBits = bits;
  }

  final long bits() {
    return myBits;
  }

  /** Refuses bits read that are no value of the type; any bits are a value unless a class says. */
  void check(long bits) {}

  @Override
  public final int getOctetBoundary() {
    return mySize;
  }

  @Override
  public final int getEncodedLength() {
    return mySize;
  }

  @Override
  public final void encode(ByteWrapper byteWrapper) {
    padForWrite(nonNull(byteWrapper), mySize, mySize);
    for (int i = 0; i < mySize; ++i) {
      int shift = 8 * (myBigEndian ? mySize - 1 - i : i);
      byteWrapper.put((int) (myBits >>> shift));
    }
  }

  @Override
  public final void decode(ByteWrapper byteWrapper) {
    int start = nonNull(byteWrapper).getPos();
    padForRead(byteWrapper, mySize, mySize);
    long bits = 0;
    for (int i = 0; i < mySize; ++i) {
      int shift = 8 * (myBigEndian ? mySize - 1 - i : i);
      bits |= (long) byteWrapper.get() << shift;
    }
    try {
      check(bits);
    } catch (RuntimeException refused) {
      rewind(byteWrapper, start);
      throw refused;
    }
    myBits = bits;
  }

  @Override
  public String toString() {
    return getClass().getSimpleName() + "(" + valueText() + ")";
  }

  abstract String valueText();
}
