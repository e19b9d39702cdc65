package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAASCIIstring;
import java.nio.charset.StandardCharsets;

/** One octet a character; a character that has no octet of its own is sent as '?'. */
public final class DtHLAASCIIstring extends DtCountedElement implements HLAASCIIstring {
  public DtHLAASCIIstring() {
    this("");
  }

  public DtHLAASCIIstring(String value) {
    super(1, octetsOf(value));
  }

  private static byte[] octetsOf(String value) {
    if (value == null)
      throw new NullPointerException("HLAASCIIstring: no string (null)");
    return value.getBytes(StandardCharsets.ISO_8859_1);
  }

  @Override
  public String getValue() {
    return new String(octets(), StandardCharsets.ISO_8859_1);
  }

  @Override
  String valueText() {
    return getValue();
  }
}
