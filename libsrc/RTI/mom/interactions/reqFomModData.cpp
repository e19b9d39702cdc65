/*
 * Carries a request for one FOM module of one federate, as a set of two parameters: the federate
 * handle, kept by the base class, and the module indicator, kept here. Sending goes through
 * phvps(), which encodes both; receiving goes through setFromPhvps(), which decodes entries in
 * whatever order they come and then checks that both are there. Absence is judged differently for
 * the two: by handle 0 for the federate, by a separate flag for the indicator.
 */
#include "reqFomModData.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtRequestFomModuleDataInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestFOMmoduleData";

DtRequestFomModuleDataInteraction::DtRequestFomModuleDataInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(2);
}

// The delegated constructor has to run first: assignment does not set the interaction type here.
DtRequestFomModuleDataInteraction::DtRequestFomModuleDataInteraction(DtRequestFomModuleDataInteraction const& other)
    : DtRequestFomModuleDataInteraction() {
  *this = other;
}

DtRequestFomModuleDataInteraction& DtRequestFomModuleDataInteraction::operator=(
    DtRequestFomModuleDataInteraction const& other) {
  if (this == &other) return *this;
  // The base part must be assigned explicitly, or the copy would lack the federate handle.
  DtMomInteraction::operator=(other);
  myFomModuleIndicator = other.myFomModuleIndicator;
  myFomModuleIndicatorReceived = other.myFomModuleIndicatorReceived;
  return *this;
}

DtRequestFomModuleDataInteraction::~DtRequestFomModuleDataInteraction() {}

DtMomInteraction* DtRequestFomModuleDataInteraction::create() { return new DtRequestFomModuleDataInteraction(); }

DT_MOM_CALLBACKS(DtRequestFomModuleDataInteraction)

DtPhvps* DtRequestFomModuleDataInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Without a mapper the set goes back with no parameter encoded.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeFomModuleIndicator(*this, set, DtMomForm::parameter(*this, myFomModuleIndicatorName));
  return set;
}

bool DtRequestFomModuleDataInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myFomModuleIndicatorName)) {
      decodeFomModuleIndicator(this, set, index);
    }
  }
  // Federate 3 with indicator 0 gives true, since the flag is set; federate 0 with indicator 2
  // gives false.
  return federateHandle() != 0 && myFomModuleIndicatorReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtRequestFomModuleDataInteraction::encodeFomModuleIndicator(DtMomInteraction const& source, DtPhvps* set,
                                                                 unsigned long parameter) {
  // Passing the getter as a member pointer keeps the call virtual.
  DtMomForm::encodeValue(DtMomForm::self<DtRequestFomModuleDataInteraction>(source), set, parameter,
                         &DtRequestFomModuleDataInteraction::fomModuleIndicator);
}

void DtRequestFomModuleDataInteraction::decodeFomModuleIndicator(DtMomInteraction* target, DtPhvps const& set,
                                                                 int index) {
  DtRequestFomModuleDataInteraction* to = DtMomForm::self<DtRequestFomModuleDataInteraction>(target);
  // With no target of this class there is nowhere to store the value, so the entry is dropped.
  if (!to) return;
  to->myFomModuleIndicatorReceived = DtMomNetParameter(set, index, false).getValue(to->myFomModuleIndicator);
}
