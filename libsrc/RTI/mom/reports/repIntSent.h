#pragma once

#include "lrcGeneration.h"

// HLAreportInteractionsSent: per interaction class, the interactions a federate sent over one transportation.

#include "repTally.h"

class DtMomInterCbMgr;

class DtReportInteractionsSentInteraction : public DtMomTransportTallyReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportInteractionsSentInteraction const&, void*);

  DtReportInteractionsSentInteraction();
  DtReportInteractionsSentInteraction(DtReportInteractionsSentInteraction const& other);
  DtReportInteractionsSentInteraction& operator=(DtReportInteractionsSentInteraction const& other);
  ~DtReportInteractionsSentInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtMomTallyList& interactionCounts() { return tallies(); }
  DtMomTallyList const& interactionCounts() const { return tallies(); }
};
