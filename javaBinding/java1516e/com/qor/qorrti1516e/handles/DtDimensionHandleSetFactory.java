package com.qor.qorrti1516e.handles;

public final class DtDimensionHandleSetFactory implements hla.rti1516e.DimensionHandleSetFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.DimensionHandleSet create() {
    return new DtDimensionHandleSet();
  }
}
