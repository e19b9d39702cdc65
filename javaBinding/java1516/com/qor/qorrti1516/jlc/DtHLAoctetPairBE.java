package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAoctetPairBE;

public final class DtHLAoctetPairBE extends DtShortValue implements HLAoctetPairBE {
  public DtHLAoctetPairBE() {
    this((short) 0);
  }

  public DtHLAoctetPairBE(short value) {
    super(true, value);
  }
}
