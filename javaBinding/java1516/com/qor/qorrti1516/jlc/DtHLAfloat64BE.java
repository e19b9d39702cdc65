package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAfloat64BE;

public final class DtHLAfloat64BE extends DtDoubleValue implements HLAfloat64BE {
  public DtHLAfloat64BE() {
    this(0.0);
  }

  public DtHLAfloat64BE(double value) {
    super(true, value);
  }
}
