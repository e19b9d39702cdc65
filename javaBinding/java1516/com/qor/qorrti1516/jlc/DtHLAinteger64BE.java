package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAinteger64BE;

public final class DtHLAinteger64BE extends DtLongValue implements HLAinteger64BE {
  public DtHLAinteger64BE() {
    this(0L);
  }

  public DtHLAinteger64BE(long value) {
    super(true, value);
  }
}
