package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAunicodeString;

/** The string's UTF-16 code units as they are, a broken pair included. */
public final class DtHLAunicodeString extends DtStringElement implements HLAunicodeString {
  public DtHLAunicodeString() {
    this("");
  }

  public DtHLAunicodeString(String value) {
    super(2, unitsOf(given(value, "HLAunicodeString")));
  }

  private static byte[] unitsOf(String value) {
    byte[] units = new byte[2 * value.length()];
    for (int i = 0; i < value.length(); ++i) {
      units[2 * i] = (byte) (value.charAt(i) >>> 8);
      units[2 * i + 1] = (byte) value.charAt(i);
    }
    return units;
  }

  @Override
  public String getValue() {
    byte[] units = octets();
    char[] chars = new char[units.length / 2];
    for (int i = 0; i < chars.length; ++i) chars[i] = (char) (((units[2 * i] & 0xff) << 8) | (units[2 * i + 1] & 0xff));
    return new String(chars);
  }
}
