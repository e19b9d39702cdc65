#include "repFedLost.h"

#include <QOR/qzutil/qzExceptions.h>

#include <utility>

#include "momInterForm.h"

namespace {

using Report = DtReportFederateLostInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportFederateLost";

Report::DtReportFederateLostInteraction(std::unique_ptr<rti1516e::LogicalTime> timeStamp)
    : DtMomInteraction(theInteractionName, 4), myTimeStamp(std::move(timeStamp)) {
  if (!myTimeStamp) throw QORRti::DtException("A federate-lost report needs a time object");
  setInteractionType(3);
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myFederateName = other.myFederateName;
  *myTimeStamp = *other.myTimeStamp;
  myFaultDescription = other.myFaultDescription;
  return *this;
}

Report::~DtReportFederateLostInteraction() {}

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
  encodeFederateName(*this, set, DtMomForm::parameter(*this, myFederateNameParameter));
  encodeTimeStamp(*this, set, DtMomForm::parameter(*this, myTimeStampParameter));
  encodeFaultDescription(*this, set, DtMomForm::parameter(*this, myFaultDescriptionParameter));
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myFederateNameParameter)) {
      decodeFederateName(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myTimeStampParameter)) {
      decodeTimeStamp(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myFaultDescriptionParameter)) {
      decodeFaultDescription(this, set, index);
    }
  }
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeFederateName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->federateName()));
}

void Report::encodeTimeStamp(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->timeStamp()));
}

void Report::encodeFaultDescription(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->faultDescription()));
}

void Report::decodeFederateName(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  std::wstring value;
  DtMomNetParameter(set, index, false).getValue(value);
  to->setFederateName(value);
}

void Report::decodeTimeStamp(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A time of another type or length leaves the held time as it was.
  if (DtMomNetParameter(set, index, false).getValue(*to->myTimeStamp)) to->setTimeStamp(*to->myTimeStamp);
}

void Report::decodeFaultDescription(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  std::wstring value;
  DtMomNetParameter(set, index, false).getValue(value);
  to->setFaultDescription(value);
}
