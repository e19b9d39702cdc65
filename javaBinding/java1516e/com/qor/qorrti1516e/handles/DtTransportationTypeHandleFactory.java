package com.qor.qorrti1516e.handles;

import hla.rti1516e.exceptions.CouldNotDecode;

public final class DtTransportationTypeHandleFactory implements hla.rti1516e.TransportationTypeHandleFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.TransportationTypeHandle decode(byte[] buffer, int offset) throws CouldNotDecode {
    DtHandle.checkDecodable(buffer, offset, "TransportationTypeHandle");
    return new DtTransportationTypeHandle(DtHandle.getNetwork(buffer, offset));
  }
}
