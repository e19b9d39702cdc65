package com.qor.qorrti1516.jlc;

/** A 32-bit integer in either octet order. */
abstract class DtIntValue extends DtFixedElement {
  DtIntValue(boolean bigEndian, int value) {
    super(4, bigEndian, value & 0xffffffffL);
  }

  public final int getValue() {
    return (int) bits();
  }

  @Override
  final String valueText() {
    return String.valueOf(getValue());
  }
}
