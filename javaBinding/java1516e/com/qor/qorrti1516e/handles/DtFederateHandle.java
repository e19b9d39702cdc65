package com.qor.qorrti1516e.handles;

public final class DtFederateHandle extends DtHandle implements hla.rti1516e.FederateHandle {
  private static final long serialVersionUID = 1L;

  public DtFederateHandle(int value) {
    super(value);
  }
}
