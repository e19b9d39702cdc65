package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAfloat64LE;

public final class DtHLAfloat64LE extends DtDoubleValue implements HLAfloat64LE {
  public DtHLAfloat64LE() {
    this(0.0);
  }

  public DtHLAfloat64LE(double value) {
    super(false, value);
  }
}
