/*
 * Encodes and decodes the request to change the transportation type of an instance's attributes.
 * phvps() fills an emptied set with the federate, instance, attribute list and transportation.
 * setFromPhvps() goes through a received set, picks a decode step by parameter handle and reports
 * whether the request is complete. The steps take their source or target as a base class argument
 * and narrow it through self(), so a foreign type turns into a null pointer for the DtMomForm
 * helpers.
 */
#include "serChAttTrans.h"

#include "momInterForm.h"

namespace {

// Taking the address first makes a failed cast return null instead of throwing.
DtChangeAttributeTransportationTypeInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtChangeAttributeTransportationTypeInteraction const*>(&interaction);
}
DtChangeAttributeTransportationTypeInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtChangeAttributeTransportationTypeInteraction*>(interaction);
}

}  // namespace

#if defined(QOR_LRC_1516)
// The name differs between the two builds, while the class and its parameters are shared, so the
// encode and decode steps need no such switch.
char const* const DtChangeAttributeTransportationTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAchangeAttributeTransportationType";
#else
char const* const DtChangeAttributeTransportationTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLArequestAttributeTransportationTypeChange";
#endif

DtChangeAttributeTransportationTypeInteraction::DtChangeAttributeTransportationTypeInteraction()
    : DtMomInteraction(theInteractionName, 4) {
  setInteractionType(4);
}

// The base is built by the default constructor and not by its own copy constructor; operator= then
// brings over the base state and the values.
DtChangeAttributeTransportationTypeInteraction::DtChangeAttributeTransportationTypeInteraction(
    DtChangeAttributeTransportationTypeInteraction const& other)
    : DtChangeAttributeTransportationTypeInteraction() {
  *this = other;
}

DtChangeAttributeTransportationTypeInteraction& DtChangeAttributeTransportationTypeInteraction::operator=(
    DtChangeAttributeTransportationTypeInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInstance = other.myInstance;
  myAttributeList = other.myAttributeList;
  myTransport = other.myTransport;
  // Values and flags must be copied together: without the flags, a copy of a complete request
  // could look incomplete to later code that reads them.
  myInstanceReceived = other.myInstanceReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  myTransportReceived = other.myTransportReceived;
  return *this;
}

DtChangeAttributeTransportationTypeInteraction::~DtChangeAttributeTransportationTypeInteraction() {}

// Returns an object that the caller owns.
DtMomInteraction* DtChangeAttributeTransportationTypeInteraction::create() {
  return new DtChangeAttributeTransportationTypeInteraction();
}

void DtChangeAttributeTransportationTypeInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtChangeAttributeTransportationTypeInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func,
                                                                    void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtChangeAttributeTransportationTypeInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // The parameter names below are resolved to handles for this object, so with no mapper the
  // method stops here and returns the set without values.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInstance(*this, set, DtMomForm::parameter(*this, myInstanceName));
  encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
  encodeTransportType(*this, set, DtMomForm::parameter(*this, myTransportName));
  return set;
}

bool DtChangeAttributeTransportationTypeInteraction::setFromPhvps(DtPhvps const& set) {
  // Nothing is read or changed in this case, so values from before the call remain.
  if (!handleMapper()) return false;
  // The walk follows start(), valid() and next() and does not assume that positions run from 0
  // without gaps.
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    // The set counts its positions in unsigned int, while the decode steps take an int.
    int const index = static_cast<int>(i);
    // The match is by handle, so the order of entries does not matter, and an entry that fits none
    // of the four names is passed over.
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myInstanceName)) {
      decodeInstance(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      decodeAttributeList(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myTransportName)) {
      decodeTransportType(this, set, index);
    }
  }
  // All four conditions must hold: with the three flags true but a federate handle of 0, the
  // result is false. Values decoded before that stay in the object.
  return federateHandle() != 0 && myInstanceReceived && myAttributeListReceived && myTransportReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtChangeAttributeTransportationTypeInteraction::encodeInstance(DtMomInteraction const& source, DtPhvps* set,
                                                                    unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtChangeAttributeTransportationTypeInteraction::instance);
}

void DtChangeAttributeTransportationTypeInteraction::decodeInstance(DtMomInteraction* target, DtPhvps const& set,
                                                                    int index) {
#if defined(QOR_LRC_13)
  // Only this build keeps the instance's text as well. The null test is needed because target is
  // used here directly, ahead of self().
  if (target) target->setObjectInstanceText(DtMomNetParameter(set, index, false).text());
#endif
  DtMomForm::decodeHandle(self(target), set, index, &DtChangeAttributeTransportationTypeInteraction::setInstance);
}

void DtChangeAttributeTransportationTypeInteraction::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set,
                                                                         unsigned long parameter) {
  // The helper is given no accessor, unlike the instance and transportation steps, which pass the
  // getter to read.
  DtMomForm::encodeAttributeList(self(source), set, parameter);
}

void DtChangeAttributeTransportationTypeInteraction::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set,
                                                                         int index) {
  // The member pointer names the flag that setFromPhvps() tests for the list; without it the
  // helper could not reach this private field.
  DtMomForm::decodeAttributeList(self(target), set, index,
                                 &DtChangeAttributeTransportationTypeInteraction::myAttributeListReceived);
}

void DtChangeAttributeTransportationTypeInteraction::encodeTransportType(DtMomInteraction const& source, DtPhvps* set,
                                                                         unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtChangeAttributeTransportationTypeInteraction::transport);
}

void DtChangeAttributeTransportationTypeInteraction::decodeTransportType(DtMomInteraction* target, DtPhvps const& set,
                                                                         int index) {
  // setTransport() is passed as the receiver of the decoded value; this step itself does not test
  // which transportation it is.
  DtMomForm::decodeValue<QORRti::DtTransportType>(self(target), set, index,
                                                  &DtChangeAttributeTransportationTypeInteraction::setTransport);
}
