/*
 * Gives the transport tally report its concrete form for updates sent: the interaction name, the
 * list's parameter name and the tables that phvps() and setFromPhvps() pass to DtMomReportForm.
 * The counts live in the base class, and the steps here only check the type and call the base's
 * list helpers.
 */
#include "repUpdSent.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

using Report = DtReportUpdatesSentInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportUpdatesSent";

Report::DtReportUpdatesSentInteraction() : DtMomTransportTallyReport(theInteractionName, "HLAupdateCounts") {}

Report::DtReportUpdatesSentInteraction(Report const& other) : DtReportUpdatesSentInteraction() { *this = other; }

// No self-assignment test is needed here, as the base operator makes one and this class adds no
// data of its own.
Report& Report::operator=(Report const& other) {
  DtMomTransportTallyReport::operator=(other);
  return *this;
}

Report::~DtReportUpdatesSentInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

// The three entries match the count of 3 that the base constructor passes on; the names of the
// last two come from the base's protected accessors.
DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {talliesParameter(), &Report::encodeUpdateCounts},
                                   {transportationTypeParameter(), &Report::encodeTransportationType}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {talliesParameter(), &Report::decodeUpdateCounts},
                                   {transportationTypeParameter(), &Report::decodeTransportationType}});
}

void Report::encodeUpdateCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source)) encodeTallyList(from->updateCounts(), set, parameter);
}

// updateCounts() on a non-const report returns the base's list by reference, so the helper fills
// it in place.
void Report::decodeUpdateCounts(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* to = DtMomForm::self<Report>(target)) decodeTallyList(to->updateCounts(), set, index);
}

DT_MOM_CALLBACKS(Report)
