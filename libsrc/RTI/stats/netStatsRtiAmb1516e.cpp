#include "netStatsRtiAmb1516e.h"

DtNetStatsRtiAmbImpl::~DtNetStatsRtiAmbImpl() {}

DtRtiAmbassadorImplementor* DtNetStatsRtiAmbImpl::create(rti1516e::RTIambassador* ambassador) {
  return new DtNetStatsRtiAmbImpl(ambassador);
}
