package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAfloat32BE;

public final class DtHLAfloat32BE extends DtFloatValue implements HLAfloat32BE {
  public DtHLAfloat32BE() {
    this(0.0f);
  }

  public DtHLAfloat32BE(float value) {
    super(true, value);
  }
}
