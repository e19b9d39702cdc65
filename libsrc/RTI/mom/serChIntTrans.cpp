#include "serChIntTrans.h"

#include "momInterForm.h"

namespace {

DtChangeInteractionTransportationTypeInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtChangeInteractionTransportationTypeInteraction const*>(&interaction);
}
DtChangeInteractionTransportationTypeInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtChangeInteractionTransportationTypeInteraction*>(interaction);
}

}  // namespace

#if defined(QOR_LRC_1516)
char const* const DtChangeInteractionTransportationTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAchangeInteractionTransportationType";
#else
char const* const DtChangeInteractionTransportationTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLArequestInteractionTransportationTypeChange";
#endif

DtChangeInteractionTransportationTypeInteraction::DtChangeInteractionTransportationTypeInteraction()
    : DtMomInteraction(theInteractionName, 3) {
  setInteractionType(4);
}

DtChangeInteractionTransportationTypeInteraction::DtChangeInteractionTransportationTypeInteraction(
    DtChangeInteractionTransportationTypeInteraction const& other)
    : DtChangeInteractionTransportationTypeInteraction() {
  *this = other;
}

DtChangeInteractionTransportationTypeInteraction& DtChangeInteractionTransportationTypeInteraction::operator=(
    DtChangeInteractionTransportationTypeInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionHandle = other.myInteractionHandle;
  myTransport = other.myTransport;
  myInteractionHandleReceived = other.myInteractionHandleReceived;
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

DtPhvps* DtChangeInteractionTransportationTypeInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInteractionHandle(*this, set, DtMomForm::parameter(*this, myInteractionHandleName));
  encodeTransportType(*this, set, DtMomForm::parameter(*this, myTransportName));
  return set;
}

bool DtChangeInteractionTransportationTypeInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myInteractionHandleName)) {
      decodeInteractionHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myTransportName)) {
      decodeTransportType(this, set, index);
    }
  }
  return federateHandle() != 0 && myInteractionHandleReceived && myTransportReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtChangeInteractionTransportationTypeInteraction::encodeInteractionHandle(DtMomInteraction const& source,
                                                                               DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter,
                          &DtChangeInteractionTransportationTypeInteraction::interactionHandle);
}

void DtChangeInteractionTransportationTypeInteraction::decodeInteractionHandle(DtMomInteraction* target,
                                                                               DtPhvps const& set, int index) {
  DtMomForm::decodeHandle(self(target), set, index,
                          &DtChangeInteractionTransportationTypeInteraction::setInteractionHandle);
}

void DtChangeInteractionTransportationTypeInteraction::encodeTransportType(DtMomInteraction const& source, DtPhvps* set,
                                                                           unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtChangeInteractionTransportationTypeInteraction::transport);
}

void DtChangeInteractionTransportationTypeInteraction::decodeTransportType(DtMomInteraction* target, DtPhvps const& set,
                                                                           int index) {
  DtMomForm::decodeValue<QORRti::DtTransportType>(self(target), set, index,
                                                  &DtChangeInteractionTransportationTypeInteraction::setTransport);
}
