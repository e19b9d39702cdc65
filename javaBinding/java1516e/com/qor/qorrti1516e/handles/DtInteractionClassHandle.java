package com.qor.qorrti1516e.handles;

public final class DtInteractionClassHandle extends DtHandle implements hla.rti1516e.InteractionClassHandle {
  private static final long serialVersionUID = 1L;

  public DtInteractionClassHandle(int value) {
    super(value);
  }
}
