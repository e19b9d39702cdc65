package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAfloat32LE;

public final class DtHLAfloat32LE extends DtFloatValue implements HLAfloat32LE {
  public DtHLAfloat32LE() {
    this(0.0f);
  }

  public DtHLAfloat32LE(float value) {
    super(false, value);
  }
}
