#pragma once

#include "lrcGeneration.h"

// Turns object model files into FOMs for the federate manager: finds the file (also through RTI_CONFIG),
// reads it with the reader of its format, and keeps every parsed FOM by file name and CRC so that an
// unchanged file is parsed once and handed out as clones.

#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzString.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fomClassMgr.h"

class DtRIDParameters;

namespace QORRti {
class DtFedReader;
class DtFomSorter;
}  // namespace QORRti

// Which object model file and time implementation a federation execution uses, as recorded at create and join.
class DtFedFileMapping {
 public:
  DtFedFileMapping(QORRti::DtString const& execName, QORRti::DtString const& timeImplName,
                   QORRti::DtString const& fedFileName);
  // Not copyable: the copy is empty and says so, assignment changes nothing.
  DtFedFileMapping(DtFedFileMapping const& other);
  DtFedFileMapping& operator=(DtFedFileMapping const& other);
  virtual QORRti::DtString const& fedFileName() const { return myFedFileName; }
  virtual QORRti::DtString const& timeImplName() const { return myTimeImplName; }
  virtual QORRti::DtString const& execName() const { return myExecName; }
  virtual ~DtFedFileMapping() = default;

 private:
  QORRti::DtString myExecName;
  QORRti::DtString myTimeImplName;
  QORRti::DtString myFedFileName;
};

class DtParsedFomCache {
 public:
  // The RID parameters (not owned) steer strictness, switches, quiet parsing and module sorting; the sorter
  // (not owned, may be null) learns every module read.
  explicit DtParsedFomCache(DtRIDParameters* params, QORRti::DtFomSorter* sorter = nullptr);
  DtParsedFomCache(DtParsedFomCache const&) = delete;
  DtParsedFomCache& operator=(DtParsedFomCache const&) = delete;
  ~DtParsedFomCache();

  // Made on first use and kept; null for an unknown type.
  QORRti::DtFedReader* getReader(QORRti::DtFomType type);
  QORRti::DtFedReader* getReader(QORRti::DtFomType type, DtFomClassMgr* target);

  // Checks that the file reads and caches it; QORApi::CouldNotOpenFDD or QORApi::ErrorReadingFDD. A MIM is read
  // as strictly as the standard MIM and is no module of the sorter.
  void testReadFedFile(QORRti::DtString const& fileName, QORRti::DtString const& federationName, bool mim = false);
  // Builds the federate's FOM from the file (a clone of the cached one when the CRC is unchanged).
  void readFedFile(QORRti::DtString const& fileName, QORRti::DtString const& federationName);
  // Builds the federate's FOM from an open stream, which stays open; nothing is cached.
  void readFedFilePtr(FILE* stream, QORRti::DtString const& name, QORRti::DtString const& unused);
  // Takes the new FOM over and caches it under the name, unless an equal-CRC entry is there already; answers
  // the checksum the entry has (that of the reader's bytes when crc is 0).
  unsigned long addToParsedFomMap(QORRti::DtFedReader* reader, QORRti::DtString const& name, DtFomClassMgr* newFom,
                                  unsigned long crc);

  void addFedExNameMapping(QORRti::DtString const& execName, QORRti::DtString const& timeImplName,
                           QORRti::DtString const& fedFileName);
  QORRti::DtString fedFileName(QORRti::DtString const& federationName) const;
  QORRti::DtString timeImplName(QORRti::DtString const& federationName) const;
  QORRti::DtFilename fedFileNameToUse(QORRti::DtString const& fileName, QORRti::DtString const& federationName) const;

  // Merges the modules, in list order, into the federate's FOM and resolves what they left open. A module
  // that cannot be read gives QORApi::ErrorReadingFDD; one that conflicts with the modules before it
  // QORApi::InconsistentFDD; the federate then has no FOM. mimName is read as strictly as the MIM.
  // A module not in the cache is read from the stream `held` gives for its base name (a file received from
  // the federation, which stays the giver's) or else opened by its name.
  void mergeFomModules(std::vector<QORRti::DtString> const& names, QORRti::DtString const& mimName,
                       std::function<FILE*(QORRti::DtString const&)> const& held = nullptr);

  // Merges the parsed modules of those base names, in order, into an object model of its own and resolves it,
  // failing as mergeFomModules does; nothing is kept. Names not parsed are passed over.
  // The standard MIM's name stands for the standard MIM, read here when no merge cached it.
  void checkMergedModules(std::vector<QORRti::DtString> const& baseNames);

  // Dependency order of cached FOMs: lower depth first, then by file name. A module that depends on itself or
  // on a module that depends back on it is reported and that dependency is not followed.
  void mapFomNameToFileName(std::vector<QORRti::DtString> const& files);
  int mapFomDepComplexity(QORRti::DtString const& file);
  void sortFomFileNames(std::vector<QORRti::DtString>& out) const;

  // The federation's FOM modules as the MOM reports them: names (wide) and contents, in order.
  // addFomModule takes the buffer over; an empty name changes nothing (the buffer stays the caller's).
  void addFomModule(QORRti::DtString const& name, char* data);
  // Adds the parsed module of that base name with a copy of its contents; nothing without contents.
  void addParsedFomModule(QORRti::DtString const& baseName);
  // What follows the module's name in the text of a failed merge, for mergeTarget's result.
  static char const* mergeFailureReason(int result);
  std::vector<std::wstring> const& fomModuleNames() const { return myFomModuleNames; }
  std::vector<std::wstring> const& joinFomModuleNames() const { return myJoinFomModuleNames; }
  void addJoinFomModuleNames(std::vector<QORRti::DtString> const& names);
  // Null when out of range; joinFomModuleData gives the federation module named like the join module.
  char const* fomModuleData(std::size_t index) const;
  char const* joinFomModuleData(std::size_t index) const;
  char const* mimData() const;
  QORRti::DtString const& mimName() const { return myMimName; }
  void setMimName(QORRti::DtString const& name) { myMimName = name; }
  // Whether a merge adds the latency-test class right after its first module, as the executive does with the
  // federation's object model, so that the class handles of both agree.
  void setAddsTestClass(bool on) { myAddsTestClass = on; }
  QORRti::DtString const& currentFedFileName() const { return myCurrentFedFileName; }
  void setCurrentFedFileName(QORRti::DtString const& name) { myCurrentFedFileName = name; }
  QORRti::DtString const& currentTimeImplName() const { return myCurrentTimeImplName; }
  void setCurrentTimeImplName(QORRti::DtString const& name) { myCurrentTimeImplName = name; }

  // The federate's FOM, null before a read or after a failed one.
  DtFomClassMgr* fom() const { return myFom.get(); }
  std::unique_ptr<DtFomClassMgr> takeFom() { return std::move(myFom); }
  DtFomClassMgr const* parsedFom(QORRti::DtString const& baseName) const;
  // The bytes of the file a parsed model was read from, for the MOM's module reports; none in the 1516-2000 build,
  // whose MOM reports no modules.
  std::vector<char> const* fomFileData(QORRti::DtString const& baseName) const;
  QORRti::DtResignAction automaticResignDirective() const { return myAutomaticResignDirective; }
  // How many files were parsed (not served from the cache).
  unsigned long parseCount() const { return myParseCount; }

 private:
  void attachDeferredReferences(char const* name);
  // Parses the stream into the FOM; 0 read, 1 could not open, 2 invalid.
  // strict overrides the RID's strictness when not negative.
  unsigned int parse(FILE* stream, QORRti::DtFilename const& name, DtFomClassMgr* fom, bool validate,
                     bool preferRidSwitches, int strict = -1);
  QORRti::DtString invalidText(char const* lead, QORRti::DtString const& name, DtFomClassMgr const* fom) const;
  // Each refusal names the file (name) and what strict checking needs of it.
  void strictDimensionCheck(DtFomClassMgr const& fom, QORRti::DtString const& name) const;
  // The standard MIM, from its file or as the library carries it; null when it cannot be read.
  std::unique_ptr<DtFomClassMgr> readStandardMim();
  void addToSorter(QORRti::DtString const& baseName, DtFomClassMgr const& fom);
  unsigned int strictness() const;
  bool quietParsing() const;
  int mapFomDepComplexity(QORRti::DtString const& file, std::vector<QORRti::DtString>& path);

  DtRIDParameters* myParams;
  QORRti::DtFomSorter* mySorter;
  std::unique_ptr<QORRti::DtFedReader> myReaders[4];
  QORRti::DtFedReader* currentReader;
  std::map<QORRti::DtString, std::unique_ptr<DtFomClassMgr>> parsedFoms;
  std::map<QORRti::DtString, std::vector<char>> myFomFileData;
  // Held by pointer: a mapping cannot be copied.
  std::vector<std::unique_ptr<DtFedFileMapping>> fedFileMappings;
  std::unique_ptr<DtFomClassMgr> myFom;
  QORRti::DtResignAction myAutomaticResignDirective;
  unsigned long myParseCount;
  std::map<QORRti::DtString, QORRti::DtString> myFomNameToFile;
  std::map<QORRti::DtString, QORRti::DtString> myFomFileToName;
  std::multimap<int, QORRti::DtString> myFomsByComplexity;
  std::map<QORRti::DtString, int> myComplexityByName;
  std::vector<std::wstring> myFomModuleNames;
  std::vector<std::unique_ptr<char[]>> myFomModuleData;
  std::vector<std::wstring> myJoinFomModuleNames;
  std::size_t myMimIndex = static_cast<std::size_t>(-1);
  QORRti::DtString myMimName;
  bool myAddsTestClass = false;
  QORRti::DtString myCurrentFedFileName;
  QORRti::DtString myCurrentTimeImplName;
};
