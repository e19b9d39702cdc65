#include "repObjPub.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

using Report = DtReportObjectPublicationInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassPublication";

Report::DtReportObjectPublicationInteraction() : DtMomObjectClassReport(theInteractionName, 4) {}

Report::DtReportObjectPublicationInteraction(Report const& other) : DtReportObjectPublicationInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  DtMomObjectClassReport::operator=(other);
  return *this;
}

Report::~DtReportObjectPublicationInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeClass(set);
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i))
    decodeClass(set.getHandle(i), set, static_cast<int>(i));
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}
