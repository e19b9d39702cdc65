#pragma once

#include "lrcGeneration.h"

// HLAreportObjectClassSubscription: one object class a federate subscribes with its attributes; one report per class.

#include <string>

#include "repObjClass.h"

class DtMomInterCbMgr;

class DtReportObjectSubscriptionInteraction : public DtMomObjectClassReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportObjectSubscriptionInteraction const&, void*);

  DtReportObjectSubscriptionInteraction();
  DtReportObjectSubscriptionInteraction(DtReportObjectSubscriptionInteraction const& other);
  DtReportObjectSubscriptionInteraction& operator=(DtReportObjectSubscriptionInteraction const& other);
  ~DtReportObjectSubscriptionInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual bool active() const { return myActive; }
  virtual void setActive(bool value) { myActive = value; }
  virtual std::wstring maxUpdateRate() const { return myMaxUpdateRate; }
  virtual void setMaxUpdateRate(std::wstring const& value) { myMaxUpdateRate = value; }
  virtual void encodeActive(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeActive(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeMaxUpdateRate(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeMaxUpdateRate(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  bool myActive = true;
  std::wstring myMaxUpdateRate;
  char const* myActiveParameter = "HLAactive";
  char const* myMaxUpdateRateParameter = "HLAmaxUpdateRate";
};
