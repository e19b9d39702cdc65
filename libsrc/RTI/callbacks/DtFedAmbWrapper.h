#pragma once

// The callbacks of this build's federate ambassador, for the links that forward, record or print each one.
// The engine of every LRC, liblrc13 included, delivers the callbacks of its value vocabulary.
#include <RTI/NullFederateAmbassador.h>

#include "lrcGeneration.h"
#if defined(QOR_LRC_1516)
#include "fedAmbCallbacks1516.h"
#define DT_FEDAMB_CALLBACKS DT_FEDAMB_CALLBACKS_1516
#else
#include "fedAmbCallbacks1516e.h"
#define DT_FEDAMB_CALLBACKS DT_FEDAMB_CALLBACKS_1516E
#endif
using DtNullFederateAmbassador = QORApi::NullFederateAmbassador;
using DtFederateAmbassadorApi = QORApi::FederateAmbassador;

#include <atomic>

// One link of the chain through which callbacks reach the federate's ambassador: passes every callback on,
// unchanged, to the next ambassador, and drops it when there is none. The next one is not owned. Concrete
// wrappers override the callbacks they want to see and call on to nextAmb() themselves.
class DtFedAmbWrapper : public DtNullFederateAmbassador {
 public:
  explicit DtFedAmbWrapper(DtFederateAmbassadorApi* next = nullptr) : myFedAmb(next) {}
  ~DtFedAmbWrapper() override;

#define DT_DECLARE_FORWARD(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS(DT_DECLARE_FORWARD)
#undef DT_DECLARE_FORWARD

  virtual DtFederateAmbassadorApi* fedAmb() { return myFedAmb.load(std::memory_order_acquire); }
  virtual void setFedAmb(DtFederateAmbassadorApi* next) { myFedAmb.store(next, std::memory_order_release); }

 protected:
  // The next ambassador, read inline: a link that forwards itself calls it directly, without the virtual
  // fedAmb() (never overridden) or a further hop through this class's own forwarding, which would copy every
  // by-value argument once more.
  DtFederateAmbassadorApi* nextAmb() const { return myFedAmb.load(std::memory_order_acquire); }

 private:
  // The chain is relinked on the federate's thread while the receive thread delivers callbacks through it.
  std::atomic<DtFederateAmbassadorApi*> myFedAmb;
};
