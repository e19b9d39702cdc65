#pragma once

#include <QOR/qzutil/qzHashlist.h>
#include <QOR/qzutil/qzString.h>

#include "DtFedAmbWrapper.h"
#include "connectionClients.h"
#include "lrcGeneration.h"

// Names under which the engine's wrappers are registered in the chain.
extern char const* const theFedAmbCatchName;
extern char const* const thePrinterName;
extern char const* const theTsoEventFedAmbName;
extern char const* const theMomWrapperName;
extern char const* const theTestMgrFedAmbWrapperName;

// The named wrappers every callback passes, in the order they were added, before it reaches the federate's
// ambassador. The chain owns the wrappers registered in it; the federate's ambassador is never owned. One
// front wrapper (the callback queue) may be placed ahead of all others. Each connection manager holds one.
class DtFedAmbWrapperChain : public DtCallbackChain {
 public:
  DtFedAmbWrapperChain();
  DtFedAmbWrapperChain(DtFedAmbWrapperChain const&) = delete;
  DtFedAmbWrapperChain& operator=(DtFedAmbWrapperChain const&) = delete;
  ~DtFedAmbWrapperChain() override;

  // Records the federate's ambassador and relinks every wrapper in list order, the last one onto it; the front
  // wrapper stays the entry.
  void init(QORApi::FederateAmbassador* federateAmbassador) override;
  // Forgets the federate's ambassador, the entry and the front flag; the wrappers stay registered.
  void reset() override;
  // Takes ownership. A wrapper already registered under the name is unlinked and deleted, and the chain is
  // relinked in list order with the new wrapper at the end.
  void addWrapper(QORRti::DtString const& name, DtFedAmbWrapper* wrapper) override;
  // Ownership of the returned wrapper (null when none has the name) passes back to the caller.
  DtFedAmbWrapper* removeWrapper(QORRti::DtString const& name) override;
  // False, and nothing registered, when a front wrapper was added before.
  bool addWrapperAtFront(QORRti::DtString const& name, DtFedAmbWrapper* wrapper) override;

 private:
  QORApi::FederateAmbassador* myFederateAmbassador;
  // The wrapper added at the front, while it is registered.
  DtFedAmbWrapper* myFront;
  // Name to wrapper, in registration order.
  QORRti::DtHashlist myWrappers;
  bool myFrontAdded;
};
