#pragma once

#include "lrcGeneration.h"

// HLArequestInteractionTransportationTypeChange: a managing federate changes the transportation of an interaction
// class.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "serChInt.h"

class DtMomInterCbMgr;

class DtChangeInteractionTransportationTypeInteraction : public DtMomInteractionChangeService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtChangeInteractionTransportationTypeInteraction const&, void*);

  DtChangeInteractionTransportationTypeInteraction();
  DtChangeInteractionTransportationTypeInteraction(DtChangeInteractionTransportationTypeInteraction const& other);
  DtChangeInteractionTransportationTypeInteraction& operator=(
      DtChangeInteractionTransportationTypeInteraction const& other);
  ~DtChangeInteractionTransportationTypeInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  virtual QORRti::DtTransportType transport() const { return myTransport; }
  virtual void setTransport(QORRti::DtTransportType value) {
    myTransport = value;
    myTransportReceived = true;
  }

  void encodeChange(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) override;
  void decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) override;

 protected:
  bool changeReceived() const override { return myTransportReceived; }

 private:
  QORRti::DtTransportType myTransport = QORRti::DtBestEffort;
  bool myTransportReceived = false;
};
