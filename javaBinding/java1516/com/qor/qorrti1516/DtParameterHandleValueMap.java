package com.qor.qorrti1516;

import hla.rti1516.ParameterHandle;
import hla.rti1516.ParameterHandleValueMap;

public final class DtParameterHandleValueMap extends java.util.HashMap<ParameterHandle, byte[]> implements ParameterHandleValueMap {
  private static final long serialVersionUID = 1L;

  public DtParameterHandleValueMap(int capacity) {
    super(Math.max(capacity, 1));
  }

  public static final Factory FACTORY = new Factory();

  public static final class Factory implements hla.rti1516.ParameterHandleValueMapFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public ParameterHandleValueMap create(int capacity) {
      return new DtParameterHandleValueMap(capacity);
    }
  }
}
