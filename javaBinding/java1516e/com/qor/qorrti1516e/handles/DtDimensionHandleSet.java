package com.qor.qorrti1516e.handles;

import hla.rti1516e.DimensionHandle;
import java.util.HashSet;

public final class DtDimensionHandleSet extends HashSet<DimensionHandle> implements hla.rti1516e.DimensionHandleSet {
  private static final long serialVersionUID = 1L;

  public DtDimensionHandleSet() {}

  public DtDimensionHandleSet(int capacity) {
    super(capacity);
  }

  @Override
  public DtDimensionHandleSet clone() {
    return (DtDimensionHandleSet) super.clone();
  }
}
