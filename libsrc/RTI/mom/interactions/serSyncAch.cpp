/*
 * Converts a report that a federate achieved a synchronization point to and from a parameter set
 * with two entries, the federate handle and the label. phvps() encodes both through virtual
 * encoders, and setFromPhvps() sends matching entries to the decoders and then checks that both
 * arrived. The label is converted here with DtMomNetParameter, and its decoder raises the received
 * flag even when the text cannot be read, so the flag tells that an entry was present and not that
 * it was well formed.
 */
#include "serSyncAch.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtSynchronizationPointAchievedInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAsynchronizationPointAchieved";

DtSynchronizationPointAchievedInteraction::DtSynchronizationPointAchievedInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

// Builds a default object first and then assigns, so the list of copied fields is kept in one
// place, the assignment operator.
DtSynchronizationPointAchievedInteraction::DtSynchronizationPointAchievedInteraction(
    DtSynchronizationPointAchievedInteraction const& other)
    : DtSynchronizationPointAchievedInteraction() {
  *this = other;
}

DtSynchronizationPointAchievedInteraction& DtSynchronizationPointAchievedInteraction::operator=(
    DtSynchronizationPointAchievedInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myLabel = other.myLabel;
  myLabelReceived = other.myLabelReceived;
  return *this;
}

DtSynchronizationPointAchievedInteraction::~DtSynchronizationPointAchievedInteraction() {}

DtMomInteraction* DtSynchronizationPointAchievedInteraction::create() {
  return new DtSynchronizationPointAchievedInteraction();
}

DT_MOM_CALLBACKS(DtSynchronizationPointAchievedInteraction)

DtPhvps* DtSynchronizationPointAchievedInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeLabel(*this, set, DtMomForm::parameter(*this, myLabelName));
  return set;
}

bool DtSynchronizationPointAchievedInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    // If the set holds the label twice, the later entry stands, since decodeLabel() calls the
    // setter for each.
    if (parameter == DtMomForm::parameter(*this, myLabelName)) {
      decodeLabel(this, set, index);
    }
  }
  // A missing label makes the report incomplete, while an empty one does not: the flag is tested,
  // not the text.
  return federateHandle() != 0 && myLabelReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtSynchronizationPointAchievedInteraction::encodeLabel(DtMomInteraction const& source, DtPhvps* set,
                                                            unsigned long parameter) {
  // Adds nothing when self() gives null for the source.
  if (DtSynchronizationPointAchievedInteraction const* from =
          DtMomForm::self<DtSynchronizationPointAchievedInteraction>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->label()));
}

void DtSynchronizationPointAchievedInteraction::decodeLabel(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtSynchronizationPointAchievedInteraction* to = DtMomForm::self<DtSynchronizationPointAchievedInteraction>(target);
  if (!to) return;
  // A label that does not decode is taken as the empty label: the interaction is still complete.
  std::wstring value;
  DtMomNetParameter(set, index, false).getValue(value);
  // Goes through the virtual setter rather than the field, because the setter also raises the flag
  // that setFromPhvps() tests.
  to->setLabel(value);
}
