package com.qor.qorrti1516;

import hla.rti1516.RegionHandle;
import hla.rti1516.RegionHandleSet;

public final class DtRegionHandleSet extends java.util.HashSet<RegionHandle> implements RegionHandleSet {
  private static final long serialVersionUID = 1L;

  public static final Factory FACTORY = new Factory();

  public static final class Factory implements hla.rti1516.RegionHandleSetFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public RegionHandleSet create() {
      return new DtRegionHandleSet();
    }
  }
}
