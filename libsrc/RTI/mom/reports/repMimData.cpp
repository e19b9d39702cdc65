#include "repMimData.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

namespace {

using Report = DtReportMimDataInteraction;

}  // namespace

char const* const Report::theInteractionName = "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportMIMdata";

Report::DtReportMimDataInteraction() : DtMomInteraction(theInteractionName, 1) { setInteractionType(3); }

Report::DtReportMimDataInteraction(Report const& other) : DtReportMimDataInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myMimData = other.myMimData;
  mimDataPresent = other.mimDataPresent;
  return *this;
}

Report::~DtReportMimDataInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(), {{myMimDataParameter, &Report::encodeMimData}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set, {{myMimDataParameter, &Report::decodeMimData}});
  return mimDataPresent;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeMimData(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->mimData()));
}

void Report::decodeMimData(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  to->mimDataPresent = DtMomNetParameter(set, index, false).getValue(to->myMimData);
}
