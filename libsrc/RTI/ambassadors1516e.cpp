/*
 * Gives the abstract rti1516e ambassadors and their factory the out-of-line constructors and
 * destructors that derived classes link against; createRTIambassador throws RTIinternalError and
 * returns no ambassador.
 */
#include <RTI/FederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>

namespace rti1516e {

FederateAmbassador::FederateAmbassador() {}
FederateAmbassador::~FederateAmbassador() {}

RTIambassador::RTIambassador() {}
RTIambassador::~RTIambassador() {}

RTIambassadorFactory::RTIambassadorFactory() {}
RTIambassadorFactory::~RTIambassadorFactory() {}

std::unique_ptr<RTIambassador> RTIambassadorFactory::createRTIambassador() {
  throw RTIinternalError(L"not available yet");
}

}  // namespace rti1516e
