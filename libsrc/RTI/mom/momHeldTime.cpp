#include "momHeldTime.h"

#include "momInterForm.h"

DtMomHeldTime& DtMomHeldTime::operator=(DtMomHeldTime const& other) {
  if (this == &other) return *this;
  myValue = other.myValue ? std::make_unique<DtMomNetParameter>(*other.myValue) : nullptr;
  myReceived = other.myReceived;
  return *this;
}

DtMomHeldTime::~DtMomHeldTime() {}

void DtMomHeldTime::encode(DtPhvps* set, unsigned long parameter) const {
  if (myValue) DtMomForm::add(set, parameter, *myValue);
}

void DtMomHeldTime::decode(DtPhvps const& set, int index) {
  auto value = std::make_unique<DtMomNetParameter>(set, index, true);
  myValue.reset();
#if defined(QOR_LRC_13)
  // An HLA 1.3 time is its printable text: present is received; the time library decides when it is read.
  myReceived = value->netRep() != nullptr;
#else
  // A time whose framing is damaged counts as absent: taken as received, the service would run with the time
  // last decoded (a stale or initial time), or a timed delete in receive order, neither of which was asked for.
  myReceived = DtMomForm::framedTime(*value);
#endif
  if (myReceived) myValue = std::move(value);
}
