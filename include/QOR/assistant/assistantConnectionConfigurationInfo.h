#pragma once

// The RTI settings that go with a connection: a RID file, its text, the name of a stored or preconfigured set, and
// whether full compliance is forced. Identity is the name and the two flags.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

class DtRtiConnectionConfigurationInfo {
 public:
  DtRtiConnectionConfigurationInfo() = default;
  explicit DtRtiConnectionConfigurationInfo(bool forceFullCompliance) : myForceFullCompliance(forceFullCompliance) {}
  DtRtiConnectionConfigurationInfo(DtRtiConnectionConfigurationInfo const& other) = default;
  virtual ~DtRtiConnectionConfigurationInfo();

  virtual bool operator<(DtRtiConnectionConfigurationInfo const& other) const;
  virtual bool operator==(DtRtiConnectionConfigurationInfo const& other) const { return !(*this != other); }
  virtual bool operator!=(DtRtiConnectionConfigurationInfo const& other) const;
  // Copies only the identifying fields; the target's RID file path and RID text stay.
  virtual DtRtiConnectionConfigurationInfo& operator=(DtRtiConnectionConfigurationInfo const& other);
  virtual QORRti::DtString defaultName() const { return constructConfigName(); }
  virtual QORRti::DtString description() const { return constructConfigDescription(); }
  virtual void setForceFullCompliance(bool on) { myForceFullCompliance = on; }
  virtual bool forceFullCompliance() const { return myForceFullCompliance; }
  virtual void setRidConfigurationName(QORRti::DtString const& name) { myRidConfigurationName = name; }
  virtual QORRti::DtString ridConfigurationName() const { return myRidConfigurationName; }
  virtual void setRidIsPreconfigured(bool on) { myRidIsPreconfigured = on; }
  virtual bool ridIsPreconfigured() const { return myRidIsPreconfigured; }
  virtual void setRidFilePath(QORRti::DtFilename const& path) { myRidFilePath = path; }
  virtual QORRti::DtFilename ridFilePath() const { return myRidFilePath; }
  virtual void setRidLisp(QORRti::DtString const& text) { myRidLisp = text; }
  virtual QORRti::DtString ridLisp() const { return myRidLisp; }
  virtual bool isValid() const { return true; }
  virtual QORRti::DtString constructConfigName() const;
  virtual QORRti::DtString constructConfigDescription() const;

 private:
  QORRti::DtFilename myRidFilePath;
  QORRti::DtString myRidLisp;
  QORRti::DtString myRidConfigurationName;
  bool myRidIsPreconfigured = false;
  bool myForceFullCompliance = false;
};
