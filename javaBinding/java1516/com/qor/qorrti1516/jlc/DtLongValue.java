package com.qor.qorrti1516.jlc;

/** A 64-bit integer in either octet order. */
abstract class DtLongValue extends DtFixedElement {
  DtLongValue(boolean bigEndian, long value) {
    super(8, bigEndian, value);
  }

  public final long getValue() {
    return bits();
  }

  @Override
  final String valueText() {
    return String.valueOf(getValue());
  }
}
