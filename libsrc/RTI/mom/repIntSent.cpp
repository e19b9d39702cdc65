#include "repIntSent.h"

#include "momInterForm.h"
#include "repForm.h"

namespace {

using Report = DtReportInteractionsSentInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionsSent";

Report::DtReportInteractionsSentInteraction() : DtMomInteraction(theInteractionName, 3) { setInteractionType(3); }

Report::DtReportInteractionsSentInteraction(Report const& other) : DtReportInteractionsSentInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionCounts = other.myInteractionCounts;
  myTransportationType = other.myTransportationType;
  return *this;
}

Report::~DtReportInteractionsSentInteraction() {}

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
                           {myInteractionCountsParameter, &Report::encodeInteractionCounts},
                           {myTransportationTypeParameter, &Report::encodeTransportationType}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {myInteractionCountsParameter, &Report::decodeInteractionCounts},
                           {myTransportationTypeParameter, &Report::decodeTransportationType}});
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeInteractionCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->interactionCounts()));
}

void Report::encodeTransportationType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->transportationType()));
}

void Report::decodeInteractionCounts(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->interactionCounts());
}

void Report::decodeTransportationType(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  QORRti::DtTransportType value = QORRti::DtBestEffort;
  DtMomNetParameter(set, index, false).getValue(value);
  to->setTransportationType(value);
}
