package com.qor.qorrti1516e.handles;

import hla.rti1516e.RegionHandle;
import java.util.HashSet;

public final class DtRegionHandleSet extends HashSet<RegionHandle> implements hla.rti1516e.RegionHandleSet {
  private static final long serialVersionUID = 1L;

  public DtRegionHandleSet() {}

  public DtRegionHandleSet(int capacity) {
    super(capacity);
  }

  @Override
  public DtRegionHandleSet clone() {
    return (DtRegionHandleSet) super.clone();
  }
}
