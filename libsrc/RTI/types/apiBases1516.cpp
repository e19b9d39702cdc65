#include <RTI/FederateAmbassador.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/LogicalTimeInterval.h>
#include <RTI/RTIambassador.h>

// The abstract bases of the 1516-2000 API have their one out-of-line member here, so that the engine, the
// ambassador layer and the time library share one definition of each.
namespace rti1516 {

FederateAmbassador::FederateAmbassador() {}
FederateAmbassador::~FederateAmbassador() {}

RTIambassador::RTIambassador() {}
RTIambassador::~RTIambassador() {}

}  // namespace rti1516
