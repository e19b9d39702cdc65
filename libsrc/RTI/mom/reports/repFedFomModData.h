#pragma once

#include "lrcGeneration.h"

// HLAreportFOMmoduleData of the federation: the text of one FOM module of the federation.
// Like the MIM's federation classes it carries no HLAfederate parameter.

#include "repModData.h"

class DtMomInterCbMgr;

class DtReportFederationFomModuleDataInteraction : public DtMomFomModuleDataReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportFederationFomModuleDataInteraction const&, void*);

  DtReportFederationFomModuleDataInteraction();
  DtReportFederationFomModuleDataInteraction(DtReportFederationFomModuleDataInteraction const& other);
  DtReportFederationFomModuleDataInteraction& operator=(DtReportFederationFomModuleDataInteraction const& other);
  ~DtReportFederationFomModuleDataInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when every value of the report decoded.
  bool setFromPhvps(DtPhvps const& set) override;
};
