/*
 * Converts the request for a federate's received-interaction counts to and from a parameter set.
 * The federate handle is its sole parameter and lives in the base class, so this class adds no
 * state and leaves encoding and decoding of the handle to inherited methods. Both directions need
 * the handle mapper to be present before a parameter is looked up.
 */
#include "reqIntRec.h"

#include "momInterForm.h"

char const* const DtRequestInteractionsReceivedInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestInteractionsReceived";

DtRequestInteractionsReceivedInteraction::DtRequestInteractionsReceivedInteraction()
    : DtMomInteraction(theInteractionName, 1) {
  // Set in the constructor so that copies, which delegate to it, and objects from create() get the
  // same type.
  setInteractionType(2);
}

DtRequestInteractionsReceivedInteraction::DtRequestInteractionsReceivedInteraction(
    DtRequestInteractionsReceivedInteraction const& other)
    : DtRequestInteractionsReceivedInteraction() {
  *this = other;
}

DtRequestInteractionsReceivedInteraction& DtRequestInteractionsReceivedInteraction::operator=(
    DtRequestInteractionsReceivedInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestInteractionsReceivedInteraction::~DtRequestInteractionsReceivedInteraction() {}

DtMomInteraction* DtRequestInteractionsReceivedInteraction::create() {
  return new DtRequestInteractionsReceivedInteraction();
}

void DtRequestInteractionsReceivedInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestInteractionsReceivedInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestInteractionsReceivedInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // The caller still gets the emptied set, only without the federate.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestInteractionsReceivedInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // Other parameters are passed over without making the request fail.
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  // Handle 0 stands for a missing federate: an empty set read into a new object whose handle is 0
  // gives false, a set naming federate 4 gives true.
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
