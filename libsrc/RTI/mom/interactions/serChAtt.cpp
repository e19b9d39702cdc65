/*
 * Builds the shared bodies of service interactions that name an object instance, and of those that
 * add an attribute list to it. The second extends the first: its phvps() and setFromPhvps() run
 * the instance part and then handle their own parameter. Tables pair each parameter name with the
 * member that encodes or decodes it. Received flags, raised by the setters or the list decoder,
 * record which values arrived and decide the result of decoding.
 */
#include "serChAtt.h"

#include "momInterForm.h"

// ---- the object instance --------------------------------------------------------------------------------------

using Instance = DtMomObjectInstanceService;

Instance::DtMomObjectInstanceService(char const* name, int parameterCount) : DtMomInteraction(name, parameterCount) {
  setInteractionType(4);
}

// The parameter name is not assigned, since each object is initialised with the same literal. The
// received flag travels with the value, so a copy still knows whether its handle was set.
Instance& Instance::operator=(Instance const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInstance = other.myInstance;
  myInstanceReceived = other.myInstanceReceived;
  return *this;
}

DtPhvps* Instance::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  DtMomForm::encode(
      *this, set,
      {{federateParameterName(), &Instance::encodeFederateHandle}, {myInstanceName, &Instance::encodeInstance}});
  return set;
}

bool Instance::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomForm::decode(
      *this, set,
      {{federateParameterName(), &Instance::decodeFederateHandle}, {myInstanceName, &Instance::decodeInstance}});
  // The instance is judged by its flag and not by its value: federate 3 with instance 0 is
  // accepted, federate 3 without an instance is not.
  return federateHandle() != 0 && myInstanceReceived;
}

void Instance::encodeInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeHandle(DtMomForm::self<Instance>(source), set, parameter, &Instance::instance);
}

void Instance::decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index) {
#if defined(QOR_LRC_13)
  // The temporary parameter lives until the end of this statement, so its text can be used during
  // the call.
  if (target) target->setObjectInstanceText(DtMomNetParameter(set, index, false).text());
#endif
  DtMomForm::decodeHandle(DtMomForm::self<Instance>(target), set, index, &Instance::setInstance);
}

// ---- and an attribute list ------------------------------------------------------------------------------------

using Attributes = DtMomInstanceAttributesService;

Attributes::DtMomInstanceAttributesService(char const* name, int parameterCount)
    : DtMomObjectInstanceService(name, parameterCount) {}

Attributes& Attributes::operator=(Attributes const& other) {
  if (this == &other) return *this;
  DtMomObjectInstanceService::operator=(other);
  myAttributeList = other.myAttributeList;
  myAttributeListReceived = other.myAttributeListReceived;
  return *this;
}

// The instance's pairs, then the list's.
DtPhvps* Attributes::phvps() {
  // The base must run first, because it empties the set; done later, it would drop the list's
  // pair.
  DtPhvps* set = DtMomObjectInstanceService::phvps();
  if (handleMapper()) DtMomForm::encode(*this, set, {{myAttributeListName, &Attributes::encodeAttributeList}});
  return set;
}

bool Attributes::setFromPhvps(DtPhvps const& set) {
  // The result is kept and not returned at once, so the attribute list is decoded even when the
  // federate or instance is missing.
  bool const instance = DtMomObjectInstanceService::setFromPhvps(set);
  if (!handleMapper()) return false;
  DtMomForm::decode(*this, set, {{myAttributeListName, &Attributes::decodeAttributeList}});
  return instance && myAttributeListReceived;
}

void Attributes::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeAttributeList(DtMomForm::self<Attributes>(source), set, parameter);
}

void Attributes::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeAttributeList(DtMomForm::self<Attributes>(target), set, index, &Attributes::myAttributeListReceived);
}
