package com.qor.qorrti1516e.handles;

public final class DtObjectInstanceHandle extends DtHandle implements hla.rti1516e.ObjectInstanceHandle {
  private static final long serialVersionUID = 1L;

  public DtObjectInstanceHandle(int value) {
    super(value);
  }
}
