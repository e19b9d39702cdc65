package com.qor.qorrti1516e.handles;

public final class DtRegionHandle extends DtHandle implements hla.rti1516e.RegionHandle {
  private static final long serialVersionUID = 1L;

  public DtRegionHandle(int value) {
    super(value);
  }
}
