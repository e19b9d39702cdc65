#pragma once

#include "lrcGeneration.h"

// HLAreportFOMmoduleData of a federate: the text of one FOM module the federate joined with.

#include "repModData.h"

class DtMomInterCbMgr;

class DtReportFomModuleDataInteraction : public DtMomFomModuleDataReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportFomModuleDataInteraction const&, void*);

  DtReportFomModuleDataInteraction();
  DtReportFomModuleDataInteraction(DtReportFomModuleDataInteraction const& other);
  DtReportFomModuleDataInteraction& operator=(DtReportFomModuleDataInteraction const& other);
  ~DtReportFomModuleDataInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the federate and both module values decoded.
  bool setFromPhvps(DtPhvps const& set) override;
};
