package com.qor.qorrti1516e.handles;

import hla.rti1516e.exceptions.CouldNotDecode;

public final class DtObjectInstanceHandleFactory implements hla.rti1516e.ObjectInstanceHandleFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.ObjectInstanceHandle decode(byte[] buffer, int offset) throws CouldNotDecode {
    DtHandle.checkDecodable(buffer, offset, "ObjectInstanceHandle");
    return new DtObjectInstanceHandle(DtHandle.getNetwork(buffer, offset));
  }
}
