package hla.rti1516e;

import java.util.Set;

public interface FederationExecutionInformationSet extends Set<FederationExecutionInformation>, java.io.Serializable {}
