/*
 * Generates the HLA 1.3 forwarding bodies from DT_FEDAMB_CALLBACKS_13; each hands its arguments to
 * the next ambassador, or does nothing without one.
 */
#include "DtFedAmbWrapper13.h"

QORHla13::DtFedAmbWrapper::~DtFedAmbWrapper() {}

#define DT_DEFINE_FORWARD13(name, params, args)                    \
  void QORHla13::DtFedAmbWrapper::name params {                    \
    if (RTI::FederateAmbassador* next = myFedAmb) next->name args; \
  }
DT_FEDAMB_CALLBACKS_13(DT_DEFINE_FORWARD13)
#undef DT_DEFINE_FORWARD13
