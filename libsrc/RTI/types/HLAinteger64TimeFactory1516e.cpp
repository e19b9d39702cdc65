/*
 * Generates the factory's members from the shared macro, with long long as value type.
 */
#include <RTI/time/HLAinteger64TimeFactory.h>

#include "HLAinteger64TimeImpl.h"

namespace rti1516e {

DT_TIME64_FACTORY_MEMBERS(HLAinteger64TimeFactory, HLAinteger64Time, HLAinteger64Interval, long long, DtInteger64Rep)

}  // namespace rti1516e
