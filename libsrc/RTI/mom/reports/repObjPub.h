#pragma once

#include "lrcGeneration.h"

// HLAreportObjectClassPublication: one object class a federate publishes with its attributes; one report per class.

#include <string>

#include "repObjClass.h"

class DtMomInterCbMgr;

class DtReportObjectPublicationInteraction : public DtMomObjectClassReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportObjectPublicationInteraction const&, void*);

  DtReportObjectPublicationInteraction();
  DtReportObjectPublicationInteraction(DtReportObjectPublicationInteraction const& other);
  DtReportObjectPublicationInteraction& operator=(DtReportObjectPublicationInteraction const& other);
  ~DtReportObjectPublicationInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;
};
