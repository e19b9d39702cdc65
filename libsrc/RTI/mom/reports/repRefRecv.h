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

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual DtMomTallyList& reflectCounts() { return tallies(); }
  virtual DtMomTallyList const& reflectCounts() const { return tallies(); }
  virtual void encodeReflectCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeReflectCounts(DtMomInteraction* target, DtPhvps const& set, int index);
};
