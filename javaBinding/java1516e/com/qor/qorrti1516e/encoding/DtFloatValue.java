package com.qor.qorrti1516e.encoding;

/** An IEEE 754 single; the bit pattern is kept, NaN payloads included. */
abstract class DtFloatValue extends DtFixedElement {
  DtFloatValue(float value, boolean bigEndian) {
    super(4, bigEndian, 0);
    setValue(value);
  }

  public final float getValue() {
    return Float.intBitsToFloat((int) bits());
  }

  public final void setValue(float value) {
    setBits(Float.floatToRawIntBits(value));
  }
}
