#pragma once

#include "lrcGeneration.h"

// HLAreportSynchronizationPoints: the labels of the synchronization points of the federation.
// Like the MIM's federation classes it carries no HLAfederate parameter.

#include <string>
#include <vector>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtReportSynchronizationPointsInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportSynchronizationPointsInteraction const&, void*);

  DtReportSynchronizationPointsInteraction();
  DtReportSynchronizationPointsInteraction(DtReportSynchronizationPointsInteraction const& other);
  DtReportSynchronizationPointsInteraction& operator=(DtReportSynchronizationPointsInteraction const& other);
  ~DtReportSynchronizationPointsInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual std::vector<std::wstring> const& syncPoints() const { return mySyncPoints; }
  virtual std::vector<std::wstring>& syncPoints() { return mySyncPoints; }
  virtual void setSyncPoints(std::vector<std::wstring> const& value) { mySyncPoints = value; }
  virtual void encodeSyncPoints(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeSyncPoints(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  std::vector<std::wstring> mySyncPoints;
  char const* mySyncPointsParameter = "HLAsyncPoints";
};
