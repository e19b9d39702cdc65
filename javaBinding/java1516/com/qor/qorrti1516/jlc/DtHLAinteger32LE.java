package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAinteger32LE;

public final class DtHLAinteger32LE extends DtIntValue implements HLAinteger32LE {
  public DtHLAinteger32LE() {
    this(0);
  }

  public DtHLAinteger32LE(int value) {
    super(false, value);
  }
}
