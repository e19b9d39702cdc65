package com.qor.qorrti1516e.handles;

public final class DtRegionHandleSetFactory implements hla.rti1516e.RegionHandleSetFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.RegionHandleSet create() {
    return new DtRegionHandleSet();
  }
}
