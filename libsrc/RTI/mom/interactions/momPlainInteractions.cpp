#include "momPlainInteractions.h"

#include "momInterForm.h"

DtMomPlainInteraction::DtMomPlainInteraction(char const* name, int interactionType) : DtMomInteraction(name, 1) {
  setInteractionType(interactionType);
}

DtPhvps* DtMomPlainInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtMomPlainInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    if (set.getHandle(i) == DtMomForm::parameter(*this, federateParameterName()))
      decodeFederateHandle(this, set, static_cast<int>(i));
  }
  return federateHandle() != 0;
}

#define DT_MOM_PLAIN_DEFINE(Class, name, type)                                                    \
  char const* const Class::theInteractionName = "HLAinteractionRoot.HLAmanager." name;            \
  Class::Class() : DtMomPlainInteraction(theInteractionName, type) {}                             \
  Class::Class(Class const& other) : Class() { *this = other; }                                   \
  Class& Class::operator=(Class const& other) {                                                   \
    if (this != &other) DtMomInteraction::operator=(other);                                       \
    return *this;                                                                                 \
  }                                                                                               \
  Class::~Class() {}                                                                              \
  DtMomInteraction* Class::create() { return new Class(); }                                       \
  void Class::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {                   \
    DtMomForm::addCallback(manager, func, usr);                                                   \
  }                                                                                               \
  void Class::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {                \
    DtMomForm::removeCallback(manager, func, usr);                                                \
  }
DT_MOM_PLAIN_INTERACTIONS(DT_MOM_PLAIN_DEFINE)
#undef DT_MOM_PLAIN_DEFINE
