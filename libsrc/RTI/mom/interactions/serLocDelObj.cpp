#include "serLocDelObj.h"

#include "momInterForm.h"

namespace {

DtLocalDeleteObjectInstanceInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtLocalDeleteObjectInstanceInteraction const*>(&interaction);
}
DtLocalDeleteObjectInstanceInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtLocalDeleteObjectInstanceInteraction*>(interaction);
}

}  // namespace

char const* const DtLocalDeleteObjectInstanceInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAlocalDeleteObjectInstance";

DtLocalDeleteObjectInstanceInteraction::DtLocalDeleteObjectInstanceInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtLocalDeleteObjectInstanceInteraction::DtLocalDeleteObjectInstanceInteraction(
    DtLocalDeleteObjectInstanceInteraction const& other)
    : DtLocalDeleteObjectInstanceInteraction() {
  *this = other;
}

DtLocalDeleteObjectInstanceInteraction& DtLocalDeleteObjectInstanceInteraction::operator=(
    DtLocalDeleteObjectInstanceInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInstance = other.myInstance;
  myInstanceReceived = other.myInstanceReceived;
  return *this;
}

DtLocalDeleteObjectInstanceInteraction::~DtLocalDeleteObjectInstanceInteraction() {}

DtMomInteraction* DtLocalDeleteObjectInstanceInteraction::create() {
  return new DtLocalDeleteObjectInstanceInteraction();
}

void DtLocalDeleteObjectInstanceInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtLocalDeleteObjectInstanceInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtLocalDeleteObjectInstanceInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInstance(*this, set, DtMomForm::parameter(*this, myInstanceName));
  return set;
}

bool DtLocalDeleteObjectInstanceInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myInstanceName)) {
      decodeInstance(this, set, index);
    }
  }
  return federateHandle() != 0 && myInstanceReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtLocalDeleteObjectInstanceInteraction::encodeInstance(DtMomInteraction const& source, DtPhvps* set,
                                                            unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtLocalDeleteObjectInstanceInteraction::instance);
}

void DtLocalDeleteObjectInstanceInteraction::decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index) {
#if defined(QOR_LRC_13)
  if (target) target->setObjectInstanceText(DtMomNetParameter(set, index, false).text());
#endif
  DtMomForm::decodeHandle(self(target), set, index, &DtLocalDeleteObjectInstanceInteraction::setInstance);
}
