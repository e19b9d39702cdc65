package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAoctetPairLE;

public final class DtHLAoctetPairLE extends DtShortValue implements HLAoctetPairLE {
  public DtHLAoctetPairLE() {
    this((short) 0);
  }

  public DtHLAoctetPairLE(short value) {
    super(false, value);
  }
}
