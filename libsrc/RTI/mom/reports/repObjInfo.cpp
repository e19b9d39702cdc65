#include "repObjInfo.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

namespace {

using Report = DtReportObjectInformationInteraction;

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

DT_MOM_CALLBACKS(Report)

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
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {myRegisteredClassParameter, &Report::decodeRegisteredClass},
                                   {myObjectInstanceParameter, &Report::decodeObjectInstance},
                                   {myKnownClassParameter, &Report::decodeKnownClass},
                                   {myOwnedAttributeListParameter, &Report::decodeOwnedAttributeList}});
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeRegisteredClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetHandleParameter(from->registeredClass()));
}

void Report::encodeObjectInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
#if defined(QOR_LRC_13)
  // The HLA 1.3 report names the object instance by the name the request gave.
  if (Report const* from = DtMomForm::self<Report>(source)) {
    DtMomNetParameter name;
    name.setText(from->objectInstanceText().data(), from->objectInstanceText().size());
    DtMomForm::add(set, parameter, name);
  }
  return;
#endif
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetHandleParameter(from->objectInstance()));
}

void Report::encodeKnownClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetHandleParameter(from->knownClass()));
}

void Report::encodeOwnedAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->ownedAttributeList()));
}

void Report::decodeRegisteredClass(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeHandleOrStart(DtMomForm::self<Report>(target), set, index, &Report::setRegisteredClass);
}

void Report::decodeObjectInstance(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeHandleOrStart(DtMomForm::self<Report>(target), set, index, &Report::setObjectInstance);
}

void Report::decodeKnownClass(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeHandleOrStart(DtMomForm::self<Report>(target), set, index, &Report::setKnownClass);
}

void Report::decodeOwnedAttributeList(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->ownedAttributeList());
}
