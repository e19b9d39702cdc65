#pragma once

#include "lrcGeneration.h"

// HLAsynchronizationPointAchieved: a managing federate makes a federate report a synchronization point achieved. A
// label that does not decode is taken as the empty label.

#include <string>

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtSynchronizationPointAchievedInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtSynchronizationPointAchievedInteraction const&, void*);

  DtSynchronizationPointAchievedInteraction();
  DtSynchronizationPointAchievedInteraction(DtSynchronizationPointAchievedInteraction const& other);
  DtSynchronizationPointAchievedInteraction& operator=(DtSynchronizationPointAchievedInteraction const& other);
  ~DtSynchronizationPointAchievedInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual std::wstring const& label() const { return myLabel; }
  virtual std::wstring& label() { return myLabel; }
  virtual void setLabel(std::wstring const& value) {
    myLabel = value;
    myLabelReceived = true;
  }

  virtual void encodeLabel(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeLabel(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  std::wstring myLabel;
  bool myLabelReceived = false;
  char const* myLabelName = "HLAlabel";
};
