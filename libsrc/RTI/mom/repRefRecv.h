#pragma once

#include "lrcGeneration.h"

// HLAreportReflectionsReceived: per object class, the reflections a federate received over one transportation.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include <string>

#include "mInteraction.h"
#include "tallyList.h"

class DtMomInterCbMgr;

class DtReportReflectionsReceivedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportReflectionsReceivedInteraction const&, void*);

  DtReportReflectionsReceivedInteraction();
  DtReportReflectionsReceivedInteraction(DtReportReflectionsReceivedInteraction const& other);
  DtReportReflectionsReceivedInteraction& operator=(DtReportReflectionsReceivedInteraction const& other);
  ~DtReportReflectionsReceivedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtMomTallyList const& reflectCounts() const { return myReflectCounts; }
  virtual DtMomTallyList& reflectCounts() { return myReflectCounts; }
  virtual QORRti::DtTransportType transportationType() const { return myTransportationType; }
  virtual void setTransportationType(QORRti::DtTransportType value) { myTransportationType = value; }
  virtual void encodeReflectCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeTransportationType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeReflectCounts(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeTransportationType(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  DtMomTallyList myReflectCounts{true};
  QORRti::DtTransportType myTransportationType = QORRti::DtBestEffort;
  char const* myReflectCountsParameter = "HLAreflectCounts";
  char const* myTransportationTypeParameter = "HLAtransportation";
};
