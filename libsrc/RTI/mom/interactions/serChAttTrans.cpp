/*
 * Specialises the attribute-change service for the transportation type, which it adds to the
 * federate, instance and attribute list. The base gets the interaction name and the parameter name
 * HLAtransportation; encodeChange() and decodeChange() convert the added value with the general
 * helpers of DtMomForm. The interaction name depends on the build, whereas the C++ class and its
 * parameter name stay the same.
 */
#include "serChAttTrans.h"

#include "momInterForm.h"

namespace {

DtChangeAttributeTransportationTypeInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtChangeAttributeTransportationTypeInteraction const*>(&interaction);
}
// A null pointer or an interaction of another class gives null, which is passed on to DtMomForm as
// it is.
DtChangeAttributeTransportationTypeInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtChangeAttributeTransportationTypeInteraction*>(interaction);
}

}  // namespace

#if defined(QOR_LRC_1516)
// One branch is compiled, so the constant has a single definition. With QOR_LRC_1516 defined the
// interaction is called a change, otherwise a requested change; code that needs the name should
// use this constant and not spell out either text.
char const* const DtChangeAttributeTransportationTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAchangeAttributeTransportationType";
#else
char const* const DtChangeAttributeTransportationTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLArequestAttributeTransportationTypeChange";
#endif

DtChangeAttributeTransportationTypeInteraction::DtChangeAttributeTransportationTypeInteraction()
    : DtMomAttributeChangeService(theInteractionName, "HLAtransportation") {}

// The delegated constructor supplies both names to the base before the assignment copies the
// values.
DtChangeAttributeTransportationTypeInteraction::DtChangeAttributeTransportationTypeInteraction(
    DtChangeAttributeTransportationTypeInteraction const& other)
    : DtChangeAttributeTransportationTypeInteraction() {
  *this = other;
}

DtChangeAttributeTransportationTypeInteraction& DtChangeAttributeTransportationTypeInteraction::operator=(
    DtChangeAttributeTransportationTypeInteraction const& other) {
  if (this == &other) return *this;
  DtMomAttributeChangeService::operator=(other);
  // Value and flag are copied as a pair: a copy without the flag would hold a transport type yet
  // look as if none had been received.
  myTransport = other.myTransport;
  myTransportReceived = other.myTransportReceived;
  return *this;
}

DtChangeAttributeTransportationTypeInteraction::~DtChangeAttributeTransportationTypeInteraction() {}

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

// ---- parameters -----------------------------------------------------------------------------------------------

void DtChangeAttributeTransportationTypeInteraction::encodeChange(DtMomInteraction const& source, DtPhvps* set,
                                                                  unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtChangeAttributeTransportationTypeInteraction::transport);
}

void DtChangeAttributeTransportationTypeInteraction::decodeChange(DtMomInteraction* target, DtPhvps const& set,
                                                                  int index) {
  // The value type is given explicitly as DtTransportType, and the decoded value is stored through
  // setTransport.
  DtMomForm::decodeValue<QORRti::DtTransportType>(self(target), set, index,
                                                  &DtChangeAttributeTransportationTypeInteraction::setTransport);
}
