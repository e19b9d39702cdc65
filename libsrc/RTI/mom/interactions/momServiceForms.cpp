#include "momServiceForms.h"

#include "momInterForm.h"

// ---- success indicator ----------------------------------------------------------------------------------------

using Success = DtMomSuccessIndicatorService;

Success::DtMomSuccessIndicatorService(char const* name) : DtMomInteraction(name, 2) { setInteractionType(4); }

Success& Success::operator=(Success const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  mySuccessIndicator = other.mySuccessIndicator;
  mySuccessIndicatorReceived = other.mySuccessIndicatorReceived;
  return *this;
}

DtPhvps* Success::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  DtMomForm::encode(*this, set,
                    {{federateParameterName(), &Success::encodeFederateHandle},
                     {mySuccessIndicatorName, &Success::encodeSuccessIndicator}});
  return set;
}

bool Success::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomForm::decode(*this, set,
                    {{federateParameterName(), &Success::decodeFederateHandle},
                     {mySuccessIndicatorName, &Success::decodeSuccessIndicator}});
  return federateHandle() != 0 && mySuccessIndicatorReceived;
}

void Success::encodeSuccessIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<Success>(source), set, parameter, &Success::successIndicator);
}

void Success::decodeSuccessIndicator(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeValue<unsigned long>(DtMomForm::self<Success>(target), set, index, &Success::setSuccessIndicator);
}

// ---- order and transportation changes ------------------------------------------------------------------------

template <class Body>
DtPhvps* DtMomChangeOf<Body>::phvps() {
  DtPhvps* set = Body::phvps();
  if (this->handleMapper()) DtMomForm::encode(*this, set, {{myChangeName, &DtMomChangeOf::encodeChange}});
  return set;
}

template <class Body>
bool DtMomChangeOf<Body>::setFromPhvps(DtPhvps const& set) {
  bool const body = Body::setFromPhvps(set);
  if (!this->handleMapper()) return false;
  DtMomForm::decode(*this, set, {{myChangeName, &DtMomChangeOf::decodeChange}});
  return body && changeReceived();
}

template <class Body>
DtMomOrderChange<Body>& DtMomOrderChange<Body>::operator=(DtMomOrderChange const& other) {
  if (this == &other) return *this;
  DtMomChangeOf<Body>::operator=(other);
  myOrder = other.myOrder;
  myOrderReceived = other.myOrderReceived;
  return *this;
}

template <class Body>
void DtMomOrderChange<Body>::encodeOrderType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtMomOrderChange>(source), set, parameter, &DtMomOrderChange::order);
}

template <class Body>
void DtMomOrderChange<Body>::decodeOrderType(DtMomInteraction* target, DtPhvps const& set, int index) {
  // The word is taken as it came; the performer refuses an order that is neither receive nor time stamp.
  DtMomForm::decodeValue<QORRti::DtOrderType>(DtMomForm::self<DtMomOrderChange>(target), set, index,
                                              &DtMomOrderChange::setOrder);
}

template <class Body>
DtMomTransportChange<Body>& DtMomTransportChange<Body>::operator=(DtMomTransportChange const& other) {
  if (this == &other) return *this;
  DtMomChangeOf<Body>::operator=(other);
  myTransport = other.myTransport;
  myTransportReceived = other.myTransportReceived;
  return *this;
}

template <class Body>
void DtMomTransportChange<Body>::encodeTransportType(DtMomInteraction const& source, DtPhvps* set,
                                                     unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtMomTransportChange>(source), set, parameter,
                         &DtMomTransportChange::transport);
}

template <class Body>
void DtMomTransportChange<Body>::decodeTransportType(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeValue<QORRti::DtTransportType>(DtMomForm::self<DtMomTransportChange>(target), set, index,
                                                  &DtMomTransportChange::setTransport);
}

template class DtMomChangeOf<DtMomInstanceAttributesService>;
template class DtMomChangeOf<DtMomInteractionClassService>;
template class DtMomOrderChange<DtMomInstanceAttributesService>;
template class DtMomOrderChange<DtMomInteractionClassService>;
template class DtMomTransportChange<DtMomInstanceAttributesService>;
template class DtMomTransportChange<DtMomInteractionClassService>;
