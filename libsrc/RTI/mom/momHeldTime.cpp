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
  myValue = std::make_unique<DtMomNetParameter>(set, index, true);
#if defined(QOR_LRC_13)
  // An HLA 1.3 time is its printable text: present is received; the time library decides when it is read.
  myReceived = myValue->netRep() != nullptr;
  if (!myReceived) myValue.reset();
#else
  // Held as it came, whatever the bytes: whether they are a time of the federation's type shows only when the
  // caller decodes them.
  myReceived = true;
#endif
}
