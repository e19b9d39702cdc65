package com.qor.qorrti1516.jlc;

import hla.rti1516.jlc.HLAlogicalTime;

public final class DtHLAlogicalTime extends DtOctetValue implements HLAlogicalTime {
  public DtHLAlogicalTime() {
    this(new byte[0]);
  }

  public DtHLAlogicalTime(byte[] value) {
    super(value, "HLAlogicalTime");
  }
}
