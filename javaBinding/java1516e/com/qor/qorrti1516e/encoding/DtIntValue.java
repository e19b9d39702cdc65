package com.qor.qorrti1516e.encoding;

/** A 32-bit two's-complement value. */
abstract class DtIntValue extends DtFixedElement {
  DtIntValue(int value, boolean bigEndian) {
    super(4, bigEndian, 0);
    setValue(value);
  }

  public final int getValue() {
    return (int) bits();
  }

  public final void setValue(int value) {
    setBits(value);
  }
}
