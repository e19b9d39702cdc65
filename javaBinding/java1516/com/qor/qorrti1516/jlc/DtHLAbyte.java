package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAbyte;

public final class DtHLAbyte extends DtByteValue implements HLAbyte {
  public DtHLAbyte() {
    this((byte) 0);
  }

  public DtHLAbyte(byte value) {
    super(true, value);
  }
}
