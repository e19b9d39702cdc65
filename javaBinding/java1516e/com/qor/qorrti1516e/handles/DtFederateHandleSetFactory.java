package com.qor.qorrti1516e.handles;

public final class DtFederateHandleSetFactory implements hla.rti1516e.FederateHandleSetFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.FederateHandleSet create() {
    return new DtFederateHandleSet();
  }
}
