#include "DtFedAmbWrapper.h"

DtFedAmbWrapper::~DtFedAmbWrapper() {}

#define DT_DEFINE_FORWARD(name, params, args)                         \
  void DtFedAmbWrapper::name params {                                 \
    if (QORApi::FederateAmbassador* next = myFedAmb) next->name args; \
  }
DT_FEDAMB_CALLBACKS(DT_DEFINE_FORWARD)
#undef DT_DEFINE_FORWARD
