package com.qor.qorrti1516e.handles;

import hla.rti1516e.exceptions.CouldNotDecode;

public final class DtParameterHandleFactory implements hla.rti1516e.ParameterHandleFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.ParameterHandle decode(byte[] buffer, int offset) throws CouldNotDecode {
    DtHandle.checkDecodable(buffer, offset, "ParameterHandle");
    return new DtParameterHandle(DtHandle.getNetwork(buffer, offset));
  }
}
