package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.DecoderException;
import hla.rti1516e.encoding.HLAboolean;

/**
 * An enumeration over HLAinteger32BE: 1 for true, 0 for false; any other value reads as true. Four octets, as
 * the C++ encoders and the MOM send it.
 */
final class DtHLAboolean extends DtFixedElement implements HLAboolean {
  DtHLAboolean(boolean value) {
    super(4, true, value ? 1 : 0);
  }

  @Override
  public boolean getValue() {
    return bits() != 0;
  }

  @Override
  public void setValue(boolean value) {
    setBits(value ? 1 : 0);
  }

  @Override
  long decoded(long read) {
    return read != 0 ? 1 : 0;
  }

  /** A value on its own is exactly four octets: one octet of an older encoder is not the first of four. */
  @Override
  public void decode(byte[] bytes) throws DecoderException {
    if (bytes != null && bytes.length != 4) {
      throw new DecoderException("An HLAboolean is 4 bytes, not " + bytes.length);
    }
    super.decode(bytes);
  }
}
