#pragma once

#include "lrcGeneration.h"

// HLAsetExceptionReporting: a managing federate switches a federate's exception reporting.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtSetExceptionLoggingInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtSetExceptionLoggingInteraction const&, void*);

  DtSetExceptionLoggingInteraction();
  DtSetExceptionLoggingInteraction(DtSetExceptionLoggingInteraction const& other);
  DtSetExceptionLoggingInteraction& operator=(DtSetExceptionLoggingInteraction const& other);
  ~DtSetExceptionLoggingInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual bool loggingState() const { return myLoggingState; }
  virtual void setLoggingState(bool value) {
    myLoggingState = value;
    myLoggingStateReceived = true;
  }

  virtual void encodeLoggingState(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeLoggingState(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  bool myLoggingState = false;
  bool myLoggingStateReceived = false;
  char const* myLoggingStateName = "HLAreportingState";
};
