package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAASCIIchar;

public final class DtHLAASCIIchar extends DtByteValue implements HLAASCIIchar {
  public DtHLAASCIIchar() {
    this((byte) 0);
  }

  public DtHLAASCIIchar(byte value) {
    super(true, value);
  }
}
