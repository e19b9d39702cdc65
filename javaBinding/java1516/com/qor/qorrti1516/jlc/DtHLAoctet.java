package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAoctet;

public final class DtHLAoctet extends DtByteValue implements HLAoctet {
  public DtHLAoctet() {
    this((byte) 0);
  }

  public DtHLAoctet(byte value) {
    super(true, value);
  }
}
