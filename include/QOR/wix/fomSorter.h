/*
 * Collects modules with their dependencies through addFom and hands back file names in dependency
 * order from getSortedFomFileNames. Each module name is mapped to a level, and the levels give the
 * order.
 */
#pragma once

// Puts FOM module files into dependency order: every module after the modules it depends on.

#include <QOR/qzutil/qzString.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace QORRti {

class DtFomSorter {
 public:
  typedef std::pair<DtString, std::vector<DtString>> ModuleEntry;  // module name, its dependencies

  DtFomSorter();
  virtual ~DtFomSorter();

  virtual void addFom(DtString const& fileName, DtString const& fomName, std::vector<DtString> const& dependencies);
  virtual void clear();
  virtual void getSortedFomFileNames(std::vector<DtString>& fileNames);
  virtual int mapFomDepedency(DtString const& fomName, std::set<DtString>& path);
  virtual void mapFomDepedencies();
  virtual DtString const& fileNameFromFomName(DtString const& fomName) const;
  virtual DtString const& fomNameFromFileName(DtString const& fileName) const;
  virtual void addFomDependencyMapping(int level, DtString const& fomName);
  virtual void fixDuplicateFomNames();
  virtual DtString& makeUniqueFomName(DtString& name);

 private:
  // Ordered by level, so a walk from begin to end meets lower levels first. A multimap, because
  // modules that do not depend on each other can share a level.
  std::multimap<int, DtString> levelToFomName;
  // The reverse of levelToFomName; the two have to change together.
  std::map<DtString, int> fomNameToLevel;
  std::map<DtString, ModuleEntry> fileToFom;
  std::map<DtString, ModuleEntry> duplicateFileToFom;
  std::map<DtString, DtString> fomNameToFileName;
  DtString myEmpty;
  bool mappingCurrent;
};

}  // namespace QORRti
