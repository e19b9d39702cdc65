#include "parsedFomCache.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/scopedNotifyLevelChange.h>
#include <QOR/wix/fedReader.h>
#include <QOR/wix/fedReader13.h>
#include <QOR/wix/fedReader1516.h>
#include <QOR/wix/fedReader1516e.h>
#include <QOR/wix/fomSorter.h>
#include <RTI/Exception.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "DtToWString.h"
#include "interactionClassInfo.h"
#include "objectClassInfo.h"
#include "testInteraction.h"
#include "virERASupport.h"

using QORRti::DtFilename;
using QORRti::DtString;

namespace {
char const theMimName[] = "HLAstandardMIM.xml";
// The federation's own object model file, as the join reads it: a FED file in HLA 1.3. The creation's check
// keeps the common word.
#if defined(QOR_LRC_13)
char const theOpenFailedText[] = "Failed to open FED file: ";
char const theInvalidText[] = "Invalid FED file: ";
char const theInvalidDistributedText[] = "Invalid FED file: ";
#else
char const theOpenFailedText[] = "Failed to open FDD file: ";
char const theInvalidText[] = "Invalid FDD file: ";
char const theInvalidDistributedText[] = "Invalid distributed FDD file: ";
#endif

DtString baseName(DtString const& name) { return DtFilename::stripPath(DtFilename(name.c_str())); }

// What a failed read of the federation's own file throws with: HLA 1.3 names the file alone (the reason goes
// to the pop-up and the warning stream), the 1516 generations the whole text, so that a misspelt model word is
// refused naming its file, line and word where the federate catches it (issue 55 asked for it).
std::wstring readFailureText(DtString const& text, DtString const& name) {
#if defined(QOR_LRC_13)
  (void)text;
  return QORRti::DtToWString(name);
#else
  (void)name;
  return QORRti::DtToWString(text);
#endif
}

// What a failed test read (the create's, and that of the join's own modules) throws with: HLA 1.3 gives no text,
// the file and the reason are on the pop-up; the 1516 generations as for the federation's own file.
std::wstring testReadFailureText(DtString const& text, DtString const& name) {
#if defined(QOR_LRC_13)
  (void)text;
  (void)name;
  return std::wstring();
#else
  return readFailureText(text, name);
#endif
}

// A file the test read could not open: HLA 1.3 and 1516-2000 give no text, the pop-up names the file.
std::wstring testOpenFailureText(DtString const& text, DtString const& name) {
#if defined(QOR_LRC_13) || defined(QOR_LRC_1516)
  (void)text;
  (void)name;
  return std::wstring();
#else
  return readFailureText(text, name);
#endif
}

// Closes a stream at the end of the scope.
struct StreamCloser {
  FILE* stream;
  ~StreamCloser() {
    if (stream) std::fclose(stream);
  }
};
}  // namespace

DtParsedFomCache::DtParsedFomCache(DtRIDParameters* params, QORRti::DtFomSorter* sorter)
    : myParams(params),
      mySorter(sorter),
      currentReader(nullptr),
      myAutomaticResignDirective(QORRti::DtFedTarget::defaultAutomaticResignAction()),
      myParseCount(0) {}

DtParsedFomCache::~DtParsedFomCache() {}

QORRti::DtFedReader* DtParsedFomCache::getReader(QORRti::DtFomType type) {
  if (type < QORRti::DtFomType13 || type > QORRti::DtFomType1516e) return nullptr;
  auto& reader = myReaders[type];
  if (!reader) {
    if (type == QORRti::DtFomType13) reader.reset(new QORRti::DtFedReader13);
    if (type == QORRti::DtFomType1516) reader.reset(new QORRti::DtFedReader1516);
    if (type == QORRti::DtFomType1516e) reader.reset(new QORRti::DtFedReader1516e);
  }
  return reader.get();
}

QORRti::DtFedReader* DtParsedFomCache::getReader(QORRti::DtFomType type, DtFomClassMgr* target) {
  if (target) target->setFomType(type);
  return getReader(type);
}

unsigned int DtParsedFomCache::strictness() const {
  return myParams ? static_cast<unsigned int>(myParams->strictFomChecking()) : 0;
}

bool DtParsedFomCache::quietParsing() const {
  return (!myParams || myParams->dumpFed() == 0) && QORRti::DtNotifyLevel > 1;
}

unsigned int DtParsedFomCache::parse(FILE* stream, DtFilename const& name, DtFomClassMgr* fom, bool validate,
                                     bool preferRidSwitches, int strict) {
  // The standard MIM is carried by the library when no file of that name is there; without a stream there is
  // no content to look at.
  QORRti::DtFomType type = stream                         ? QORRti::DtFedReader::checkFomType(name.c_str(), stream)
                           : baseName(name) == theMimName ? QORRti::DtFomType1516e
                                                          : QORRti::DtFomTypeNone;
  currentReader = getReader(type, fom);
  if (!currentReader) return QORRti::DtFedReader::theNothingRead;
  if (!stream && baseName(name) != theMimName) return QORRti::DtFedReader::theNothingRead;
  ++myParseCount;
  DtFilename readName = (!stream) ? DtFilename(theMimName) : name;
  DtFomClassMgr::BulkRead bulk(fom);
  return currentReader->readFedFilePtr(stream, fom, readName,
                                       strict < 0 ? strictness() : static_cast<unsigned int>(strict), validate,
                                       preferRidSwitches);
}

DtString DtParsedFomCache::invalidText(char const* lead, DtString const& name, DtFomClassMgr const* fom) const {
  DtString text(lead);
  text += name;
  text += ". ";
  if (currentReader) text += currentReader->lastError();
  // The reader reports only that the file could not be read; the object model knows why, and issue 55 asked that
  // a malformed model file say what is wrong.
  if (fom && !fom->insertionError().isEmpty()) {
    text += " ";
    text += fom->insertionError();
    // The reason names a class's limit by its symbol: the number goes with it.
    std::string const reason = fom->insertionError().string();
    if (reason.find("theMaxAttrs") != std::string::npos)
      text +=
          ("(an object class has at most " + std::to_string(DtObjectClassInfo::theMaxAttrs) + " attributes)").c_str();
    if (reason.find("theMaxParams") != std::string::npos)
      text +=
          ("(an interaction class has at most " + std::to_string(DtInteractionClassInfo::theMaxParams) + " parameters)")
              .c_str();
  }
  return text;
}

void DtParsedFomCache::strictDimensionCheck(DtFomClassMgr const& fom, DtString const& name) const {
  // The bare reasons name neither the file nor the setting that asks for them (RTI_strictFomChecking, which full
  // compliance turns on): issue 99 asked for both, and they follow each reason.
  auto const refused = [&](char const* reason, char const* needs) {
    std::string const text = std::string(reason) + " in FDD file " + name.string() + ": strict FOM checking (" +
                             "RTI_strictFomChecking, set by RTI_forceFullCompliance) needs " + needs;
    throw QORApi::ErrorReadingFDD(QORRti::DtToWString(DtString(text.c_str())));
  };
  DtSpaceInfo const* global = fom.spaceByHandle(1);
  if (!global) refused("No Global Space", "the global routing space");
#if defined(QOR_LRC_1516)
  // A 1516-2000 FDD carries the MOM's ServiceGroup dimension in the global space: excluded, bounded by 7.
  char const* const group = "the dimension ServiceGroup in the global routing space, excluded, with the upper bound 7";
  DtDimInfo const* service = global->dimByName("ServiceGroup");
  if (!service) refused("No ServiceGroup Dimension", group);
  if (!service->excluded()) refused("ServiceGroup Dimension is not specified as excluded", group);
  if (service->maxBound() != 7) refused("ServiceGroup Dimension upperBound is not 7", group);
#endif
  for (unsigned long i = 0; i < global->dimensionCount(); ++i) {
    DtDimInfo const* d = global->dimByHandle(i);
    if (d->upperBound() <= d->lowerBound()) {
      QORRti::DtWarn("Dimension default %s lowerBound %ld greater equal upperBound %ld\n", d->name().c_str(),
                     static_cast<long>(d->lowerBound()), static_cast<long>(d->upperBound()));
      refused("Found dimension with default lowerBound greater equal than upperBound",
              "each dimension's default range to end above its start");
    }
    if (d->maxBound() < d->upperBound()) {
      QORRti::DtWarn("Dimension %s upperBound %ld less than default upperBound %ld\n", d->name().c_str(),
                     static_cast<long>(d->maxBound()), static_cast<long>(d->upperBound()));
      refused("Found dimension upperBound less than default upperBound",
              "each dimension's default range to lie within its upper bound");
    }
  }
}

void DtParsedFomCache::addToSorter(DtString const& base, DtFomClassMgr const& fom) {
  if (mySorter) mySorter->addFom(base, fom.modelIdentification(), fom.fomDependencies());
}

void DtParsedFomCache::testReadFedFile(DtString const& fileName, DtString const& federationName, bool mim) {
  DtFilename name = fedFileNameToUse(fileName, federationName);
  DtString key = baseName(name);
  // The checksum of the file that is read below, wherever the name leads: that of the name as given could be of
  // another file (one of that name in the working directory), and the entry stored with it would later be taken
  // for that other file's model.
  DtFilename located(name);
  DtLocateConfigFile(name, located);
  unsigned long crc = DtVirERASupport::crcOfRTIFedFileContents(located.c_str());
  // Looked up by the name as given: entries are kept under base names, so a name with a directory is read again.
  auto cached = parsedFoms.find(DtString(name.c_str()));
  // A checksum of 0 is a file that cannot be read: an entry of an empty reader buffer (also 0) must not stand in
  // for it, or a removed file would read as the model it once was.
  if (cached != parsedFoms.end() && crc != 0 && cached->second->fomFileCrc() == crc) {
    if (!mim) addToSorter(key, *cached->second);
    return;
  }
  std::unique_ptr<DtFomClassMgr> newFom(DtFomClassMgr::create(myParams));
  unsigned int status;
  {
    std::optional<DtScopedNotifyLevelChange> quiet;
    if (quietParsing()) quiet.emplace(1);
    newFom->setExtend13and1516interop(myParams ? myParams->extend13and1516interop() != 0 : false);
    StreamCloser stream{DtVirERASupport::openFedFile(located.c_str(), false, nullptr, nullptr)};
    status = parse(stream.stream, located, newFom.get(), true, myParams ? myParams->preferRidToFedSwitchTable() : false,
                   mim ? 1 : -1);
  }
  if (status == QORRti::DtFedReader::theNothingRead) {
    DtString text = "Failed to open FDD file: " + name;
    DtFomPopup(text, QORRti::DtWarn);
    throw QORApi::CouldNotOpenFDD(testOpenFailureText(text, name));
  }
  if (status == QORRti::DtFedReader::theReadRefused) {
    DtString text = invalidText("Invalid FDD file: ", name, newFom.get());
    DtFomPopup(text, QORRti::DtWarn);
    throw QORApi::ErrorReadingFDD(testReadFailureText(text, name));
  }
  if (status != QORRti::DtFedReader::theReadOk) return;
#if !defined(QOR_LRC_13)
  // The HLA 1.3 create checks no dimensions: those of a FED file carry no bounds of their own.
  if (strictness() != 0) strictDimensionCheck(*newFom, name);
#endif
  if (!mim) addToSorter(key, *newFom);
  addToParsedFomMap(currentReader, key, newFom.release(), crc);
}

void DtParsedFomCache::readFedFile(DtString const& fileName, DtString const& federationName) {
  if (fileName.isEmpty()) return;
  DtFilename name = fedFileNameToUse(fileName, federationName);
  DtString key = baseName(name);
  unsigned int status = QORRti::DtFedReader::theReadOk;
  {
    std::optional<DtScopedNotifyLevelChange> quiet;
    if (quietParsing()) quiet.emplace(1);
    myFom.reset();
    // The checksum of the file that is read, wherever the name leads (a bare name is found on the search path,
    // as the reader finds it): the checksum the creator announced is of that file too. That of the base name
    // could be of another file of that name (in the working directory), and another file's cached model would be
    // taken for this one.
    DtFilename located(name);
    DtLocateConfigFile(name, located);
    unsigned long crc = DtVirERASupport::crcOfRTIFedFileContents(located.c_str());
    auto cached = parsedFoms.find(key);
    // A file that cannot be read (checksum 0) is never the cached model of an empty reader buffer (also 0).
    if (cached != parsedFoms.end() && crc != 0 && cached->second->fomFileCrc() == crc) {
      myFom.reset(cached->second->clone());
    } else {
      myFom.reset(DtFomClassMgr::create(myParams));
      StreamCloser stream{DtVirERASupport::openFedFile(name.c_str(), false, nullptr, nullptr)};
      status = parse(stream.stream, name, myFom.get(), false, myParams ? myParams->preferRidToFedSwitchTable() : false);
      if (status == QORRti::DtFedReader::theReadOk) {
        // The object model read carries the checksum its entry got, as a cached one does.
        myFom->setFomFileCrc(addToParsedFomMap(currentReader, key, myFom->clone(), crc));
      }
    }
  }
  if (status == QORRti::DtFedReader::theReadOk) {
    attachDeferredReferences(name.c_str());
    myAutomaticResignDirective = myFom->automaticResignAction();
    return;
  }
  DtString text = status == QORRti::DtFedReader::theNothingRead ? DtString(theOpenFailedText) + name
                                                                : invalidText(theInvalidText, name, myFom.get());
  myFom.reset();
  DtFomPopup(text, QORRti::DtWarn);
  if (status == QORRti::DtFedReader::theNothingRead) throw QORApi::CouldNotOpenFDD(readFailureText(text, name));
  throw QORApi::ErrorReadingFDD(readFailureText(text, name));
}

// A module read as the whole FOM gets the references that reading leaves for a merge: without them its
// classes would have no dimensions.
void DtParsedFomCache::attachDeferredReferences(char const* name) {
  DtString unresolved;
  if (!myFom->attachDeferredReferences(unresolved))
    QORRti::DtInfo << "FDD file " << name << " names what it does not declare:\n" << unresolved.c_str();
}

void DtParsedFomCache::readFedFilePtr(FILE* stream, DtString const& name, DtString const&) {
  if (!stream) {
    myFom.reset();
    DtString text = "Failed to open distributed FDD file: " + name;
    DtFomPopup(text, QORRti::DtWarn);
    throw QORApi::CouldNotOpenFDD(QORRti::DtToWString(text));
  }
  unsigned int status;
  {
    std::optional<DtScopedNotifyLevelChange> quiet;
    if (quietParsing()) quiet.emplace(1);
    myFom.reset(DtFomClassMgr::create(myParams));
    status = parse(stream, DtFilename(name.c_str()), myFom.get(), false, false);
  }
  if (status == QORRti::DtFedReader::theReadOk) {
    attachDeferredReferences(name.c_str());
#if !defined(QOR_LRC_13)
    // The HLA 1.3 directive is taken where the federation's own FED file is read.
    myAutomaticResignDirective = myFom->automaticResignAction();
#endif
    return;
  }
  if (status == QORRti::DtFedReader::theNothingRead) {
    myFom.reset();
    DtString text = "Failed to open distributed FDD file: " + name;
    DtFomPopup(text, QORRti::DtWarn);
    throw QORApi::CouldNotOpenFDD(QORRti::DtToWString(text));
  }
  if (status == QORRti::DtFedReader::theReadRefused) {
    DtString text = invalidText(theInvalidDistributedText, name, myFom.get());
    myFom.reset();
    DtFomPopup(text, QORRti::DtWarn);
    throw QORApi::ErrorReadingFDD(QORRti::DtToWString(text));
  }
}

unsigned long DtParsedFomCache::addToParsedFomMap(QORRti::DtFedReader* reader, DtString const& name,
                                                  DtFomClassMgr* newFom, unsigned long crc) {
  std::unique_ptr<DtFomClassMgr> owned(newFom);
  char const* data = nullptr;
  unsigned int length = 0;
  std::unique_ptr<char[]> taken;
  if (reader) {
    length = reader->currFddDataSize();
    taken.reset(reader->takeCurrFddData());
    data = taken.get();
    if (!data) length = 0;
  }
  if (crc == 0) crc = DtVirERASupport::crcOfBuff(data, length);
  owned->setFomFileCrc(crc);
  auto it = parsedFoms.find(name);
  // A different file of the same name replaces the entry, its bytes with it: the bytes kept for a name are
  // always those of the FOM kept for it.
  bool replaced = it == parsedFoms.end() || it->second->fomFileCrc() != crc;
  if (it == parsedFoms.end()) {
    parsedFoms[name] = std::move(owned);
  } else if (replaced) {
    it->second = std::move(owned);
  }
  // The bytes are kept for the MOM's module reports; a 1516-2000 federation reports none, its bytes only give the
  // checksum.
#if !defined(QOR_LRC_1516)
  auto stored = myFomFileData.find(name);
  if (stored == myFomFileData.end() || (replaced && length != 0) || (stored->second.empty() && length != 0)) {
    myFomFileData[name] = std::vector<char>(data, data + length);
  } else if (replaced) {
    stored->second.clear();
  }
#endif
  return crc;
}

DtFedFileMapping::DtFedFileMapping(DtString const& execName, DtString const& timeImplName, DtString const& fedFileName)
    : myExecName(execName), myTimeImplName(timeImplName), myFedFileName(fedFileName) {}

DtFedFileMapping::DtFedFileMapping(DtFedFileMapping const&) {
  QORRti::DtWarn << "WARNING: Copy constructor not implemented for DtFedFileMapping\n";
}

DtFedFileMapping& DtFedFileMapping::operator=(DtFedFileMapping const& other) {
  if (this != &other) QORRti::DtWarn << "WARNING: Assignment operator not implemented for DtFedFileMapping\n";
  return *this;
}

void DtParsedFomCache::addFedExNameMapping(DtString const& execName, DtString const& timeImplName,
                                           DtString const& fedFileName) {
  fedFileMappings.push_back(std::make_unique<DtFedFileMapping>(execName, timeImplName, fedFileName));
}

DtString DtParsedFomCache::fedFileName(DtString const& federationName) const {
  for (auto const& m : fedFileMappings) {
    if (m->execName() == federationName) return m->fedFileName();
  }
  return federationName + ".fed";
}

DtString DtParsedFomCache::timeImplName(DtString const& federationName) const {
  for (auto const& m : fedFileMappings) {
    if (m->execName() == federationName) return m->timeImplName();
  }
  return DtString();
}

DtFilename DtParsedFomCache::fedFileNameToUse(DtString const& fileName, DtString const& federationName) const {
  if (!fileName.isEmpty()) return DtFilename(fileName.c_str());
  return DtFilename(fedFileName(federationName).c_str());
}

DtFomClassMgr const* DtParsedFomCache::parsedFom(DtString const& name) const {
  auto it = parsedFoms.find(name);
  return it == parsedFoms.end() ? nullptr : it->second.get();
}

std::vector<char> const* DtParsedFomCache::fomFileData(DtString const& name) const {
  auto it = myFomFileData.find(name);
  return it == myFomFileData.end() ? nullptr : &it->second;
}

char const* DtParsedFomCache::mergeFailureReason(int code) {
  switch (code) {
    case 0:
      return ". DTD validation failed. ";
    case 1:
      return ". Failed merging switches. ";
    case 2:
      return ". Failed merging scaffolding class. ";
    case 3:
      return ". Merged FOM missing required information. ";
    case 4:
      return ". Failed merging update rates. ";
    case 5:
      return ". Failed merging transportation types. ";
    case 7:
      return ". Failed merging user defined tags. ";
    case 9:
      return ". Failed merging time representations. ";
    case 16:
      return ". Failed merging object classes. ";
    case 17:
      return ". Failed merging interaction classes. ";
    case 18:
      return ". Failed merging dimensions. ";
  }
  return ". ";
}

namespace {
// One module merged into the object model; a conflict with what is there already is an inconsistency.
void mergeOrThrow(DtFomClassMgr& into, DtFomClassMgr const& module, DtString const& name) {
  int code = into.mergeTarget(module);
  if (code == QORRti::DtFomMergeSuccess || code == QORRti::DtFomMergeAlreadyPresent) return;
  throw QORApiGen::InconsistentFDD(
      QORRti::DtToWString("Error merging FOM " + name + DtParsedFomCache::mergeFailureReason(code) + into.lastError()));
}

// What the merged modules left open, resolved: classes the modules do not complete are a reading error, any
// other gap an inconsistency.
void checkOrThrow(DtFomClassMgr& fom) {
  DtString text;
  int check = fom.postMergeCheckTarget(text);
  if (check == QORRti::DtFomMergeSuccess) return;
  if (check == QORRti::DtFomMergeClassErrors) throw QORApi::ErrorReadingFDD(QORRti::DtToWString(text));
  throw QORApiGen::InconsistentFDD(QORRti::DtToWString(text));
}
}  // namespace

std::unique_ptr<DtFomClassMgr> DtParsedFomCache::readStandardMim() {
  std::unique_ptr<DtFomClassMgr> fresh(DtFomClassMgr::create(myParams));
  DtFilename const path = DtVirERASupport::getStandardMimPath();
  StreamCloser stream{DtVirERASupport::openFedFile(path.c_str(), false, nullptr, nullptr)};
  // Without the file on disk the reader gives the MIM the library carries.
  DtFilename const readName = stream.stream ? path : DtFilename(theMimName);
  QORRti::DtFomType const type =
      stream.stream ? QORRti::DtFedReader::checkFomType(readName.c_str(), stream.stream) : QORRti::DtFomType1516e;
  QORRti::DtFedReader* reader = getReader(type, fresh.get());
  bool const prefer = myParams ? myParams->preferRidToFedSwitchTable() : false;
  DtFomClassMgr::BulkRead bulk(fresh.get());
  if (!reader ||
      reader->readFedFilePtr(stream.stream, fresh.get(), readName, 1u, true, prefer) != QORRti::DtFedReader::theReadOk)
    return nullptr;
  return fresh;
}

void DtParsedFomCache::checkMergedModules(std::vector<DtString> const& baseNames) {
  std::optional<DtScopedNotifyLevelChange> quiet;
  if (quietParsing()) quiet.emplace(1);
  std::unique_ptr<DtFomClassMgr> merged, mim;
  for (DtString const& name : baseNames) {
    DtFomClassMgr const* module = parsedFom(name);
    if (!module && name == theMimName) {
      mim = readStandardMim();
      module = mim.get();
    }
    if (!module) continue;
    if (!merged)
      merged.reset(module->clone());
    else
      mergeOrThrow(*merged, *module, name);
  }
  if (merged) checkOrThrow(*merged);
}

void DtParsedFomCache::mergeFomModules(std::vector<DtString> const& names, DtString const& mimName,
                                       std::function<FILE*(DtString const&)> const& held) {
  // Quiet for the whole merge, the merges and the checks after them included; only the line that names each
  // module merged is written at the caller's level.
  std::optional<DtScopedNotifyLevelChange> quiet;
  if (quietParsing()) quiet.emplace(1);
  myFom.reset();
  for (DtString const& name : names) {
    bool isMim = name == theMimName;
    unsigned int strict = (isMim || name == mimName) ? 1u : strictness();
    DtString key = isMim ? DtString(theMimName) : baseName(name);
    DtFilename path = isMim ? DtVirERASupport::getStandardMimPath() : DtFilename(name.c_str());
    bool crcCheck = myParams && myParams->crcCheckFedFile();
    // Without the CRC check any parsed module of that name is taken. With it, the entry must hold the contents of
    // the file the module's own name leads to: the file of its base name may be another one, or none at all.
    auto cached = parsedFoms.find(key);
    unsigned long crc = crcCheck ? DtVirERASupport::crcOfRTIFedFileContents(path.c_str()) : 0;
    DtFomClassMgr const* module = nullptr;
    if (cached != parsedFoms.end() && (!crcCheck || cached->second->fomFileCrc() == crc)) {
      module = cached->second.get();
      addParsedFomModule(key);
    } else {
      std::unique_ptr<DtFomClassMgr> fresh(DtFomClassMgr::create(myParams));
      unsigned int result;
      {
        FILE* given = held ? held(key) : nullptr;
        if (given) std::rewind(given);
        StreamCloser stream{given ? nullptr : DtVirERASupport::openFedFile(path.c_str(), false, nullptr, nullptr)};
        FILE* in = given ? given : stream.stream;
        DtFilename readName = (!in && isMim) ? DtFilename(theMimName) : (given ? DtFilename(key.c_str()) : path);
        QORRti::DtFomType type = in      ? QORRti::DtFedReader::checkFomType(readName.c_str(), in)
                                 : isMim ? QORRti::DtFomType1516e
                                         : QORRti::DtFomTypeNone;
        currentReader = (in || isMim) ? getReader(type, fresh.get()) : nullptr;
        DtFomClassMgr::BulkRead bulk(fresh.get());
        result = currentReader ? currentReader->readFedFilePtr(in, fresh.get(), readName, strict, true,
                                                               myParams ? myParams->preferRidToFedSwitchTable() : false)
                               : QORRti::DtFedReader::theReadRefused;
        if (currentReader) ++myParseCount;
      }
      // A module that cannot be read is a reading error whatever the merges before it answered (an earlier
      // module found already present would make it an inconsistency).
      if (result != QORRti::DtFedReader::theReadOk) {
        DtString text = "Error merging FOM " + name + ". ";
        if (currentReader) text += currentReader->lastError();
        if (!fresh->insertionError().isEmpty()) text += " " + fresh->insertionError();
        myFom.reset();
        throw QORApi::ErrorReadingFDD(QORRti::DtToWString(text));
      }
      DtFomClassMgr* stored = fresh.get();
      // The module's bytes go to the module list and, as a copy, to the cache (but in the 1516-2000 build).
      unsigned int length = 0;
      std::unique_ptr<char[]> contents;
      if (currentReader) {
        length = currentReader->currFddDataSize();
        contents.reset(currentReader->takeCurrFddData());
      }
      if (!contents) length = 0;
      std::vector<char> copy(contents.get(), contents.get() + length);
      addFomModule(name, contents.release());
      // Kept with the CRC of its file, as every other entry is, so that the same file finds it again; a module
      // without a file here (received) with the CRC of its bytes.
      addToParsedFomMap(nullptr, key, fresh.release(),
                        crc != 0 ? crc : DtVirERASupport::crcOfBuff(copy.data(), length));
#if !defined(QOR_LRC_1516)
      if (myFomFileData[key].empty()) myFomFileData[key] = std::move(copy);
#endif
      module = parsedFom(key);
      if (!module) module = stored;
    }
    if (!myFom) {
      myFom.reset(module->clone());
      if (myAddsTestClass) addTestToFom(*myFom);
    } else {
      if (quiet) quiet->restoreNotifyLevel();
      QORRti::DtVerbose("Merging module %s\n", path.c_str());
      if (quiet) quiet->changeNotifyLevel(1);
      try {
        mergeOrThrow(*myFom, *module, name);
      } catch (...) {
        myFom.reset();
        throw;
      }
    }
    myFom->addFedFileName(key);
  }
  if (!myFom) return;
  try {
    checkOrThrow(*myFom);
  } catch (...) {
    myFom.reset();
    throw;
  }
}

void DtParsedFomCache::mapFomNameToFileName(std::vector<DtString> const& files) {
  for (DtString const& f : files) {
    DtFomClassMgr const* fom = parsedFom(f);
    if (!fom) continue;
    DtString const& name = fom->modelIdentification();
    if (myFomNameToFile.count(name)) continue;
    myFomNameToFile[name] = f;
    myFomFileToName[f] = name;
  }
}

int DtParsedFomCache::mapFomDepComplexity(DtString const& file) {
  std::vector<DtString> path;
  return mapFomDepComplexity(file, path);
}

int DtParsedFomCache::mapFomDepComplexity(DtString const& file, std::vector<DtString>& path) {
  DtFomClassMgr const* fom = parsedFom(file);
  if (!fom) return 0;
  DtString const& name = fom->modelIdentification();
  path.push_back(name);
  int depth = 0;
  for (DtString const& dependency : fom->fomDependencies()) {
    auto target = myFomNameToFile.find(dependency);
    if (target == myFomNameToFile.end()) continue;
    bool onPath = false;
    for (DtString const& p : path) onPath = onPath || p == dependency;
    if (onPath) {
      // Following it would never end: the module names itself, or a module it depends on names it back.
      if (dependency == name) {
        QORRti::DtWarn("FOM module %s depends on itself; that dependency is refused.\n", name.c_str());
      } else {
        QORRti::DtWarn("FOM modules %s and %s depend on each other; the dependency of %s on %s is refused.\n",
                       name.c_str(), dependency.c_str(), name.c_str(), dependency.c_str());
      }
      continue;
    }
    auto known = myComplexityByName.find(dependency);
    int c = known != myComplexityByName.end() ? known->second + 1 : mapFomDepComplexity(target->second, path) + 1;
    if (c > depth) depth = c;
  }
  path.pop_back();
  myFomsByComplexity.emplace(depth, name);
  myComplexityByName.emplace(name, depth);
  return depth;
}

void DtParsedFomCache::sortFomFileNames(std::vector<DtString>& out) const {
  out.clear();
  std::size_t taken = 0;
  for (int depth = 0; taken < myFomsByComplexity.size() && depth <= static_cast<int>(myFomsByComplexity.size());
       ++depth) {
    std::vector<DtString> files;
    auto range = myFomsByComplexity.equal_range(depth);
    for (auto it = range.first; it != range.second; ++it) {
      ++taken;
      auto file = myFomNameToFile.find(it->second);
      if (file != myFomNameToFile.end()) files.push_back(file->second);
    }
    std::sort(files.begin(), files.end());
    out.insert(out.end(), files.begin(), files.end());
  }
}

void DtParsedFomCache::addFomModule(DtString const& name, char* data) {
  if (name.isEmpty()) return;
  myFomModuleNames.push_back(QORRti::DtToWString(name));
  myFomModuleData.emplace_back(data);
  if (name == myMimName) myMimIndex = myFomModuleData.size() - 1;
}

void DtParsedFomCache::addParsedFomModule(DtString const& baseName) {
  std::vector<char> const* bytes = fomFileData(baseName);
  if (!bytes || bytes->empty()) return;
  std::unique_ptr<char[]> copy(new char[bytes->size() + 1]);
  std::copy(bytes->begin(), bytes->end(), copy.get());
  copy[bytes->size()] = '\0';
  addFomModule(baseName, copy.release());
}

void DtParsedFomCache::addJoinFomModuleNames(std::vector<DtString> const& names) {
  for (DtString const& n : names) myJoinFomModuleNames.push_back(QORRti::DtToWString(n));
}

char const* DtParsedFomCache::fomModuleData(std::size_t index) const {
  return index < myFomModuleData.size() ? myFomModuleData[index].get() : nullptr;
}

char const* DtParsedFomCache::joinFomModuleData(std::size_t index) const {
  if (index >= myJoinFomModuleNames.size()) return nullptr;
  for (std::size_t i = 0; i < myFomModuleNames.size(); ++i) {
    if (myFomModuleNames[i] == myJoinFomModuleNames[index]) return myFomModuleData[i].get();
  }
  return nullptr;
}

char const* DtParsedFomCache::mimData() const { return fomModuleData(myMimIndex); }
