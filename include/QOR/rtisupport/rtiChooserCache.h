#pragma once

// The per-user list of installed RTIs: directory, RID file, default flag and version of each, kept in an
// XML file and written back when it changed.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/wix/envReaderWriter.h>

#include <memory>
#include <ostream>
#include <set>

class DtRtiChooserCache {
 public:
  struct DtInstalledRTIInformation {
    DtInstalledRTIInformation() = default;
    DtInstalledRTIInformation(QORRti::DtString const& rtiPath, bool isDefault, QORRti::DtString const& ridPath,
                              QORRti::DtString const& version)
        : myRtiPath(rtiPath), myIsDefault(isDefault), myRidPath(ridPath), myVersion(version) {}
    // By RTI path, then RID path; the flag and the version take no part.
    bool operator<(DtInstalledRTIInformation const& other) const;

    QORRti::DtString myRtiPath;
    bool myIsDefault = false;
    QORRti::DtString myRidPath;
    QORRti::DtString myVersion;
  };

  static char const* const rtiPathString;
  static char const* const ridPathString;
  static char const* const defaultRidString;
  static char const* const versionString;

  // An empty name selects <home>/.qor/RTI//QOR_RTIDIRs.xml. The reader's exceptions leave the constructor.
  explicit DtRtiChooserCache(QORRti::DtFilename const& fileName);
  DtRtiChooserCache(DtRtiChooserCache const&) = delete;
  DtRtiChooserCache& operator=(DtRtiChooserCache const&) = delete;
  virtual ~DtRtiChooserCache();

  virtual void writeToFile();
  virtual void writeToFile(QORRti::DtFilename const& fileName);
  virtual void print(std::ostream& out) const;
  // Adds every entry whose directory and RID file still exist.
  virtual void getQOR_RTIDIRs(std::set<DtInstalledRTIInformation>& installed);
  // The first entry only, when it is complete and its paths exist.
  virtual bool getQOR_RTIDIR(DtInstalledRTIInformation& info);
  virtual void addQOR_RTIDIR(DtInstalledRTIInformation const& info);
  virtual void addQOR_RTIDIRs(std::set<DtInstalledRTIInformation> const& infos);
  virtual void clearQOR_RTIDIRs();
  virtual QORRti::DtString stringifyInfoContents(DtInstalledRTIInformation const& info) const;

  bool isMarkedForUpdate() const { return myNeedsUpdate; }
  QORRti::DtFilename const& fileName() const { return myFileName; }
  static QORRti::DtFilename defaultFileName();

 private:
  QORRti::DtEnvironment myEnvironment;
  std::unique_ptr<QORRti::DtEnvXMLWriter> myWriter;
  QORRti::DtFilename myFileName;
  bool myNeedsUpdate = false;
};
