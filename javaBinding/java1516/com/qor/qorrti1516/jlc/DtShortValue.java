package com.qor.qorrti1516.jlc;

/** A 16-bit value in either octet order. */
abstract class DtShortValue extends DtFixedElement {
  DtShortValue(boolean bigEndian, short value) {
    super(2, bigEndian, value & 0xffffL);
  }

  public final short getValue() {
    return (short) bits();
  }

  @Override
  final String valueText() {
    return String.valueOf(getValue());
  }
}
