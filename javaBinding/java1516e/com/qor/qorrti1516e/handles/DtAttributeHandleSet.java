package com.qor.qorrti1516e.handles;

import hla.rti1516e.AttributeHandle;
import java.util.HashSet;

public final class DtAttributeHandleSet extends HashSet<AttributeHandle> implements hla.rti1516e.AttributeHandleSet {
  private static final long serialVersionUID = 1L;

  public DtAttributeHandleSet() {}

  public DtAttributeHandleSet(int capacity) {
    super(capacity);
  }

  @Override
  public DtAttributeHandleSet clone() {
    return (DtAttributeHandleSet) super.clone();
  }
}
