package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAinteger16BE;

public final class DtHLAinteger16BE extends DtShortValue implements HLAinteger16BE {
  public DtHLAinteger16BE() {
    this((short) 0);
  }

  public DtHLAinteger16BE(short value) {
    super(true, value);
  }
}
