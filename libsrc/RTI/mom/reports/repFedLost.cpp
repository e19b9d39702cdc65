#include "repFedLost.h"

#include <QOR/qzutil/qzExceptions.h>

#include <utility>

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

namespace {

using Report = DtReportFederateLostInteraction;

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

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {myFederateNameParameter, &Report::encodeFederateName},
                                   {myTimeStampParameter, &Report::encodeTimeStamp},
                                   {myFaultDescriptionParameter, &Report::encodeFaultDescription}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {myFederateNameParameter, &Report::decodeFederateName},
                                   {myTimeStampParameter, &Report::decodeTimeStamp},
                                   {myFaultDescriptionParameter, &Report::decodeFaultDescription}});
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeFederateName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->federateName()));
}

void Report::encodeTimeStamp(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->timeStamp()));
}

void Report::encodeFaultDescription(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->faultDescription()));
}

void Report::decodeFederateName(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeOrStart<std::wstring>(DtMomForm::self<Report>(target), set, index, &Report::setFederateName);
}

void Report::decodeTimeStamp(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  // A time of another type or length leaves the held time as it was.
  if (DtMomNetParameter(set, index, false).getValue(*to->myTimeStamp)) to->setTimeStamp(*to->myTimeStamp);
}

void Report::decodeFaultDescription(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeOrStart<std::wstring>(DtMomForm::self<Report>(target), set, index, &Report::setFaultDescription);
}
