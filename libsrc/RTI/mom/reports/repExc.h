#pragma once

#include "lrcGeneration.h"

// HLAreportException: a federate tells that one of its callbacks raised an exception.

#include "repException.h"

class DtMomInterCbMgr;

class DtReportExceptionInteraction : public DtMomExceptionReport {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportExceptionInteraction const&, void*);

  DtReportExceptionInteraction();
  DtReportExceptionInteraction(DtReportExceptionInteraction const& other);
  DtReportExceptionInteraction& operator=(DtReportExceptionInteraction const& other);
  ~DtReportExceptionInteraction() override;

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
