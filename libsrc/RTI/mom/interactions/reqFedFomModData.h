#pragma once

#include "lrcGeneration.h"

// HLArequestFOMmoduleData: a managing federate asks for one of the federation's FOM modules. The federation branch
// carries no federate parameter, so the class has none; the indicator alone makes it complete.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestFederationFomModuleDataInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestFederationFomModuleDataInteraction const&, void*);

  DtRequestFederationFomModuleDataInteraction();
  DtRequestFederationFomModuleDataInteraction(DtRequestFederationFomModuleDataInteraction const& other);
  DtRequestFederationFomModuleDataInteraction& operator=(DtRequestFederationFomModuleDataInteraction const& other);
  ~DtRequestFederationFomModuleDataInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual unsigned int fomModuleIndicator() const { return myFomModuleIndicator; }
  virtual void setFomModuleIndicator(unsigned int value) {
    myFomModuleIndicator = value;
    myFomModuleIndicatorReceived = true;
  }

  virtual void encodeFomModuleIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeFomModuleIndicator(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned int myFomModuleIndicator = 0;
  bool myFomModuleIndicatorReceived = false;
  char const* myFomModuleIndicatorName = "HLAFOMmoduleIndicator";
};
