package com.qor.qorrti1516;

import hla.rti1516.AttributeHandle;
import hla.rti1516.AttributeHandleValueMap;

public final class DtAttributeHandleValueMap extends java.util.HashMap<AttributeHandle, byte[]> implements AttributeHandleValueMap {
  private static final long serialVersionUID = 1L;

  public DtAttributeHandleValueMap(int capacity) {
    super(Math.max(capacity, 1));
  }

  public static final Factory FACTORY = new Factory();

  public static final class Factory implements hla.rti1516.AttributeHandleValueMapFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public AttributeHandleValueMap create(int capacity) {
      return new DtAttributeHandleValueMap(capacity);
    }
  }
}
