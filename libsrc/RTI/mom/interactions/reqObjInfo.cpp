/*
 * Carries a request about one object instance, addressed to a federate, to and from a parameter
 * set. The federate handle is held by the base class, the object handle and its received flag
 * here. What counts as complete depends on the build: with QOR_LRC_13 defined the federate entry
 * only has to be present, otherwise its handle must also be nonzero. That build also hands the
 * object's text form to the base class while decoding.
 */
#include "reqObjInfo.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtRequestObjectInformationInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestObjectInstanceInformation";

DtRequestObjectInformationInteraction::DtRequestObjectInformationInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(2);
}

DtRequestObjectInformationInteraction::DtRequestObjectInformationInteraction(
    DtRequestObjectInformationInteraction const& other)
    : DtRequestObjectInformationInteraction() {
  *this = other;
}

DtRequestObjectInformationInteraction& DtRequestObjectInformationInteraction::operator=(
    DtRequestObjectInformationInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // Handle and flag stay together; a copied handle without its flag would look as if it had never
  // been received.
  myObjectInstance = other.myObjectInstance;
  myObjectInstanceReceived = other.myObjectInstanceReceived;
  return *this;
}

DtRequestObjectInformationInteraction::~DtRequestObjectInformationInteraction() {}

DtMomInteraction* DtRequestObjectInformationInteraction::create() {
  return new DtRequestObjectInformationInteraction();
}

DT_MOM_CALLBACKS(DtRequestObjectInformationInteraction)

DtPhvps* DtRequestObjectInformationInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeObjectInstance(*this, set, DtMomForm::parameter(*this, myObjectInstanceName));
  return set;
}

bool DtRequestObjectInformationInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  // Records that a federate entry was seen, whatever its handle, which federateHandle() alone
  // cannot tell when the handle is 0.
  bool named = false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
      named = true;
    }
    if (parameter == DtMomForm::parameter(*this, myObjectInstanceName)) {
      decodeObjectInstance(this, set, index);
    }
  }
#if defined(QOR_LRC_13)
  // Federate 0 asks every federate about the object.
  return named && myObjectInstanceReceived;
#else
  (void)named;
  // In this build federate 0 with a received object 7 gives false, and federate 3 with object 7
  // gives true.
  return federateHandle() != 0 && myObjectInstanceReceived;
#endif
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtRequestObjectInformationInteraction::encodeObjectInstance(DtMomInteraction const& source, DtPhvps* set,
                                                                 unsigned long parameter) {
  // Reads the handle from source through the virtual getter; the received flag is not consulted
  // here.
  DtMomForm::encodeHandle(DtMomForm::self<DtRequestObjectInformationInteraction>(source), set, parameter,
                          &DtRequestObjectInformationInteraction::objectInstance);
}

void DtRequestObjectInformationInteraction::decodeObjectInstance(DtMomInteraction* target, DtPhvps const& set,
                                                                 int index) {
#if defined(QOR_LRC_13)
  // The target is dereferenced as a base object here, so it is checked for null first.
  if (target) target->setObjectInstanceText(DtMomNetParameter(set, index, false).text());
#endif
  // The setter stores the handle and raises the received flag in one step, so neither field is
  // written directly here.
  DtMomForm::decodeHandle(DtMomForm::self<DtRequestObjectInformationInteraction>(target), set, index,
                          &DtRequestObjectInformationInteraction::setObjectInstance);
}
