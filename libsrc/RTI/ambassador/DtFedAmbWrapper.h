#pragma once

#include "lrcGeneration.h"

#if defined(QOR_LRC_13)
#include <RTI.hh>

#include "fedAmbCallbacks13.h"
// The callbacks of this build's federate ambassador, for the links that forward, record or print each one.
#define DT_FEDAMB_CALLBACKS DT_FEDAMB_CALLBACKS_13
// The federate ambassador of this build, and the do-nothing one the wrapper derives from (HLA 1.3 has it
// outside the RTI namespace).
using DtApiFederateAmbassador = ::RTI::FederateAmbassador;
using DtApiNullFederateAmbassador = ::NullFederateAmbassador;
#else
#include <RTI/NullFederateAmbassador.h>
#if defined(QOR_LRC_1516)
#include "fedAmbCallbacks1516.h"
#define DT_FEDAMB_CALLBACKS DT_FEDAMB_CALLBACKS_1516
#else
#include "fedAmbCallbacks1516e.h"
#define DT_FEDAMB_CALLBACKS DT_FEDAMB_CALLBACKS_1516E
#endif
using DtApiFederateAmbassador = QORApi::FederateAmbassador;
using DtApiNullFederateAmbassador = QORApi::NullFederateAmbassador;
#endif

// One link of the chain through which callbacks reach the federate's ambassador: passes every callback on,
// unchanged, to the next ambassador, and drops it when there is none. The next one is not owned. Concrete
// wrappers override the callbacks they want to see and call on to fedAmb() themselves.
class DtFedAmbWrapper : public DtApiNullFederateAmbassador {
 public:
  explicit DtFedAmbWrapper(DtApiFederateAmbassador* next = nullptr) : myFedAmb(next) {}
  ~DtFedAmbWrapper() override;

#define DT_DECLARE_FORWARD(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS(DT_DECLARE_FORWARD)
#undef DT_DECLARE_FORWARD

  virtual DtApiFederateAmbassador* fedAmb() { return myFedAmb; }
  virtual void setFedAmb(DtApiFederateAmbassador* next) { myFedAmb = next; }

 private:
  DtApiFederateAmbassador* myFedAmb;
};
