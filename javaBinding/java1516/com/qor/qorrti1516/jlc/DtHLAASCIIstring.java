package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAASCIIstring;
import java.nio.charset.StandardCharsets;

/** One octet a character; a character that has no octet of its own is sent as '?'. */
public final class DtHLAASCIIstring extends DtStringElement implements HLAASCIIstring {
  public DtHLAASCIIstring() {
    this("");
  }

  public DtHLAASCIIstring(String value) {
    super(1, given(value, "HLAASCIIstring").getBytes(StandardCharsets.ISO_8859_1));
  }

  @Override
  public String getValue() {
    return new String(octets(), StandardCharsets.ISO_8859_1);
  }
}
