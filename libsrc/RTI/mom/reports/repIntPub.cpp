#include "repIntPub.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

namespace {

using Report = DtReportInteractionPublicationInteraction;

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionPublication";

Report::DtReportInteractionPublicationInteraction() : DtMomInteraction(theInteractionName, 2) { setInteractionType(3); }

Report::DtReportInteractionPublicationInteraction(Report const& other) : DtReportInteractionPublicationInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionClassList = other.myInteractionClassList;
  return *this;
}

Report::~DtReportInteractionPublicationInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInteractionClassList(set, DtMomForm::parameter(*this, myInteractionClassListParameter));
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myInteractionClassListParameter)) {
      decodeInteractionClassList(set, index);
    }
  }
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeInteractionClassList(DtPhvps* set, unsigned long parameter) {
  DtMomForm::add(set, parameter, DtMomNetParameter(myInteractionClassList));
}

void Report::decodeInteractionClassList(DtPhvps const& set, int index) {
  DtMomNetParameter(set, index, false).getValue(myInteractionClassList);
}
