package com.qor.qorrti1516e.handles;

import hla.rti1516e.FederateHandle;
import java.util.HashSet;

public final class DtFederateHandleSet extends HashSet<FederateHandle> implements hla.rti1516e.FederateHandleSet {
  private static final long serialVersionUID = 1L;

  public DtFederateHandleSet() {}

  public DtFederateHandleSet(int capacity) {
    super(capacity);
  }

  @Override
  public DtFederateHandleSet clone() {
    return (DtFederateHandleSet) super.clone();
  }
}
