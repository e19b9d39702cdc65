package com.qor.qorrti1516e.encoding;

/** A 64-bit two's-complement value. */
abstract class DtLongValue extends DtFixedElement {
  DtLongValue(long value, boolean bigEndian) {
    super(8, bigEndian, 0);
    setValue(value);
  }

  public final long getValue() {
    return bits();
  }

  public final void setValue(long value) {
    setBits(value);
  }
}
