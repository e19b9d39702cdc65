#include "setSwitches.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtSetFederationSwitchesInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAadjust.HLAsetSwitches";

DtSetFederationSwitchesInteraction::DtSetFederationSwitchesInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(5);
}

DtSetFederationSwitchesInteraction::DtSetFederationSwitchesInteraction(DtSetFederationSwitchesInteraction const& other)
    : DtSetFederationSwitchesInteraction() {
  *this = other;
}

DtSetFederationSwitchesInteraction& DtSetFederationSwitchesInteraction::operator=(
    DtSetFederationSwitchesInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myAutoProvide = other.myAutoProvide;
  myAutoProvideReceived = other.myAutoProvideReceived;
  return *this;
}

DtSetFederationSwitchesInteraction::~DtSetFederationSwitchesInteraction() {}

DtMomInteraction* DtSetFederationSwitchesInteraction::create() { return new DtSetFederationSwitchesInteraction(); }

DT_MOM_CALLBACKS(DtSetFederationSwitchesInteraction)

DtPhvps* DtSetFederationSwitchesInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeAutoProvide(*this, set, DtMomForm::parameter(*this, myAutoProvideName));
  return set;
}

bool DtSetFederationSwitchesInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, myAutoProvideName)) {
      decodeAutoProvide(this, set, index);
    }
  }
  return myAutoProvideReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtSetFederationSwitchesInteraction::encodeAutoProvide(DtMomInteraction const& source, DtPhvps* set,
                                                           unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtSetFederationSwitchesInteraction>(source), set, parameter,
                         &DtSetFederationSwitchesInteraction::autoProvide);
}

void DtSetFederationSwitchesInteraction::decodeAutoProvide(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeValue<bool>(DtMomForm::self<DtSetFederationSwitchesInteraction>(target), set, index,
                               &DtSetFederationSwitchesInteraction::setAutoProvide);
}
