package com.qor.qorrti1516e.encoding;

/** A value of two octets. */
abstract class DtShortValue extends DtFixedElement {
  DtShortValue(short value, boolean bigEndian) {
    super(2, bigEndian, 0);
    setValue(value);
  }

  public final short getValue() {
    return (short) bits();
  }

  public final void setValue(short value) {
    setBits(value);
  }
}
