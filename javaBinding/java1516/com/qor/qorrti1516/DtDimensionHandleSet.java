package com.qor.qorrti1516;

import hla.rti1516.DimensionHandle;
import hla.rti1516.DimensionHandleSet;

public final class DtDimensionHandleSet extends java.util.HashSet<DimensionHandle> implements DimensionHandleSet {
  private static final long serialVersionUID = 1L;

  public static final Factory FACTORY = new Factory();

  public static final class Factory implements hla.rti1516.DimensionHandleSetFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public DimensionHandleSet create() {
      return new DtDimensionHandleSet();
    }
  }
}
