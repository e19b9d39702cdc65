#include <RTI/FederateAmbassador.h>
#include <RTI/RTIambassador.h>

// The HLA 1.3 engine delivers its callbacks along a chain of 1516-2010 federate ambassadors and keeps its
// observers on a 1516-2010 ambassador base: their out-of-line members, which liblrc2010 defines beside its
// exported ambassador, are defined here for liblrc13 (qualified, so that the HLA 1.3 link gate never takes
// them for the HLA 1.3 ambassador).
rti1516e::FederateAmbassador::FederateAmbassador() {}
rti1516e::FederateAmbassador::~FederateAmbassador() {}
rti1516e::RTIambassador::RTIambassador() {}
rti1516e::RTIambassador::~RTIambassador() {}
