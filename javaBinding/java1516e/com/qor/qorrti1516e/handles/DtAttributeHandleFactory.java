package com.qor.qorrti1516e.handles;

import hla.rti1516e.exceptions.CouldNotDecode;

public final class DtAttributeHandleFactory implements hla.rti1516e.AttributeHandleFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.AttributeHandle decode(byte[] buffer, int offset) throws CouldNotDecode {
    DtHandle.checkDecodable(buffer, offset, "AttributeHandle");
    return new DtAttributeHandle(DtHandle.getNetwork(buffer, offset));
  }
}
