package com.qor.qorrti1516.jlc;

/** One octet of a value. */
abstract class DtByteValue extends DtFixedElement {
  DtByteValue(boolean bigEndian, byte value) {
    super(1, bigEndian, value & 0xffL);
  }

  public final byte getValue() {
    return (byte) bits();
  }

  @Override
  final String valueText() {
    return String.valueOf(getValue());
  }
}
