#pragma once

#include "lrcGeneration.h"

// HLAreportUpdatesSent: per object class, the updates a federate sent over one transportation.

#include "repTally.h"

class DtMomInterCbMgr;

class DtReportUpdatesSentInteraction : public DtMomTransportTallyReport {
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

  DtMomTallyList& updateCounts() { return tallies(); }
  DtMomTallyList const& updateCounts() const { return tallies(); }
};
