/*
 * Generates one forwarding body per callback in DT_FEDAMB_CALLBACKS; each loads the next
 * ambassador once, so its null test and its call see the same pointer.
 */
#include "DtFedAmbWrapper.h"

DtFedAmbWrapper::~DtFedAmbWrapper() {}

#define DT_DEFINE_FORWARD(name, params, args)                                                      \
  void DtFedAmbWrapper::name params {                                                              \
    if (DtFederateAmbassadorApi* next = myFedAmb.load(std::memory_order_acquire)) next->name args; \
  }
DT_FEDAMB_CALLBACKS(DT_DEFINE_FORWARD)
#undef DT_DEFINE_FORWARD
