/*
 * Converts a federation-level request for a FOM module, identified by an unsigned number, to a
 * parameter set and back. phvps() writes the stored indicator into the set; setFromPhvps() walks a
 * received set, decodes the matching entry and reports whether the request is complete. Both stop
 * early without a handle mapper. A received flag is kept beside the number, because the number
 * alone cannot show whether it arrived.
 */
#include "reqFedFomModData.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtRequestFederationFomModuleDataInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLArequest.HLArequestFOMmoduleData";

DtRequestFederationFomModuleDataInteraction::DtRequestFederationFomModuleDataInteraction()
    : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

// Delegation gives the copy its class name and interaction type first, so the assignment only has
// to carry values over.
DtRequestFederationFomModuleDataInteraction::DtRequestFederationFomModuleDataInteraction(
    DtRequestFederationFomModuleDataInteraction const& other)
    : DtRequestFederationFomModuleDataInteraction() {
  *this = other;
}

DtRequestFederationFomModuleDataInteraction& DtRequestFederationFomModuleDataInteraction::operator=(
    DtRequestFederationFomModuleDataInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // Value and flag are copied as a pair. The parameter name is left out, since each instance holds
  // the same literal.
  myFomModuleIndicator = other.myFomModuleIndicator;
  myFomModuleIndicatorReceived = other.myFomModuleIndicatorReceived;
  return *this;
}

DtRequestFederationFomModuleDataInteraction::~DtRequestFederationFomModuleDataInteraction() {}

DtMomInteraction* DtRequestFederationFomModuleDataInteraction::create() {
  return new DtRequestFederationFomModuleDataInteraction();
}

DT_MOM_CALLBACKS(DtRequestFederationFomModuleDataInteraction)

DtPhvps* DtRequestFederationFomModuleDataInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFomModuleIndicator(*this, set, DtMomForm::parameter(*this, myFomModuleIndicatorName));
  return set;
}

bool DtRequestFederationFomModuleDataInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // Entries with other handles are skipped. If the indicator occurs twice, the later entry
    // decides the flag.
    if (parameter == DtMomForm::parameter(*this, myFomModuleIndicatorName)) {
      decodeFomModuleIndicator(this, set, index);
    }
  }
  // An indicator of 0 is accepted too: the flag is tested, not the number.
  return myFomModuleIndicatorReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtRequestFederationFomModuleDataInteraction::encodeFomModuleIndicator(DtMomInteraction const& source, DtPhvps* set,
                                                                           unsigned long parameter) {
  // The value comes from source, not from this object, and through the virtual getter, so an
  // override decides what is sent.
  DtMomForm::encodeValue(DtMomForm::self<DtRequestFederationFomModuleDataInteraction>(source), set, parameter,
                         &DtRequestFederationFomModuleDataInteraction::fomModuleIndicator);
}

void DtRequestFederationFomModuleDataInteraction::decodeFomModuleIndicator(DtMomInteraction* target, DtPhvps const& set,
                                                                           int index) {
  DtRequestFederationFomModuleDataInteraction* to =
      DtMomForm::self<DtRequestFederationFomModuleDataInteraction>(target);
  if (!to) return;
  // Assigning the result of getValue() means a failed read also clears a flag set earlier.
  to->myFomModuleIndicatorReceived = DtMomNetParameter(set, index, false).getValue(to->myFomModuleIndicator);
}
