package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAinteger16LE;

public final class DtHLAinteger16LE extends DtShortValue implements HLAinteger16LE {
  public DtHLAinteger16LE() {
    this((short) 0);
  }

  public DtHLAinteger16LE(short value) {
    super(false, value);
  }
}
