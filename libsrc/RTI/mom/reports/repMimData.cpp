#include "repMimData.h"

#include "momInterForm.h"
#include "repForm.h"

namespace {

using Report = DtReportMimDataInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName = "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportMIMdata";

Report::DtReportMimDataInteraction() : DtMomInteraction(theInteractionName, 1) { setInteractionType(3); }

Report::DtReportMimDataInteraction(Report const& other) : DtReportMimDataInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myMimData = other.myMimData;
  myMimDataPresent = other.myMimDataPresent;
  return *this;
}

Report::~DtReportMimDataInteraction() {}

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
  DtMomReportForm::encode(*this, set, {{myMimDataParameter, &Report::encodeMimData}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set, {{myMimDataParameter, &Report::decodeMimData}});
  return myMimDataPresent;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeMimData(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->mimData()));
}

void Report::decodeMimData(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  to->myMimDataPresent = DtMomNetParameter(set, index, false).getValue(to->myMimData);
}
