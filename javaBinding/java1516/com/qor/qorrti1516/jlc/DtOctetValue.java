package com.qor.qorrti1516.jlc;

/** Counted octets held as a copy of the caller's: opaque data and the encoded forms of handles and times. */
abstract class DtOctetValue extends DtCountedElement {
  DtOctetValue(byte[] value, String who) {
    super(1, copyOf(value, who));
  }

  private static byte[] copyOf(byte[] value, String who) {
    if (value == null)
      throw new NullPointerException(who + ": no octets (null)");
    return value.clone();
  }

  public final byte[] getValue() {
    return octets().clone();
  }

  @Override
  final String valueText() {
    StringBuilder text = new StringBuilder();
    for (byte b : octets()) text.append(String.format("%02x", b & 0xff));
    return text.toString();
  }
}
