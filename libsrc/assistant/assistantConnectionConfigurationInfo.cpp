#include <QOR/assistant/assistantConnectionConfigurationInfo.h>

bool DtRtiConnectionConfigurationInfo::operator<(DtRtiConnectionConfigurationInfo const& other) const {
  if (ridConfigurationName() != other.ridConfigurationName())
    return ridConfigurationName() < other.ridConfigurationName();
  if (ridIsPreconfigured() != other.ridIsPreconfigured()) return !ridIsPreconfigured();
  return !forceFullCompliance() && other.forceFullCompliance();
}

bool DtRtiConnectionConfigurationInfo::operator!=(DtRtiConnectionConfigurationInfo const& other) const {
  return ridConfigurationName() != other.ridConfigurationName() ||
         ridIsPreconfigured() != other.ridIsPreconfigured() || forceFullCompliance() != other.forceFullCompliance();
}

DtRtiConnectionConfigurationInfo& DtRtiConnectionConfigurationInfo::operator=(
    DtRtiConnectionConfigurationInfo const& other) {
  setForceFullCompliance(other.forceFullCompliance());
  setRidConfigurationName(other.ridConfigurationName());
  setRidIsPreconfigured(other.ridIsPreconfigured());
  return *this;
}

QORRti::DtString DtRtiConnectionConfigurationInfo::constructConfigName() const {
  QORRti::DtString name;
  if (ridConfigurationName().length() > 0) name = QORRti::DtString("RID Configuration: ") + ridConfigurationName() + " - ";
  return name + (forceFullCompliance() ? "Fully compliant" : "Non fully compliant");
}
