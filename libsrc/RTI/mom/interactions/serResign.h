#pragma once

#include "lrcGeneration.h"

// HLAresignFederationExecution: a managing federate makes a federate resign with an action. The 1516-2010 MIM numbers
// the actions 1 to 6, the 1516-2000 MOM 0 to 5 as its API does, and the HLA 1.3 MOM names them by the labels of
// RTI::ResignAction (1 to 4); any other value is refused on decoding, so the interaction is then incomplete.

#include <RTI/Enums.h>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtResignFederationExecutionInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtResignFederationExecutionInteraction const&, void*);

  DtResignFederationExecutionInteraction();
  DtResignFederationExecutionInteraction(DtResignFederationExecutionInteraction const& other);
  DtResignFederationExecutionInteraction& operator=(DtResignFederationExecutionInteraction const& other);
  ~DtResignFederationExecutionInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual QORApi::ResignAction resignAction() const { return myResignAction; }
  // The MOM's number of the action in this generation (see above); any other is ignored.
  virtual void setResignAction(QORApi::ResignAction action);

  virtual void encodeResignAction(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeResignAction(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
#if defined(QOR_LRC_13)
  // RTI::NO_ACTION.
  QORApi::ResignAction myResignAction = static_cast<QORApi::ResignAction>(4);
#else
  QORApi::ResignAction myResignAction = QORApi::NO_ACTION;
#endif
  bool myResignActionReceived = false;
  char const* myResignActionName = "HLAresignAction";
};
