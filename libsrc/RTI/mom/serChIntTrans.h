#pragma once

#include "lrcGeneration.h"

// HLArequestInteractionTransportationTypeChange: a managing federate changes the transportation of an interaction
// class.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtChangeInteractionTransportationTypeInteraction : public DtMomInteraction {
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

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned long interactionHandle() const { return myInteractionHandle; }
  virtual void setInteractionHandle(unsigned long value) {
    myInteractionHandle = value;
    myInteractionHandleReceived = true;
  }
  virtual QORRti::DtTransportType transport() const { return myTransport; }
  virtual void setTransport(QORRti::DtTransportType value) {
    myTransport = value;
    myTransportReceived = true;
  }

  virtual void encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeTransportType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeTransportType(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long myInteractionHandle = 0;
  QORRti::DtTransportType myTransport = QORRti::DtBestEffort;
  bool myInteractionHandleReceived = false;
  bool myTransportReceived = false;
  char const* myInteractionHandleName = "HLAinteractionClass";
  char const* myTransportName = "HLAtransportation";
};
