#pragma once

#include "ambImp1516e.h"

// The implementor that times each service for the assistant's statistics. Timing is not collected yet:
// every service is the implementor's own.
class DtNetStatsRtiAmbImpl : public DtRtiAmbassadorImplementor {
 public:
  using DtRtiAmbassadorImplementor::DtRtiAmbassadorImplementor;
  ~DtNetStatsRtiAmbImpl() override;
  static DtRtiAmbassadorImplementor* create(rti1516e::RTIambassador* ambassador);
};
