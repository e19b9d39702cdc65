#pragma once

#include "lrcGeneration.h"

// HLAsetSwitches: a managing federate sets a federate's switches. Either switch may come alone; only those that came
// are applied, so a switch counts as received even when its value does not decode (it is then off).

#include "mInteraction.h"

class DtMomInterCbMgr;

class DtSetFederateSwitchesInteraction : public DtMomInteraction {
 public:
  static char const* const theInteractionName;
  using Callback = void (*)(DtSetFederateSwitchesInteraction const&, void*);

  DtSetFederateSwitchesInteraction();
  DtSetFederateSwitchesInteraction(DtSetFederateSwitchesInteraction const& other);
  DtSetFederateSwitchesInteraction& operator=(DtSetFederateSwitchesInteraction const& other);
  ~DtSetFederateSwitchesInteraction() override;

  static DtMomInteraction* create();
  // Nothing when the manager's FOM lacks the class.
  static void addCallback(DtMomInterCbMgr* manager, Callback func, void* usr);
  // QORApi::NameNotFound when the manager's FOM lacks the class.
  static void removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr);

  DtPhvps* phvps() override;
  bool setFromPhvps(DtPhvps const& set) override;

  virtual bool conveyRegions() const { return myConveyRegions; }
  // Stores only; the decoder marks the switch as received.
  virtual void setConveyRegions(bool value) { myConveyRegions = value; }
  virtual bool receivedConveyRegions() const { return myConveyRegionsReceived; }
  virtual bool conveyProducingFederate() const { return myConveyProducingFederate; }
  // Stores only; the decoder marks the switch as received.
  virtual void setConveyProducingFederate(bool value) { myConveyProducingFederate = value; }
  virtual bool receivedConveyProducingFederate() const { return myConveyProducingFederateReceived; }

  virtual void encodeConveyRegions(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeConveyRegions(DtMomInteraction* target, DtPhvps const& set, int index);
  virtual void encodeConveyProducingFederate(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter);
  virtual void decodeConveyProducingFederate(DtMomInteraction* target, DtPhvps const& set, int index);

 private:
  bool myConveyRegions = true;
  bool myConveyProducingFederate = true;
  bool myConveyRegionsReceived = false;
  bool myConveyProducingFederateReceived = false;
  char const* myConveyRegionsName = "HLAconveyRegionDesignatorSets";
  char const* myConveyProducingFederateName = "HLAconveyProducingFederate";
};
