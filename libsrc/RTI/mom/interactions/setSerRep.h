#pragma once

#include "lrcGeneration.h"

// HLAsetServiceReporting: a managing federate switches a federate's service reporting.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtSetServiceReportingInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtSetServiceReportingInteraction const&, void*);

  DtSetServiceReportingInteraction();
  DtSetServiceReportingInteraction(DtSetServiceReportingInteraction const& other);
  DtSetServiceReportingInteraction& operator=(DtSetServiceReportingInteraction const& other);
  ~DtSetServiceReportingInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual bool reportingState() const { return myReportingState; }
  virtual void setReportingState(bool value) {
    myReportingState = value;
    myReportingStateReceived = true;
  }

  virtual void encodeReportingState(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeReportingState(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  bool myReportingState = false;
  bool myReportingStateReceived = false;
  char const* myReportingStateName = "HLAreportingState";
};
