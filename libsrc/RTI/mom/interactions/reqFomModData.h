#pragma once

#include "lrcGeneration.h"

// HLArequestFOMmoduleData: a managing federate asks one federate for one of the FOM modules it joined with.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtRequestFomModuleDataInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtRequestFomModuleDataInteraction const&, void*);

  DtRequestFomModuleDataInteraction();
  DtRequestFomModuleDataInteraction(DtRequestFomModuleDataInteraction const& other);
  DtRequestFomModuleDataInteraction& operator=(DtRequestFomModuleDataInteraction const& other);
  ~DtRequestFomModuleDataInteraction() override;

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
