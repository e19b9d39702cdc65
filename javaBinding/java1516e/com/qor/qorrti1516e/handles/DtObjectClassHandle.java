package com.qor.qorrti1516e.handles;

public final class DtObjectClassHandle extends DtHandle implements hla.rti1516e.ObjectClassHandle {
  private static final long serialVersionUID = 1L;

  public DtObjectClassHandle(int value) {
    super(value);
  }
}
