package com.qor.qorrti1516e.handles;

public final class DtParameterHandleValueMapFactory implements hla.rti1516e.ParameterHandleValueMapFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.ParameterHandleValueMap create(int capacity) {
    return new DtParameterHandleValueMap(capacity);
  }
}
