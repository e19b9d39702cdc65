#include "setFederateSwitches.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtSetFederateSwitchesInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAsetSwitches";

// The 1516-2000 interaction has the federate and the region switch only.
#if defined(QOR_LRC_1516)
constexpr int theParameterCount = 2;
#else
constexpr int theParameterCount = 3;
#endif

DtSetFederateSwitchesInteraction::DtSetFederateSwitchesInteraction()
    : DtMomInteraction(theInteractionName, theParameterCount) {
  setInteractionType(1);
}

DtSetFederateSwitchesInteraction::DtSetFederateSwitchesInteraction(DtSetFederateSwitchesInteraction const& other)
    : DtSetFederateSwitchesInteraction() {
  *this = other;
#if defined(QOR_LRC_1516)
  // A copy tells what it carries, not what its original was sent.
  myConveyRegionsReceived = false;
#endif
}

DtSetFederateSwitchesInteraction& DtSetFederateSwitchesInteraction::operator=(
    DtSetFederateSwitchesInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myConveyRegions = other.myConveyRegions;
  myConveyProducingFederate = other.myConveyProducingFederate;
  myConveyRegionsReceived = other.myConveyRegionsReceived;
  myConveyProducingFederateReceived = other.myConveyProducingFederateReceived;
  return *this;
}

DtSetFederateSwitchesInteraction::~DtSetFederateSwitchesInteraction() {}

DtMomInteraction* DtSetFederateSwitchesInteraction::create() { return new DtSetFederateSwitchesInteraction(); }

DT_MOM_CALLBACKS(DtSetFederateSwitchesInteraction)

DtPhvps* DtSetFederateSwitchesInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeConveyRegions(*this, set, DtMomForm::parameter(*this, myConveyRegionsName));
#if !defined(QOR_LRC_1516)
  encodeConveyProducingFederate(*this, set, DtMomForm::parameter(*this, myConveyProducingFederateName));
#endif
  return set;
}

bool DtSetFederateSwitchesInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myConveyRegionsName)) {
      decodeConveyRegions(this, set, index);
    }
#if !defined(QOR_LRC_1516)
    if (parameter == DtMomForm::parameter(*this, myConveyProducingFederateName)) {
      decodeConveyProducingFederate(this, set, index);
    }
#endif
  }
#if defined(QOR_LRC_1516)
  return federateHandle() != 0 && myConveyRegionsReceived;
#else
  return federateHandle() != 0 && (myConveyRegionsReceived || myConveyProducingFederateReceived);
#endif
}

// ---- parameters -----------------------------------------------------------------------------------------------

namespace {

// A switch is on for any word but 0, whatever the decoding answers; bytes that hold no word turn it off.
bool switchWord(DtPhvps const& set, int index) {
  bool value = false;
  DtMomNetParameter(set, index, false).getValue(value);
  return value;
}

}  // namespace

void DtSetFederateSwitchesInteraction::encodeConveyRegions(DtMomInteraction const& source, DtPhvps* set,
                                                           unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtSetFederateSwitchesInteraction>(source), set, parameter,
                         &DtSetFederateSwitchesInteraction::conveyRegions);
}

void DtSetFederateSwitchesInteraction::decodeConveyRegions(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtSetFederateSwitchesInteraction* to = DtMomForm::self<DtSetFederateSwitchesInteraction>(target);
  if (!to) return;
  to->myConveyRegionsReceived = true;
  to->setConveyRegions(switchWord(set, index));
}

void DtSetFederateSwitchesInteraction::encodeConveyProducingFederate(DtMomInteraction const& source, DtPhvps* set,
                                                                     unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtSetFederateSwitchesInteraction>(source), set, parameter,
                         &DtSetFederateSwitchesInteraction::conveyProducingFederate);
}

void DtSetFederateSwitchesInteraction::decodeConveyProducingFederate(DtMomInteraction* target, DtPhvps const& set,
                                                                     int index) {
  DtSetFederateSwitchesInteraction* to = DtMomForm::self<DtSetFederateSwitchesInteraction>(target);
  if (!to) return;
  to->myConveyProducingFederateReceived = true;
  to->setConveyProducingFederate(switchWord(set, index));
}
