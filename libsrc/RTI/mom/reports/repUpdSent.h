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

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtMomTallyList& updateCounts() { return tallies(); }
  virtual DtMomTallyList const& updateCounts() const { return tallies(); }
  virtual void encodeUpdateCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeUpdateCounts(DtMomInteraction* target, DtPhvps const& set, int index);
};
