#include "serFlushQueue.h"

#include <RTI/LogicalTime.h>

#include "momInterForm.h"

namespace {

DtFlushQueueRequestInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtFlushQueueRequestInteraction const*>(&interaction);
}
DtFlushQueueRequestInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtFlushQueueRequestInteraction*>(interaction);
}

}  // namespace

char const* const DtFlushQueueRequestInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAflushQueueRequest";

DtFlushQueueRequestInteraction::DtFlushQueueRequestInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtFlushQueueRequestInteraction::DtFlushQueueRequestInteraction(DtFlushQueueRequestInteraction const& other)
    : DtFlushQueueRequestInteraction() {
  *this = other;
}

DtFlushQueueRequestInteraction& DtFlushQueueRequestInteraction::operator=(DtFlushQueueRequestInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myHeldTime = other.myHeldTime;
  return *this;
}

DtFlushQueueRequestInteraction::~DtFlushQueueRequestInteraction() {}

DtMomInteraction* DtFlushQueueRequestInteraction::create() { return new DtFlushQueueRequestInteraction(); }

void DtFlushQueueRequestInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtFlushQueueRequestInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtFlushQueueRequestInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeFedtime(*this, set, DtMomForm::parameter(*this, myTimeName));
  return set;
}

bool DtFlushQueueRequestInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myTimeName)) {
      decodeFedtime(this, set, index);
    }
  }
  return federateHandle() != 0 && myHeldTime.received();
}

bool DtFlushQueueRequestInteraction::getFedtime(QORApi::LogicalTime& value) const { return myHeldTime.get(value); }

void DtFlushQueueRequestInteraction::setFedtime(QORApi::LogicalTime const& value) { myHeldTime.set(value); }

// ---- parameters -----------------------------------------------------------------------------------------------

void DtFlushQueueRequestInteraction::encodeFedtime(DtMomInteraction const& source, DtPhvps* set,
                                                   unsigned long parameter) {
  DtFlushQueueRequestInteraction const* from = self(source);
  if (from) from->myHeldTime.encode(set, parameter);
}

void DtFlushQueueRequestInteraction::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtFlushQueueRequestInteraction* to = self(target);
  if (to) to->myHeldTime.decode(set, index);
}
