package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.EncoderException;

/**
 * A 4-octet big-endian count followed by that many units of a fixed size, aligned to 4: the strings and opaque
 * data. The count is checked against the octets there before anything is made, and a failed call moves
 * nothing and changes nothing.
 */
abstract class DtCountedElement extends DtElement {
  private final int unitSize;

  DtCountedElement(int unitSize) {
    this.unitSize = unitSize;
  }

  /** The number of units of the value. */
  abstract int count();

  /** Refuses a value that has no encoding, before anything is written. */
  void checkEncodable() throws EncoderException {}

  /** Writes the units; the room is there. */
  abstract void writeUnits(ByteWrapper wrapper);

  /** Reads count units into a new value; the octets are there. */
  abstract void readUnits(ByteWrapper wrapper, int count);

  @Override
  public final int getOctetBoundary() {
    return 4;
  }

  @Override
  public final int getEncodedLength() {
    return clampLength(4 + (long) unitSize * count());
  }

  @Override
  public final void encode(ByteWrapper byteWrapper) throws EncoderException {
    checkEncodable();
    alignedRoom(forEncoding(byteWrapper), 4, 4 + (long) unitSize * count());
    byteWrapper.putInt(count());
    writeUnits(byteWrapper);
  }

  @Override
  public final void decode(ByteWrapper byteWrapper) throws DecoderException {
    int start = forDecoding(byteWrapper).getPos();
    alignedNeed(byteWrapper, 4, 4);
    int counted = byteWrapper.getPos();
    int count = byteWrapper.getInt();
    if (count < 0) {
      rewind(byteWrapper, start);
      throw new DecoderException("Negative count " + count + " at position " + counted);
    }
    if ((long) unitSize * count > byteWrapper.remaining()) {
      rewind(byteWrapper, start);
      throw new DecoderException("Count " + count + " at position " + counted + " needs " + (long) unitSize * count
          + " bytes, " + byteWrapper.remaining() + " remain");
    }
    readUnits(byteWrapper, count);
  }
}
