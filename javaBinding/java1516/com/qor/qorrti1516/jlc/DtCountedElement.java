package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.ByteWrapper;

/**
 * Code units of one size after their count, a big-endian 32-bit integer, aligned to 4: the octets, strings,
 * handles and times of the HLA data representation. A count that is negative or needs more bytes than remain is
 * refused before anything is allocated.
 */
abstract class DtCountedElement extends DtElement {
  private final int myUnit;
  private byte[] myOctets;

  DtCountedElement(int unit, byte[] octets) {
    myUnit = unit;
    myOctets = octets;
  }

  final byte[] octets() {
    return myOctets;
  }

  @Override
  public final int getOctetBoundary() {
    return 4;
  }

  @Override
  public final int getEncodedLength() {
    return 4 + myOctets.length;
  }

  @Override
  public final void encode(ByteWrapper byteWrapper) {
    padForWrite(nonNull(byteWrapper), 4, 4L + myOctets.length);
    byteWrapper.putInt(myOctets.length / myUnit);
    byteWrapper.put(myOctets);
  }

  @Override
  public final void decode(ByteWrapper byteWrapper) {
    int start = nonNull(byteWrapper).getPos();
    padForRead(byteWrapper, 4, 4);
    int count = byteWrapper.getInt();
    long length = (long) count * myUnit;
    if (count < 0 || length > byteWrapper.remaining()) {
      int at = byteWrapper.getPos() - 4;
      int left = byteWrapper.remaining();
      rewind(byteWrapper, start);
      if (count < 0)
        throw new IllegalArgumentException(getClass().getSimpleName() + ": negative count " + count + " at position " + at);
      throw new ArrayIndexOutOfBoundsException(getClass().getSimpleName() + ": count " + count + " at position " + at
          + " needs " + length + " bytes, " + left + " remain");
    }
    byte[] octets = new byte[(int) length];
    byteWrapper.get(octets);
    myOctets = octets;
  }

  @Override
  public String toString() {
    return getClass().getSimpleName() + "(" + valueText() + ")";
  }

  abstract String valueText();
}
