package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAinteger32BE;

public final class DtHLAinteger32BE extends DtIntValue implements HLAinteger32BE {
  public DtHLAinteger32BE() {
    this(0);
  }

  public DtHLAinteger32BE(int value) {
    super(true, value);
  }
}
