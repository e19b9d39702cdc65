#pragma once

#include "lrcGeneration.h"

// HLAsetTiming: a managing federate sets the period, in seconds, of a federate's periodic MOM reports.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtSetTimingInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtSetTimingInteraction const&, void*);

  DtSetTimingInteraction();
  DtSetTimingInteraction(DtSetTimingInteraction const& other);
  DtSetTimingInteraction& operator=(DtSetTimingInteraction const& other);
  ~DtSetTimingInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
  // A negative period: the publisher keeps it unsigned, so it would never send again.
  bool parametersAreInvalid() override { return myReportPeriod < 0; }

  virtual long reportPeriod() const { return myReportPeriod; }
  virtual void setReportPeriod(long value) {
    myReportPeriod = value;
    myReportPeriodReceived = true;
  }

  virtual void encodeReportPeriod(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeReportPeriod(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  long myReportPeriod = 0;
  bool myReportPeriodReceived = false;
  char const* myReportPeriodName = "HLAreportPeriod";
};
