package com.qor.qorrti1516e.encoding;

/** An IEEE 754 double; the bit pattern is kept, NaN payloads included. */
abstract class DtDoubleValue extends DtFixedElement {
  DtDoubleValue(double value, boolean bigEndian) {
    super(8, bigEndian, 0);
    setValue(value);
  }

  public final double getValue() {
    return Double.longBitsToDouble(bits());
  }

  public final void setValue(double value) {
    setBits(Double.doubleToRawLongBits(value));
  }
}
