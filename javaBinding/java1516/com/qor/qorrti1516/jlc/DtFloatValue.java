package com.qor.qorrti1516.jlc;

/** A 32-bit IEEE floating-point number in either octet order. */
abstract class DtFloatValue extends DtFixedElement {
  DtFloatValue(boolean bigEndian, float value) {
    super(4, bigEndian, Float.floatToRawIntBits(value) & 0xffffffffL);
  }

  public final float getValue() {
    return Float.intBitsToFloat((int) bits());
  }

  @Override
  final String valueText() {
    return String.valueOf(getValue());
  }
}
