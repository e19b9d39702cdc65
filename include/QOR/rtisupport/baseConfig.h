#pragma once

// The base of the preference files: an XML file of named string parameters with a file-format version,
// written back only when something changed. Derived configurations add typed access and their defaults.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/wix/envReaderWriter.h>

#include <memory>
#include <ostream>

class DtBaseConfig {
 public:
  static char const* const theCurrentVersion;

  // Reads the file when it exists and is not empty; the reader's exceptions leave the constructor.
  explicit DtBaseConfig(QORRti::DtFilename const& fileName);
  DtBaseConfig(DtBaseConfig const&) = delete;
  DtBaseConfig& operator=(DtBaseConfig const&) = delete;
  virtual ~DtBaseConfig();

  // Writes only when marked; the mark is cleared whatever the outcome.
  virtual void writeToFile();
  // Creates the directory when missing, then writes.
  virtual void writeToFile(QORRti::DtFilename const& fileName);
  virtual bool getFileVersion(QORRti::DtString& version) const;
  virtual bool isFileVersionOld() const;
  virtual void needsUpdate();
  virtual void print(std::ostream& out) const;
  virtual void setDefaultConfig() = 0;

  // The parameter's "val" attribute, created (with the comment before a new parameter) when missing.
  QORRti::DtEnvValueSP setParam(QORRti::DtString const& name, QORRti::DtString const& value,
                                QORRti::DtString const& comment);
  // Null when the configuration element, the parameter or its value is missing.
  QORRti::DtEnvValueSP getParam(QORRti::DtString const& name);

  bool isMarkedForUpdate() const { return myNeedsUpdate; }
  QORRti::DtFilename const& fileName() const { return myFileName; }

 protected:
  bool myNeedsUpdate = false;

 private:
  QORRti::DtEnvironment myEnvironment;
  std::unique_ptr<QORRti::DtEnvXMLWriter> myWriter;
  QORRti::DtFilename myFileName;
  QORRti::DtString myFileVersion;
  bool myLoaded = false;
};
