/*
 * Carries a change of an interaction class's transportation type as a MOM service interaction,
 * under a name that depends on the build. The base class is constructed with that name and with
 * HLAtransportation as the changed parameter. Added here are the transport value with its received
 * flag, and the pair encodeChange and decodeChange, which pass the value to and from a parameter
 * set through DtMomForm.
 */
#include "serChIntTrans.h"

#include "momInterForm.h"

namespace {

DtChangeInteractionTransportationTypeInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtChangeInteractionTransportationTypeInteraction const*>(&interaction);
}
// Null when the target is null or of another type, since dynamic_cast on a pointer reports a
// mismatch that way.
DtChangeInteractionTransportationTypeInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtChangeInteractionTransportationTypeInteraction*>(interaction);
}

}  // namespace

#if defined(QOR_LRC_1516)
// A build with QOR_LRC_1516 names the interaction a change, other builds a request for a change.
// The C++ type and the parameter name are the same in both.
char const* const DtChangeInteractionTransportationTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAchangeInteractionTransportationType";
#else
char const* const DtChangeInteractionTransportationTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLArequestInteractionTransportationTypeChange";
#endif

DtChangeInteractionTransportationTypeInteraction::DtChangeInteractionTransportationTypeInteraction()
    : DtMomInteractionChangeService(theInteractionName, "HLAtransportation") {}

DtChangeInteractionTransportationTypeInteraction::DtChangeInteractionTransportationTypeInteraction(
    DtChangeInteractionTransportationTypeInteraction const& other)
    : DtChangeInteractionTransportationTypeInteraction() {
  *this = other;
}

DtChangeInteractionTransportationTypeInteraction& DtChangeInteractionTransportationTypeInteraction::operator=(
    DtChangeInteractionTransportationTypeInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteractionChangeService::operator=(other);
  // The base operator cannot copy these two members, so they are copied by hand; a member added to
  // the class needs its own line here.
  myTransport = other.myTransport;
  myTransportReceived = other.myTransportReceived;
  return *this;
}

DtChangeInteractionTransportationTypeInteraction::~DtChangeInteractionTransportationTypeInteraction() {}

DtMomInteraction* DtChangeInteractionTransportationTypeInteraction::create() {
  return new DtChangeInteractionTransportationTypeInteraction();
}

void DtChangeInteractionTransportationTypeInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtChangeInteractionTransportationTypeInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func,
                                                                      void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtChangeInteractionTransportationTypeInteraction::encodeChange(DtMomInteraction const& source, DtPhvps* set,
                                                                    unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtChangeInteractionTransportationTypeInteraction::transport);
}

void DtChangeInteractionTransportationTypeInteraction::decodeChange(DtMomInteraction* target, DtPhvps const& set,
                                                                    int index) {
  // The template argument fixes the type the parameter is decoded as, before setTransport takes
  // it.
  DtMomForm::decodeValue<QORRti::DtTransportType>(self(target), set, index,
                                                  &DtChangeInteractionTransportationTypeInteraction::setTransport);
}
