/*
 * Turns the MOM request to unpublish object class attributes into a parameter set and back. The
 * federate and the object class are required, while the attribute list is optional and is left out
 * altogether in an HLA 1.3 build. phvps() and setFromPhvps() must agree on that, so both put the
 * list under the same QOR_LRC_13 condition. The per-parameter methods cast with self() and pass
 * the work to DtMomForm.
 */
#include "serUnpubObj.h"

#include "momInterForm.h"

namespace {

DtUnpublishObjectClassInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtUnpublishObjectClassInteraction const*>(&interaction);
}
DtUnpublishObjectClassInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtUnpublishObjectClassInteraction*>(interaction);
}

}  // namespace

// A constant string pointer is initialised before any dynamic initialiser runs, so other static
// objects can use this name at start-up.
char const* const DtUnpublishObjectClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAunpublishObjectClassAttributes";

DtUnpublishObjectClassInteraction::DtUnpublishObjectClassInteraction() : DtMomInteraction(theInteractionName, 3) {
  setInteractionType(4);
}

DtUnpublishObjectClassInteraction::DtUnpublishObjectClassInteraction(DtUnpublishObjectClassInteraction const& other)
    : DtUnpublishObjectClassInteraction() {
  *this = other;
}

DtUnpublishObjectClassInteraction& DtUnpublishObjectClassInteraction::operator=(
    DtUnpublishObjectClassInteraction const& other) {
  // Assigning an object to itself ends here, before the base and the attribute set are copied onto
  // themselves.
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myObjectClassHandle = other.myObjectClassHandle;
  myAttributeList = other.myAttributeList;
  myObjectClassHandleReceived = other.myObjectClassHandleReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  return *this;
}

DtUnpublishObjectClassInteraction::~DtUnpublishObjectClassInteraction() {}

DtMomInteraction* DtUnpublishObjectClassInteraction::create() { return new DtUnpublishObjectClassInteraction(); }

void DtUnpublishObjectClassInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtUnpublishObjectClassInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtUnpublishObjectClassInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // With no mapper there is no handle to encode under, so not even the federate is added.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeObjectClassHandle(*this, set, DtMomForm::parameter(*this, myObjectClassHandleName));
#if !defined(QOR_LRC_13)
  // The HLA 1.3 class has the federate and the object class only.
  encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
#endif
  return set;
}

bool DtUnpublishObjectClassInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  // Entries are taken in the order the set gives them, and those with an unknown handle are
  // ignored.
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myObjectClassHandleName)) {
      decodeObjectClassHandle(this, set, index);
    }
#if !defined(QOR_LRC_13)
    else if (parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      // This branch continues the else-if chain from inside the conditional block, so the chain
      // must still be complete when the block drops out. An HLA 1.3 build then skips a list like
      // any other unknown parameter.
      decodeAttributeList(this, set, index);
    }
#endif
  }
  // The list's flag is not tested: federate 5 and class 12 give true without a list. Code that
  // must tell an absent list from an empty one has to look at the flag.
  return federateHandle() != 0 && myObjectClassHandleReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtUnpublishObjectClassInteraction::encodeObjectClassHandle(DtMomInteraction const& source, DtPhvps* set,
                                                                unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtUnpublishObjectClassInteraction::objectClassHandle);
}

void DtUnpublishObjectClassInteraction::decodeObjectClassHandle(DtMomInteraction* target, DtPhvps const& set,
                                                                int index) {
  // Decoding goes through the setter, which is given as a member pointer.
  DtMomForm::decodeHandle(self(target), set, index, &DtUnpublishObjectClassInteraction::setObjectClassHandle);
}

void DtUnpublishObjectClassInteraction::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set,
                                                            unsigned long parameter) {
  DtMomForm::encodeAttributeList(self(source), set, parameter);
}

void DtUnpublishObjectClassInteraction::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeAttributeList(self(target), set, index, &DtUnpublishObjectClassInteraction::myAttributeListReceived);
}
