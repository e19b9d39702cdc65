package com.qor.qorrti1516;

import hla.rti1516.AttributeRegionAssociation;
import hla.rti1516.AttributeSetRegionSetPairList;

public final class DtAttributeSetRegionSetPairList extends java.util.ArrayList<AttributeRegionAssociation>
    implements AttributeSetRegionSetPairList {
  private static final long serialVersionUID = 1L;

  public DtAttributeSetRegionSetPairList(int capacity) {
    super(Math.max(capacity, 0));
  }

  public static final Factory FACTORY = new Factory();

  public static final class Factory implements hla.rti1516.AttributeSetRegionSetPairListFactory {
    private static final long serialVersionUID = 1L;

    @Override
    public AttributeSetRegionSetPairList create(int capacity) {
      return new DtAttributeSetRegionSetPairList(capacity);
    }
  }
}
