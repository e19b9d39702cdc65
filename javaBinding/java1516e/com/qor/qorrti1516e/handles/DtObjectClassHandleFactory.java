package com.qor.qorrti1516e.handles;

import hla.rti1516e.exceptions.CouldNotDecode;

public final class DtObjectClassHandleFactory implements hla.rti1516e.ObjectClassHandleFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.ObjectClassHandle decode(byte[] buffer, int offset) throws CouldNotDecode {
    DtHandle.checkDecodable(buffer, offset, "ObjectClassHandle");
    return new DtObjectClassHandle(DtHandle.getNetwork(buffer, offset));
  }
}
