/*
 * Generates the factory's members from the shared macro, with double as value type.
 */
#include <RTI/time/HLAfloat64TimeFactory.h>

#include "HLAfloat64TimeImpl.h"

namespace rti1516e {

DT_TIME64_FACTORY_MEMBERS(HLAfloat64TimeFactory, HLAfloat64Time, HLAfloat64Interval, double, DtFloat64Rep)

}  // namespace rti1516e
