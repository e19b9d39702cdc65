package com.qor.qorrti1516e.encoding;

import hla.rti1516e.encoding.ByteWrapper;
import hla.rti1516e.encoding.HLAunicodeString;

/** A count of UTF-16 code units, then each unit most significant octet first. */
final class DtHLAunicodeString extends DtStringValue implements HLAunicodeString {
  DtHLAunicodeString(String value) {
    super("HLAunicodeString", 2, value);
  }

  @Override
  void writeUnits(ByteWrapper wrapper) {
    String value = getValue();
    byte[] octets = new byte[2 * value.length()];
    for (int i = 0; i < value.length(); ++i) {
      char c = value.charAt(i);
      octets[2 * i] = (byte) (c >>> 8);
      octets[2 * i + 1] = (byte) c;
    }
    wrapper.put(octets);
  }

  @Override
  void readUnits(ByteWrapper wrapper, int count) {
    byte[] octets = new byte[2 * count];
    wrapper.get(octets);
    char[] units = new char[count];
    for (int i = 0; i < count; ++i) units[i] = (char) (((octets[2 * i] & 0xff) << 8) | (octets[2 * i + 1] & 0xff));
    setValue(new String(units));
  }
}
