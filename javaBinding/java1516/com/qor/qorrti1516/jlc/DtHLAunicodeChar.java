package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAunicodeChar;

public final class DtHLAunicodeChar extends DtShortValue implements HLAunicodeChar {
  public DtHLAunicodeChar() {
    this((short) 0);
  }

  public DtHLAunicodeChar(short value) {
    super(true, value);
  }
}
