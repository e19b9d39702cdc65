package com.qor.qorrti1516;

import hla.rti1516.FederateHandle;
import hla.rti1516.FederateHandleSet;

public final class DtFederateHandleSet extends java.util.HashSet<FederateHandle> implements FederateHandleSet {
  private static final long serialVersionUID = 1L;

  public static final Factory FACTORY = new Factory();

  public static final class Factory implements hla.rti1516.FederateHandleSetFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public FederateHandleSet create() {
      return new DtFederateHandleSet();
    }
  }
}
