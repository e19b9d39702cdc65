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

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtMomTallyList& interactionCounts() { return tallies(); }
  virtual DtMomTallyList const& interactionCounts() const { return tallies(); }
  virtual void encodeInteractionCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeInteractionCounts(DtMomInteraction* target, DtPhvps const& set, int index);
};
