#pragma once

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

// The RID configuration of a connection. Identified by its RID configuration name and its two flags; the RID file
// path and RID text go along but take no part in ordering, equality or assignment.
class DtRtiConnectionConfigurationInfo {
 public:
  DtRtiConnectionConfigurationInfo() = default;
  explicit DtRtiConnectionConfigurationInfo(bool forceFullCompliance) : myForceFullCompliance(forceFullCompliance) {}
  DtRtiConnectionConfigurationInfo(DtRtiConnectionConfigurationInfo const& other) = default;
  virtual ~DtRtiConnectionConfigurationInfo() = default;

  virtual bool operator<(DtRtiConnectionConfigurationInfo const& other) const;
  virtual bool operator==(DtRtiConnectionConfigurationInfo const& other) const { return !(*this != other); }
  virtual bool operator!=(DtRtiConnectionConfigurationInfo const& other) const;
  // Only the identifying fields: the target keeps its RID file path and RID text.
  virtual DtRtiConnectionConfigurationInfo& operator=(DtRtiConnectionConfigurationInfo const& other);
  virtual QORRti::DtString defaultName() const { return constructConfigName(); }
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

 private:
  QORRti::DtFilename myRidFilePath;
  QORRti::DtString myRidLisp;
  QORRti::DtString myRidConfigurationName;
  bool myRidIsPreconfigured = false;
  bool myForceFullCompliance = false;
};
