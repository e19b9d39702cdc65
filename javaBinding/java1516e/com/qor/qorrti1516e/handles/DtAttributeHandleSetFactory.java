package com.qor.qorrti1516e.handles;

public final class DtAttributeHandleSetFactory implements hla.rti1516e.AttributeHandleSetFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.AttributeHandleSet create() {
    return new DtAttributeHandleSet();
  }
}
