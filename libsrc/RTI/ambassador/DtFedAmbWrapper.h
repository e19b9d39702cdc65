#pragma once

#include <RTI/NullFederateAmbassador.h>

#include "lrcGeneration.h"

#if defined(QOR_LRC_1516)
#include "fedAmbCallbacks1516.h"
// The callbacks of this build's federate ambassador, for the links that forward, record or print each one.
#define DT_FEDAMB_CALLBACKS DT_FEDAMB_CALLBACKS_1516
#else
#include "fedAmbCallbacks1516e.h"
#define DT_FEDAMB_CALLBACKS DT_FEDAMB_CALLBACKS_1516E
#endif

// One link of the chain through which callbacks reach the federate's ambassador: passes every callback on,
// unchanged, to the next ambassador, and drops it when there is none. The next one is not owned. Concrete
// wrappers override the callbacks they want to see and call on to fedAmb() themselves.
class DtFedAmbWrapper : public QORApi::NullFederateAmbassador {
 public:
  explicit DtFedAmbWrapper(QORApi::FederateAmbassador* next = nullptr) : myFedAmb(next) {}
  ~DtFedAmbWrapper() override;

#define DT_DECLARE_FORWARD(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS(DT_DECLARE_FORWARD)
#undef DT_DECLARE_FORWARD

  virtual QORApi::FederateAmbassador* fedAmb() { return myFedAmb; }
  virtual void setFedAmb(QORApi::FederateAmbassador* next) { myFedAmb = next; }

 private:
  QORApi::FederateAmbassador* myFedAmb;
};
