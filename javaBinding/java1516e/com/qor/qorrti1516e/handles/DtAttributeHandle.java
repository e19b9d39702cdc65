package com.qor.qorrti1516e.handles;

public final class DtAttributeHandle extends DtHandle implements hla.rti1516e.AttributeHandle {
  private static final long serialVersionUID = 1L;

  public DtAttributeHandle(int value) {
    super(value);
  }
}
