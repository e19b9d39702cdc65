#pragma once

#include "lrcGeneration.h"

// HLAfederateSaveComplete: a managing federate makes a federate report its save complete (indicator 1) or not (0); any
// other indicator is invalid.

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtFederateSaveCompleteInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtFederateSaveCompleteInteraction const&, void*);

  DtFederateSaveCompleteInteraction();
  DtFederateSaveCompleteInteraction(DtFederateSaveCompleteInteraction const& other);
  DtFederateSaveCompleteInteraction& operator=(DtFederateSaveCompleteInteraction const& other);
  ~DtFederateSaveCompleteInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;
  // An indicator other than 0 or 1.
  bool parametersAreInvalid() override { return mySuccessIndicator > 1; }

  virtual unsigned long successIndicator() const { return mySuccessIndicator; }
  virtual void setSuccessIndicator(unsigned long value) {
    mySuccessIndicator = value;
    mySuccessIndicatorReceived = true;
  }

  virtual void encodeSuccessIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeSuccessIndicator(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  unsigned long mySuccessIndicator = 1;
  bool mySuccessIndicatorReceived = false;
  char const* mySuccessIndicatorName = "HLAsuccessIndicator";
};
