package com.qor.qorrti1516e.handles;

import hla.rti1516e.exceptions.CouldNotDecode;

public final class DtInteractionClassHandleFactory implements hla.rti1516e.InteractionClassHandleFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.InteractionClassHandle decode(byte[] buffer, int offset) throws CouldNotDecode {
    DtHandle.checkDecodable(buffer, offset, "InteractionClassHandle");
    return new DtInteractionClassHandle(DtHandle.getNetwork(buffer, offset));
  }
}
