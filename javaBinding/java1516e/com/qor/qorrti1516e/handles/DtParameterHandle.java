package com.qor.qorrti1516e.handles;

public final class DtParameterHandle extends DtHandle implements hla.rti1516e.ParameterHandle {
  private static final long serialVersionUID = 1L;

  public DtParameterHandle(int value) {
    super(value);
  }
}
