package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAhandle;

public final class DtHLAhandle extends DtOctetValue implements HLAhandle {
  public DtHLAhandle() {
    this(new byte[0]);
  }

  public DtHLAhandle(byte[] value) {
    super(value, "HLAhandle");
  }
}
