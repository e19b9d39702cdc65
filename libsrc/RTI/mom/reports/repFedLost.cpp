#include "repFedLost.h"

#include <QOR/qzutil/qzExceptions.h>

#include <utility>

#include "momInterForm.h"
#include "repForm.h"

namespace {

using Report = DtReportFederateLostInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportFederateLost";

Report::DtReportFederateLostInteraction(std::unique_ptr<QORApi::LogicalTime> timeStamp)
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
  DtMomReportForm::encode(*this, set,
                          {{federateParameterName(), &Report::encodeFederateHandle},
                           {myFederateNameParameter, &Report::encodeFederateName},
                           {myTimeStampParameter, &Report::encodeTimeStamp},
                           {myFaultDescriptionParameter, &Report::encodeFaultDescription}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {myFederateNameParameter, &Report::decodeFederateName},
                           {myTimeStampParameter, &Report::decodeTimeStamp},
                           {myFaultDescriptionParameter, &Report::decodeFaultDescription}});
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
