package com.qor.qorrti1516e.handles;

import hla.rti1516e.FederationExecutionInformation;
import java.util.HashSet;

public final class DtFederationExecutionInformationSet extends HashSet<FederationExecutionInformation>
    implements hla.rti1516e.FederationExecutionInformationSet {
  private static final long serialVersionUID = 1L;
}
