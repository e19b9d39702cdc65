#pragma once

#include "lrcGeneration.h"

// HLAreportUpdatesSent: per object class, the updates a federate sent over one transportation.

#include <QOR/qzutil/qzFedTargetTypes.h>

#include <string>

#include "mInteraction.h"
#include "tallyList.h"

class DtMomInterCbMgr;

class DtReportUpdatesSentInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportUpdatesSentInteraction const&, void*);

  DtReportUpdatesSentInteraction();
  DtReportUpdatesSentInteraction(DtReportUpdatesSentInteraction const& other);
  DtReportUpdatesSentInteraction& operator=(DtReportUpdatesSentInteraction const& other);
  ~DtReportUpdatesSentInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtMomTallyList const& updateCounts() const { return myUpdateCounts; }
  virtual DtMomTallyList& updateCounts() { return myUpdateCounts; }
  virtual QORRti::DtTransportType transportationType() const { return myTransportationType; }
  virtual void setTransportationType(QORRti::DtTransportType value) { myTransportationType = value; }
  virtual void encodeUpdateCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeTransportationType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeUpdateCounts(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeTransportationType(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  DtMomTallyList myUpdateCounts{true};
  QORRti::DtTransportType myTransportationType = QORRti::DtBestEffort;
  char const* myUpdateCountsParameter = "HLAupdateCounts";
  char const* myTransportationTypeParameter = "HLAtransportation";
};
