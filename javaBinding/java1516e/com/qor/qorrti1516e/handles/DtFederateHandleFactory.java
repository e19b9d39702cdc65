package com.qor.qorrti1516e.handles;

import hla.rti1516e.exceptions.CouldNotDecode;

public final class DtFederateHandleFactory implements hla.rti1516e.FederateHandleFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.FederateHandle decode(byte[] buffer, int offset) throws CouldNotDecode {
    DtHandle.checkDecodable(buffer, offset, "FederateHandle");
    return new DtFederateHandle(DtHandle.getNetwork(buffer, offset));
  }
}
