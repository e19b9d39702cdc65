#include <QOR/assistant/assistantConnectionConfigurationInfo.h>

DtRtiConnectionConfigurationInfo::~DtRtiConnectionConfigurationInfo() {}

bool DtRtiConnectionConfigurationInfo::operator<(DtRtiConnectionConfigurationInfo const& o) const {
  if (ridConfigurationName() != o.ridConfigurationName()) return ridConfigurationName() < o.ridConfigurationName();
  if (ridIsPreconfigured() != o.ridIsPreconfigured()) return !ridIsPreconfigured();
  return !forceFullCompliance() && o.forceFullCompliance();
}

bool DtRtiConnectionConfigurationInfo::operator!=(DtRtiConnectionConfigurationInfo const& o) const {
  return ridConfigurationName() != o.ridConfigurationName() || ridIsPreconfigured() != o.ridIsPreconfigured() ||
         forceFullCompliance() != o.forceFullCompliance();
}

DtRtiConnectionConfigurationInfo& DtRtiConnectionConfigurationInfo::operator=(
    DtRtiConnectionConfigurationInfo const& o) {
  setForceFullCompliance(o.forceFullCompliance());
  setRidConfigurationName(o.ridConfigurationName());
  setRidIsPreconfigured(o.ridIsPreconfigured());
  return *this;
}

QORRti::DtString DtRtiConnectionConfigurationInfo::constructConfigName() const {
  QORRti::DtString name("");
  if (!ridConfigurationName().isEmpty()) name += QORRti::DtString("RID Configuration: ") + ridConfigurationName() + " - ";
  name += forceFullCompliance() ? "Fully compliant" : "Non fully compliant";
  return name;
}

QORRti::DtString DtRtiConnectionConfigurationInfo::constructConfigDescription() const {
  QORRti::DtString d(forceFullCompliance() ? "Fully compliant" : "Non fully compliant");
  if (!ridConfigurationName().isEmpty()) d += " RID";
  d += " configuration";
  return d;
}
