#pragma once

#include "lrcGeneration.h"

// HLAreportSynchronizationPointStatus: one synchronization point and the federates that take part in it.
// Like the MIM's federation classes it carries no HLAfederate parameter. The federates are written and read
// as a handle list.

#include <string>

#include "mInteraction.h"
#include "momHandleList.h"

class DtMomInterCbMgr;

class DtReportSynchronizationPointStatusInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtReportSynchronizationPointStatusInteraction const&, void*);

  DtReportSynchronizationPointStatusInteraction();
  DtReportSynchronizationPointStatusInteraction(DtReportSynchronizationPointStatusInteraction const& other);
  DtReportSynchronizationPointStatusInteraction& operator=(DtReportSynchronizationPointStatusInteraction const& other);
  ~DtReportSynchronizationPointStatusInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  // The handle mapper must be set; a class or parameter the FOM lacks raises QORApi::NameNotFound.
  DtPhvps* phvps() override;
  // True when the set holds at least parameterCount() values, of whatever names.
  bool setFromPhvps(DtPhvps const& set) override;

  virtual std::wstring const& syncPointName() const { return mySyncPointName; }
  virtual std::wstring& syncPointName() { return mySyncPointName; }
  virtual void setSyncPointName(std::wstring const& value) { mySyncPointName = value; }
  virtual DtMomHandleList const& federateSet() const { return myFederateSet; }
  virtual DtMomHandleList& federateSet() { return myFederateSet; }
  virtual void setFederateSet(DtMomHandleList const& value) { myFederateSet = value; }
  virtual void encodeSyncPointName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void encodeSyncPointFederates(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeSyncPointName(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void decodeSyncPointFederates(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  std::wstring mySyncPointName;
  DtMomHandleList myFederateSet;
  char const* mySyncPointNameParameter = "HLAsyncPointName";
  char const* mySyncPointFederatesParameter = "HLAsyncPointFederates";
};
