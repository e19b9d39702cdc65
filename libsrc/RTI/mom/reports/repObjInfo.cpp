#include "repObjInfo.h"

#include "momInterForm.h"
#include "repForm.h"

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
  DtMomReportForm::encode(*this, set,
                          {{federateParameterName(), &Report::encodeFederateHandle},
                           {myRegisteredClassParameter, &Report::encodeRegisteredClass},
                           {myOwnedAttributeListParameter, &Report::encodeOwnedAttributeList},
                           {myObjectInstanceParameter, &Report::encodeObjectInstance}});
  if (knownClass() != 0) encodeKnownClass(*this, set, DtMomForm::parameter(*this, myKnownClassParameter));
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {myRegisteredClassParameter, &Report::decodeRegisteredClass},
                           {myObjectInstanceParameter, &Report::decodeObjectInstance},
                           {myKnownClassParameter, &Report::decodeKnownClass},
                           {myOwnedAttributeListParameter, &Report::decodeOwnedAttributeList}});
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeRegisteredClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source))
    DtMomForm::add(set, parameter, DtMomNetHandleParameter(from->registeredClass()));
}

void Report::encodeObjectInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
#if defined(QOR_LRC_13)
  // The HLA 1.3 report names the object instance by the name the request gave.
  if (Report const* from = self(source)) {
    DtMomNetParameter name;
    name.setText(from->objectInstanceText().data(), from->objectInstanceText().size());
    DtMomForm::add(set, parameter, name);
  }
  return;
#endif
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
