#include "repObjInfo.h"

#include "momInterForm.h"

namespace {

using Report = DtReportObjectInformationInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstanceInformation";

Report::DtReportObjectInformationInteraction() : DtMomInteraction(theInteractionName, 5) { setInteractionType(3); }

Report::DtReportObjectInformationInteraction(Report const& other) : DtReportObjectInformationInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myKnownClass = other.myKnownClass;
  myRegisteredClass = other.myRegisteredClass;
  myOwnedAttributeList = other.myOwnedAttributeList;
  myObjectInstance = other.myObjectInstance;
  return *this;
}

Report::~DtReportObjectInformationInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

void Report::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void Report::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* Report::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeRegisteredClass(*this, set, DtMomForm::parameter(*this, myRegisteredClassParameter));
  encodeOwnedAttributeList(*this, set, DtMomForm::parameter(*this, myOwnedAttributeListParameter));
  encodeObjectInstance(*this, set, DtMomForm::parameter(*this, myObjectInstanceParameter));
  if (knownClass() != 0) encodeKnownClass(*this, set, DtMomForm::parameter(*this, myKnownClassParameter));
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myRegisteredClassParameter)) {
      decodeRegisteredClass(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myObjectInstanceParameter)) {
      decodeObjectInstance(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myKnownClassParameter)) {
      decodeKnownClass(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myOwnedAttributeListParameter)) {
      decodeOwnedAttributeList(this, set, index);
    }
  }
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeRegisteredClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source))
    DtMomForm::add(set, parameter, DtMomNetHandleParameter(from->registeredClass()));
}

void Report::encodeObjectInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source))
    DtMomForm::add(set, parameter, DtMomNetHandleParameter(from->objectInstance()));
}

void Report::encodeKnownClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetHandleParameter(from->knownClass()));
}

void Report::encodeOwnedAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->ownedAttributeList()));
}

void Report::decodeRegisteredClass(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  unsigned long value = 0;
  DtMomNetHandleParameter(set, index, false).getValue(value);
  to->setRegisteredClass(value);
}

void Report::decodeObjectInstance(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  unsigned long value = 0;
  DtMomNetHandleParameter(set, index, false).getValue(value);
  to->setObjectInstance(value);
}

void Report::decodeKnownClass(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  unsigned long value = 0;
  DtMomNetHandleParameter(set, index, false).getValue(value);
  to->setKnownClass(value);
}

void Report::decodeOwnedAttributeList(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->ownedAttributeList());
}
