#pragma once

#include "lrcGeneration.h"

// HLAsetSwitches: a managing federate sets the federation's automatic provision of attribute values; every federate
// applies it.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtSetFederationSwitchesInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtSetFederationSwitchesInteraction const&, void*);

  DtSetFederationSwitchesInteraction();
  DtSetFederationSwitchesInteraction(DtSetFederationSwitchesInteraction const& other);
  DtSetFederationSwitchesInteraction& operator=(DtSetFederationSwitchesInteraction const& other);
  ~DtSetFederationSwitchesInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual bool autoProvide() const { return myAutoProvide; }
  virtual void setAutoProvide(bool value) {
    myAutoProvide = value;
    myAutoProvideReceived = true;
  }
  virtual bool receivedAutoProvide() const { return myAutoProvideReceived; }

  virtual void encodeAutoProvide(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeAutoProvide(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  bool myAutoProvide = true;
  bool myAutoProvideReceived = false;
  char const* myAutoProvideName = "HLAautoProvide";
};
