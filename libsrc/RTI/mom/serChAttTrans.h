#pragma once

#include "lrcGeneration.h"

// HLArequestAttributeTransportationTypeChange: a managing federate changes the transportation of attributes of an
// object instance.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "attributeHandleSet.h"
#include "mInteraction.h"

class DtMomInterCbMgr;

class DtChangeAttributeTransportationTypeInteraction : public DtMomInteraction {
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

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long instance() const { return myInstance; }
  virtual void setInstance(unsigned long value) {
    myInstance = value;
    myInstanceReceived = true;
  }
  virtual DtAttributeHandleSet const& attributeList() const { return myAttributeList; }
  virtual DtAttributeHandleSet& attributeList() { return myAttributeList; }
  virtual void setAttributeList(DtAttributeHandleSet const& value) {
    myAttributeList = value;
    myAttributeListReceived = true;
  }
  virtual QORRti::DtTransportType transport() const { return myTransport; }
  virtual void setTransport(QORRti::DtTransportType value) {
    myTransport = value;
    myTransportReceived = true;
  }

  virtual void encodeInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeTransportType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeTransportType(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInstance = 0;
  DtAttributeHandleSet myAttributeList;
  QORRti::DtTransportType myTransport = QORRti::DtBestEffort;
  bool myInstanceReceived = false;
  bool myAttributeListReceived = false;
  bool myTransportReceived = false;
  char const* myInstanceName = "HLAobjectInstance";
  char const* myAttributeListName = "HLAattributeList";
  char const* myTransportName = "HLAtransportation";
};
