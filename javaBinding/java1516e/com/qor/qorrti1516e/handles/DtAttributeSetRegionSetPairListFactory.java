package com.qor.qorrti1516e.handles;

public final class DtAttributeSetRegionSetPairListFactory implements hla.rti1516e.AttributeSetRegionSetPairListFactory {
  private static final long serialVersionUID = 1L;

  @Override
  public hla.rti1516e.AttributeSetRegionSetPairList create(int capacity) {
    return new DtAttributeSetRegionSetPairList(capacity);
  }
}
