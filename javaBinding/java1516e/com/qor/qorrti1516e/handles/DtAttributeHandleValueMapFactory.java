package com.qor.qorrti1516e.handles;

public final class DtAttributeHandleValueMapFactory implements hla.rti1516e.AttributeHandleValueMapFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.AttributeHandleValueMap create(int capacity) {
    return new DtAttributeHandleValueMap(capacity);
  }
}
