package com.qor.qorrti1516e.handles;

import hla.rti1516e.AttributeRegionAssociation;
import java.util.ArrayList;

public final class DtAttributeSetRegionSetPairList extends ArrayList<AttributeRegionAssociation>
    implements hla.rti1516e.AttributeSetRegionSetPairList {
  private static final long serialVersionUID = 1L;

  public DtAttributeSetRegionSetPairList() {}

  public DtAttributeSetRegionSetPairList(int capacity) {
    super(Math.max(capacity, 0));
  }
}
