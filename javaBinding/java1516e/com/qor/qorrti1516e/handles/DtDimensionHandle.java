package com.qor.qorrti1516e.handles;

public final class DtDimensionHandle extends DtHandle implements hla.rti1516e.DimensionHandle {
  private static final long serialVersionUID = 1L;

  public DtDimensionHandle(int value) {
    super(value);
  }
}
