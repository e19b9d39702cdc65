package com.qor.qorrti1516e;

import hla.rti1516e.FederateAmbassador;
import hla.rti1516e.FederateHandle;
import hla.rti1516e.RegionHandleSet;

/** What a reflect, receive or remove callback tells of its producing federate and sent regions. */
final class DtSupplementalInfo
    implements FederateAmbassador.SupplementalReflectInfo, FederateAmbassador.SupplementalReceiveInfo,
        FederateAmbassador.SupplementalRemoveInfo {
  private final FederateHandle myProducer;
  private final RegionHandleSet myRegions;

  DtSupplementalInfo(FederateHandle producer, RegionHandleSet regions) {
    myProducer = producer;
    myRegions = regions;
  }

  @Override
  public boolean hasProducingFederate() {
    return myProducer != null;
  }

  @Override
  public boolean hasSentRegions() {
    return myRegions != null;
  }

  @Override
  public FederateHandle getProducingFederate() {
    return myProducer;
  }

  @Override
  public RegionHandleSet getSentRegions() {
    return myRegions;
  }

  @Override
  public String toString() {
    return "producer " + myProducer + ", regions " + myRegions;
  }
}
