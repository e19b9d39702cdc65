#pragma once

#include "lrcGeneration.h"

// HLAchangeInteractionOrderType: a managing federate changes the send order of an interaction class. Only receive (0)
// and time-stamp (1) order are taken.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "serChInt.h"

class DtMomInterCbMgr;

class DtChangeInteractionOrderTypeInteraction : public DtMomInteractionChangeService {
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

  virtual QORRti::DtOrderType order() const { return myOrder; }
  virtual void setOrder(QORRti::DtOrderType value) {
    myOrder = value;
    myOrderReceived = true;
  }

  void encodeChange(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) override;
  void decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) override;

 protected:
  bool changeReceived() const override { return myOrderReceived; }

 private:
  QORRti::DtOrderType myOrder = QORRti::DtReceive;
  bool myOrderReceived = false;
};
