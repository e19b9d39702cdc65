#pragma once

#include "lrcGeneration.h"

// HLAreportInteractionsReceived: per interaction class, the interactions a federate received over one transportation.

#include "repTally.h"

class DtMomInterCbMgr;

class DtReportInteractionsReceivedInteraction : public DtMomTransportTallyReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportInteractionsReceivedInteraction const&, void*);

  DtReportInteractionsReceivedInteraction();
  DtReportInteractionsReceivedInteraction(DtReportInteractionsReceivedInteraction const& other);
  DtReportInteractionsReceivedInteraction& operator=(DtReportInteractionsReceivedInteraction const& other);
  ~DtReportInteractionsReceivedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtMomTallyList& interactionCounts() { return tallies(); }
  DtMomTallyList const& interactionCounts() const { return tallies(); }
};
