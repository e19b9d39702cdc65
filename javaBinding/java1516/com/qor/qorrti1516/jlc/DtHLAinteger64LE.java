package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAinteger64LE;

public final class DtHLAinteger64LE extends DtLongValue implements HLAinteger64LE {
  public DtHLAinteger64LE() {
    this(0L);
  }

  public DtHLAinteger64LE(long value) {
    super(false, value);
  }
}
