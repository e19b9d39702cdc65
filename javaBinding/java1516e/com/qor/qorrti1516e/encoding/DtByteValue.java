package com.qor.qorrti1516e.encoding;

/** A value of one octet. */
abstract class DtByteValue extends DtFixedElement {
  DtByteValue(byte value, boolean bigEndian) {
    super(1, bigEndian, 0);
    setValue(value);
  }

  public final byte getValue() {
    return (byte) bits();
  }

  public final void setValue(byte value) {
    setBits(value);
  }
}
