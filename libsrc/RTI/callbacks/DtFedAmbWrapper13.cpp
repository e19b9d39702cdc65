#include "DtFedAmbWrapper13.h"

DtFedAmbWrapper13::~DtFedAmbWrapper13() {}

#define DT_DEFINE_FORWARD13(name, params, args)                    \
  void DtFedAmbWrapper13::name params {                            \
    if (RTI::FederateAmbassador* next = myFedAmb) next->name args; \
  }
DT_FEDAMB_CALLBACKS_13(DT_DEFINE_FORWARD13)
#undef DT_DEFINE_FORWARD13
