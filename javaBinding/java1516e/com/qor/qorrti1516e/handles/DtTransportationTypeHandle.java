package com.qor.qorrti1516e.handles;

public final class DtTransportationTypeHandle extends DtHandle implements hla.rti1516e.TransportationTypeHandle {
  private static final long serialVersionUID = 1L;

  public DtTransportationTypeHandle(int value) {
    super(value);
  }
}
