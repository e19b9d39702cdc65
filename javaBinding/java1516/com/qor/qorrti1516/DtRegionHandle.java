package com.qor.qorrti1516;

import hla.rti1516.RegionHandle;

public final class DtRegionHandle extends DtHandle implements RegionHandle {
  private static final long serialVersionUID = 1L;

  public DtRegionHandle(int value) {
    super(value);
  }

  /** Our form of any RegionHandle. */
  public static DtRegionHandle of(RegionHandle handle) {
    if (handle == null) throw new NullPointerException("the RegionHandle must not be null");
    if (handle instanceof DtRegionHandle) return (DtRegionHandle) handle;
    throw new IllegalArgumentException("not a region of this RTI: " + handle);
  }
}
