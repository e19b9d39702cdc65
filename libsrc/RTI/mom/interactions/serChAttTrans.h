#pragma once

#include "lrcGeneration.h"

// HLArequestAttributeTransportationTypeChange: a managing federate changes the transportation of attributes of an
// object instance.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "serChAtt.h"

class DtMomInterCbMgr;

class DtChangeAttributeTransportationTypeInteraction : public DtMomAttributeChangeService {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtChangeAttributeTransportationTypeInteraction const&, void*);

  DtChangeAttributeTransportationTypeInteraction();
  DtChangeAttributeTransportationTypeInteraction(DtChangeAttributeTransportationTypeInteraction const& other);
  DtChangeAttributeTransportationTypeInteraction& operator=(
      DtChangeAttributeTransportationTypeInteraction const& other);
  ~DtChangeAttributeTransportationTypeInteraction() override;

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
