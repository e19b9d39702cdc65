package com.qor.qorrti1516.jlc;

/** A 64-bit IEEE floating-point number in either octet order. */
abstract class DtDoubleValue extends DtFixedElement {
  DtDoubleValue(boolean bigEndian, double value) {
    super(8, bigEndian, Double.doubleToRawLongBits(value));
  }

  public final double getValue() {
    return Double.longBitsToDouble(bits());
  }

  @Override
  final String valueText() {
    return String.valueOf(getValue());
  }
}
