package com.qor.qorrti1516;

import hla.rti1516.AttributeHandle;
import hla.rti1516.AttributeHandleSet;

public final class DtAttributeHandleSet extends java.util.HashSet<AttributeHandle> implements AttributeHandleSet {
  private static final long serialVersionUID = 1L;

  public static final Factory FACTORY = new Factory();

  public static final class Factory implements hla.rti1516.AttributeHandleSetFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public AttributeHandleSet create() {
      return new DtAttributeHandleSet();
    }
  }
}
