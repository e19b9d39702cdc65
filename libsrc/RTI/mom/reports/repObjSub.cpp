/*
 * Fills in the object class subscription report: its class name, how it is copied, and how its
 * fields become parameter values and come back. phvps() writes the class part through the base
 * first and then adds the active flag and, where the build has one, the update rate.
 * setFromPhvps() walks a received set and sends its values to the decoders by parameter handle.
 * Both need the handle mapper, since handles are looked up by name.
 */
#include "repObjSub.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

namespace {

using Report = DtReportObjectSubscriptionInteraction;

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassSubscription";

// The 1516-2000 and HLA 1.3 reports have no update rate.
#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
constexpr int theParameterCount = 5;
#else
// One more than above, for the update rate that phvps() adds in this build.
constexpr int theParameterCount = 6;
#endif

Report::DtReportObjectSubscriptionInteraction() : DtMomObjectClassReport(theInteractionName, theParameterCount) {}

Report::DtReportObjectSubscriptionInteraction(Report const& other) : DtReportObjectSubscriptionInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  // The parameter name fields are not copied below, because they hold the same literals in every
  // instance.
  if (this == &other) return *this;
  DtMomObjectClassReport::operator=(other);
  myActive = other.myActive;
  myMaxUpdateRate = other.myMaxUpdateRate;
  return *this;
}

Report::~DtReportObjectSubscriptionInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  // When the class part cannot be written, the set goes back without the active flag and the
  // update rate.
  if (!encodeClass(set)) return set;
  encodeActive(*this, set, DtMomForm::parameter(*this, myActiveParameter));
#if !defined(QOR_LRC_1516) && !defined(QOR_LRC_13)
  encodeMaxUpdateRate(*this, set, DtMomForm::parameter(*this, myMaxUpdateRateParameter));
#endif
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // Called for every value without a test here; the handle goes along so that the base can tell
    // which values are its own.
    decodeClass(parameter, set, index);
    if (parameter == DtMomForm::parameter(*this, myActiveParameter)) {
      decodeActive(this, set, index);
    }
#if !defined(QOR_LRC_1516) && !defined(QOR_LRC_13)
    if (parameter == DtMomForm::parameter(*this, myMaxUpdateRateParameter)) {
      decodeMaxUpdateRate(this, set, index);
    }
#endif
  }
  // The decoders have already run by now, so false does not mean the fields are unchanged. With a
  // count of 6, a set of 5 gives false even if all 5 were decoded.
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeActive(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->active()));
}

void Report::decodeActive(DtMomInteraction* target, DtPhvps const& set, int index) {
  // The setter is passed instead of the field; being virtual, an override in a derived class is
  // the one called.
  DtMomForm::decodeOrStart<bool>(DtMomForm::self<Report>(target), set, index, &Report::setActive);
}

void Report::encodeMaxUpdateRate(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->maxUpdateRate()));
}

void Report::decodeMaxUpdateRate(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeOrStart<std::wstring>(DtMomForm::self<Report>(target), set, index, &Report::setMaxUpdateRate);
}
