#pragma once

#include "lrcGeneration.h"

// HLAreportReflectionsReceived: per object class, the reflections a federate received over one transportation.

#include "repTally.h"

class DtMomInterCbMgr;

class DtReportReflectionsReceivedInteraction : public DtMomTransportTallyReport {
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

  DtMomTallyList& reflectCounts() { return tallies(); }
  DtMomTallyList const& reflectCounts() const { return tallies(); }
};
