/*
 * Keeps the parameter set an interaction object owns and moves the federate handle in and out of
 * such sets. A derived phvps() can start from emptiedPhvps() and add values through the encode
 * methods, while setFromPhvps() hands received values to the decode methods. A copy gets a fresh
 * set over its own map, so two objects never share parameter storage.
 */
#include "mInteraction.h"

#include "fomClassMgr.h"
#include "momNetParam.h"

DtMomInteraction::DtMomInteraction(char const* name, int parameterCount)
    : myName(name),
      myParameterCount(parameterCount),
      parameterMap(std::make_unique<DtPhvps::Map>()),
      myPhvps(std::make_unique<DtPhvps>(parameterMap.get())) {}

DtMomInteraction::DtMomInteraction(DtMomInteraction const& other)
    : myName(other.myName),
      myFederateHandle(other.myFederateHandle),
      myParameterCount(other.myParameterCount),
      parameterMap(std::make_unique<DtPhvps::Map>()),
      myPhvps(std::make_unique<DtPhvps>(parameterMap.get())),
      myHandleMapper(other.myHandleMapper) {}

// The parameter count and the interaction type belong to the concrete class and stay.
DtMomInteraction& DtMomInteraction::operator=(DtMomInteraction const& other) {
  if (this == &other) return *this;
  myName = other.myName;
  myFederateHandle = other.myFederateHandle;
  myHandleMapper = other.myHandleMapper;
  // The set goes first because it views the map about to be cleared. A pointer that phvps()
  // returned before the assignment is dead from here on.
  myPhvps.reset();
  parameterMap->clear();
  myPhvps = std::make_unique<DtPhvps>(parameterMap.get());
  return *this;
}

DtMomInteraction::~DtMomInteraction() {
  myPhvps.reset();
  parameterMap.reset();
}

unsigned long DtMomInteraction::handle() const {
  if (!myHandleMapper) return 0;
  return myHandleMapper->interactionHandle(myName, true);
}

DtPhvps* DtMomInteraction::emptiedPhvps() {
  myPhvps->empty();
  return myPhvps.get();
}

void DtMomInteraction::encodeFederateHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (!set) return;
  DtMomNetHandleParameter const value(source.federateHandle());
  set->add(parameter, value.bytes(), static_cast<unsigned int>(value.length()));
}

void DtMomInteraction::decodeFederateHandle(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (!target) return;
  unsigned long handle = 0;
  // A value that fails to decode replaces any earlier handle with 0, so a derived setFromPhvps()
  // can test for 0 to find the federate missing.
  if (!DtMomNetHandleParameter(set, index, false).getValue(handle)) handle = 0;
  target->setFederateHandle(handle);
}
