/*
 * Orders FOM files so that a module follows the modules it depends on, as far as cycles allow.
 * Adding a file only records it and marks the mapping stale; asking for the sorted names rebuilds
 * the levels by a depth-first walk and lists the files from the lowest level up. A file whose
 * model name is already taken is kept apart and gets its level after that walk, under its file
 * name instead of its model name.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fomSorter.h>

#include <algorithm>

namespace QORRti {

DtFomSorter::DtFomSorter() : mappingCurrent(true) {}

DtFomSorter::~DtFomSorter() { clear(); }

void DtFomSorter::addFom(DtString const& fileName, DtString const& fomName, std::vector<DtString> const& dependencies) {
  if (fileToFom.count(fileName)) {
    DtVerbose << "Ignored adding a FOM file to sort that was already added " << fileName << " Model ID: " << fomName
              << std::endl;
    return;
  }
  auto taken = fomNameToFileName.find(fomName);
  if (taken != fomNameToFileName.end()) {
    DtVerbose << "Added a FOM file to be sorted whose identification is already mapped to another file " << fileName
              << " Model ID: " << fomName << " existing file " << taken->second << std::endl;
    // The first file keeps the model name, so dependencies on that name are measured by the first
    // file and not by this one.
    duplicateFileToFom[fileName] = ModuleEntry(fomName, dependencies);
    mappingCurrent = false;
    return;
  }
  fileToFom[fileName] = ModuleEntry(fomName, dependencies);
  fomNameToFileName[fomName] = fileName;
  mappingCurrent = false;
}

void DtFomSorter::clear() {
  levelToFomName.clear();
  fomNameToLevel.clear();
  fileToFom.clear();
  duplicateFileToFom.clear();
  fomNameToFileName.clear();
  mappingCurrent = true;
}

void DtFomSorter::getSortedFomFileNames(std::vector<DtString>& fileNames) {
  fileNames.clear();
  mapFomDepedencies();
  // The multimap keeps entries of one level in the order they were made.
  for (auto const& entry : levelToFomName) {
    auto file = fomNameToFileName.find(entry.second);
    if (file != fomNameToFileName.end()) fileNames.push_back(file->second);
  }
}

// Does nothing until addFom has changed something, so repeated queries reuse the levels.
void DtFomSorter::mapFomDepedencies() {
  if (mappingCurrent) return;
  levelToFomName.clear();
  fomNameToLevel.clear();
  for (auto const& entry : fileToFom) {
    if (!fomNameToLevel.count(entry.second.first)) {
      std::set<DtString> path;
      mapFomDepedency(entry.second.first, path);
    }
  }
  // Has to follow the loop: duplicates take their level from the finished levels of the others and
  // are never walked themselves.
  fixDuplicateFomNames();
  mappingCurrent = true;
}

// Level 0 means no dependencies; otherwise the level is one above the highest dependency. If A
// needs B and C, and B needs C, then C gets 0, B 1 and A 2. An unknown or circular dependency
// contributes 0, yet still lifts the module to level 1 at least.
int DtFomSorter::mapFomDepedency(DtString const& fomName, std::set<DtString>& path) {
  auto known = fomNameToLevel.find(fomName);
  if (known != fomNameToLevel.end()) return known->second;
  DtString const& fileName = fileNameFromFomName(fomName);
  auto entry = fileToFom.find(fileName);
  std::vector<DtString> const empty;
  std::vector<DtString> const& dependencies = entry != fileToFom.end() ? entry->second.second : empty;
  path.insert(fomName);
  if (dependencies.empty()) {
    addFomDependencyMapping(0, fomName);
    return 0;
  }
  int highest = 0;
  for (DtString const& dependency : dependencies) {
    int contribution = 0;
    auto dependencyFile = fomNameToFileName.find(dependency);
    if (dependencyFile == fomNameToFileName.end()) {
      DtVerbose << "Unknown dependency " << dependency << " referenced in FOM file " << fileName << std::endl;
      DtVerbose << "FOM sorting may be affected." << std::endl;
    } else if (fomNameToLevel.count(dependency)) {
      contribution = fomNameToLevel[dependency];
    } else if (path.count(dependency)) {
      DtVerbose << "FOM dependency mapping discarding circular dependency from " << fileName << "(" << fomName
                << ") to " << dependencyFile->second << "(" << dependency << ")" << std::endl;
    } else {
      // The copy keeps path down to fomName and its ancestors, which is what makes a hit in it a
      // cycle.
      std::set<DtString> chain(path);
      contribution = mapFomDepedency(dependency, chain);
    }
    highest = std::max(highest, contribution);
  }
  int level = highest + 1;
  addFomDependencyMapping(level, fomName);
  return level;
}

DtString const& DtFomSorter::fileNameFromFomName(DtString const& fomName) const {
  auto it = fomNameToFileName.find(fomName);
  return it == fomNameToFileName.end() ? myEmpty : it->second;
}

DtString const& DtFomSorter::fomNameFromFileName(DtString const& fileName) const {
  auto it = fileToFom.find(fileName);
  return it == fileToFom.end() ? myEmpty : it->second.first;
}

// The name must not have a level yet: the multimap would take a second entry and the file would be
// listed twice.
void DtFomSorter::addFomDependencyMapping(int level, DtString const& fomName) {
  levelToFomName.insert(std::make_pair(level, fomName));
  fomNameToLevel.insert(std::make_pair(fomName, level));
}

void DtFomSorter::fixDuplicateFomNames() {
  for (auto const& entry : duplicateFileToFom) {
    DtString name(entry.first);
    makeUniqueFomName(name);
    int level = 0;
    if (!entry.second.second.empty()) {
      int highest = 0;
      for (DtString const& dependency : entry.second.second) {
        // A dependency without a level is passed over silently and counts as 0 here.
        auto known = fomNameToLevel.find(dependency);
        if (known != fomNameToLevel.end()) highest = std::max(highest, known->second);
      }
      level = highest + 1;
    }
    addFomDependencyMapping(level, name);
    // Lets getSortedFomFileNames turn the substitute name back into the file.
    fomNameToFileName[name] = entry.first;
  }
}

DtString& DtFomSorter::makeUniqueFomName(DtString& name) {
  if (fomNameToFileName.count(name)) name += "###@@@***";
  return name;
}

}  // namespace QORRti
