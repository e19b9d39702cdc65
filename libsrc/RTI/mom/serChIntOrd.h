#pragma once

#include "lrcGeneration.h"

// HLAchangeInteractionOrderType: a managing federate changes the send order of an interaction class. Only receive (0)
// and time-stamp (1) order are taken.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtChangeInteractionOrderTypeInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtChangeInteractionOrderTypeInteraction const&, void*);

  DtChangeInteractionOrderTypeInteraction();
  DtChangeInteractionOrderTypeInteraction(DtChangeInteractionOrderTypeInteraction const& other);
  DtChangeInteractionOrderTypeInteraction& operator=(DtChangeInteractionOrderTypeInteraction const& other);
  ~DtChangeInteractionOrderTypeInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long interactionHandle() const { return myInteractionHandle; }
  virtual void setInteractionHandle(unsigned long value) {
    myInteractionHandle = value;
    myInteractionHandleReceived = true;
  }
  virtual QORRti::DtOrderType order() const { return myOrder; }
  virtual void setOrder(QORRti::DtOrderType value) {
    myOrder = value;
    myOrderReceived = true;
  }

  virtual void encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeOrderType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeOrderType(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInteractionHandle = 0;
  QORRti::DtOrderType myOrder = QORRti::DtReceive;
  bool myInteractionHandleReceived = false;
  bool myOrderReceived = false;
  char const* myInteractionHandleName = "HLAinteractionClass";
  char const* myOrderName = "HLAsendOrder";
};
