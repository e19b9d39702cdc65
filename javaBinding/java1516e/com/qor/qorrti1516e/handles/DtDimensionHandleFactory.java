package com.qor.qorrti1516e.handles;

import hla.rti1516e.exceptions.CouldNotDecode;

public final class DtDimensionHandleFactory implements hla.rti1516e.DimensionHandleFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.DimensionHandle decode(byte[] buffer, int offset) throws CouldNotDecode {
    DtHandle.checkDecodable(buffer, offset, "DimensionHandle");
    return new DtDimensionHandle(DtHandle.getNetwork(buffer, offset));
  }
}
