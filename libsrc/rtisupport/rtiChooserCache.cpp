/*
 * Keeps a list of installed RTIs in a tree that is loaded from an XML settings file on
 * construction. Queries read the tree and check the paths they find against the disk, so an entry
 * can be stored and still not be reported. Adding and clearing change only the tree and set
 * myNeedsUpdate; nothing reaches the file until writeToFile() is called.
 */
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiChooserCache.h>

#include "settingsXmlFile.h"

using QORRti::DtEnvironment;
using QORRti::DtEnvObject;
using QORRti::DtEnvValueSP;
using QORRti::DtFilename;
using QORRti::DtString;

// These names are used both by readEntry and by addQOR_RTIDIR. A changed name makes readEntry
// reject the entries that were saved under the old one.
char const* const DtRtiChooserCache::rtiPathString = "rtiPath";
char const* const DtRtiChooserCache::ridPathString = "ridPath";
char const* const DtRtiChooserCache::defaultRidString = "defaultRid";
char const* const DtRtiChooserCache::versionString = "version";

namespace {

char const theRoot[] = "QOR_RTIDIRs";
char const theEntry[] = "QOR_RTIDIR";

// The four attributes of a complete entry, or false.
bool readEntry(DtEnvValueSP node, DtRtiChooserCache::DtInstalledRTIInformation& info) {
  // The cast gives null for a node that is not an object, and such a node is not an entry.
  DtEnvObject* object = DtEnvObject::castToObject(node);
  if (!object) return false;
  DtEnvValueSP rti = object->attribute(DtRtiChooserCache::rtiPathString);
  DtEnvValueSP rid = object->attribute(DtRtiChooserCache::ridPathString);
  DtEnvValueSP isDefault = object->attribute(DtRtiChooserCache::defaultRidString);
  DtEnvValueSP version = object->attribute(DtRtiChooserCache::versionString);
  if (!rti || !rid || !isDefault || !version) return false;
  // Only the exact text "1" means default, which is what addQOR_RTIDIR writes; "true" would read
  // as false.
  info = DtRtiChooserCache::DtInstalledRTIInformation(rti->value(), isDefault->value() == "1", rid->value(),
                                                      version->value());
  return true;
}

// An existing attribute is changed in place, so adding the same entry again does not give it a
// second attribute of that name.
void setAttribute(DtEnvironment& env, DtEnvValueSP node, DtString const& name, DtString const& value) {
  DtEnvObject* object = DtEnvObject::castToObject(node);
  if (!object) return;
  if (DtEnvValueSP existing = object->attribute(name)) {
    existing->setValue(value);
  } else {
    env.addAttribute(name, value, node);
  }
}

}  // namespace

// Default flag and version take no part in the order. A std::set therefore treats two entries with
// equal paths as one and keeps the first inserted, even if their versions differ.
bool DtRtiChooserCache::DtInstalledRTIInformation::operator<(DtInstalledRTIInformation const& other) const {
  if (myRtiPath != other.myRtiPath) return myRtiPath < other.myRtiPath;
  return myRidPath < other.myRidPath;
}

DtFilename DtRtiChooserCache::defaultFileName() {
  return DtFilename(QORRti::DtGetQorUserConfigurationDirectory() + "/RTI/" + "/QOR_RTIDIRs.xml");
}

// An empty fileName selects the default file. A missing or empty file is not an error: the tree
// then holds just its root.
DtRtiChooserCache::DtRtiChooserCache(DtFilename const& fileName)
    : myEnvironment(theRoot), myWriter(new QORRti::DtEnvXMLWriter(theRoot)), myFileName(fileName) {
  if (myFileName.isEmpty()) myFileName = defaultFileName();
  switch (DtReadSettingsXml(myFileName, myEnvironment)) {
    case DtSettingsXmlLoad::Missing:
      QORRti::DtVerbose << "QOR_RTIDIRs cache file does not exist." << std::endl;
      break;
    case DtSettingsXmlLoad::Empty:
      QORRti::DtVerbose << "QOR_RTIDIRs cache file is empty." << std::endl;
      break;
    case DtSettingsXmlLoad::Loaded:
      QORRti::DtVerbose << "QOR_RTIDIRs cache file: " << myFileName << " loaded." << std::endl;
      break;
    case DtSettingsXmlLoad::Failed:
      break;
  }
}

DtRtiChooserCache::~DtRtiChooserCache() = default;

void DtRtiChooserCache::writeToFile() {
  if (!myNeedsUpdate) return;
  writeToFile(myFileName);
  // Cleared after the write, so that an exception leaves the flag set and a later call tries
  // again.
  myNeedsUpdate = false;
}

// Leaves myNeedsUpdate alone: writing a copy elsewhere does not count as saving the cache's own
// file.
void DtRtiChooserCache::writeToFile(DtFilename const& fileName) {
  DtWriteSettingsXml(*myWriter, myEnvironment, fileName);
}

void DtRtiChooserCache::print(std::ostream& out) const { myEnvironment.print(out, "   ", true); }

// Adds to the caller's set without emptying it first. Entries whose paths are gone are left out of
// the result but stay in the tree.
void DtRtiChooserCache::getQOR_RTIDIRs(std::set<DtInstalledRTIInformation>& installed) {
  DtEnvironment::List entries;
  myEnvironment.getObjectsByType(theEntry, entries);
  for (DtEnvValueSP const& entry : entries) {
    DtInstalledRTIInformation info;
    if (!readEntry(entry, info)) continue;
    DtFilename rid = info.myRidPath.isEmpty() ? DtFilename(info.myRtiPath + "\\rid.wix") : DtFilename(info.myRidPath);
    if (DtFilename(info.myRtiPath).exists() && rid.exists()) installed.insert(info);
  }
}

bool DtRtiChooserCache::getQOR_RTIDIR(DtInstalledRTIInformation& info) {
  DtEnvironment::List entries;
  myEnvironment.getObjectsByType(theEntry, entries);
  // Filled in place of info, so that the caller's value is unchanged when the result is false.
  DtInstalledRTIInformation first;
  if (entries.empty() || !readEntry(entries.front(), first)) return false;
  if (!DtFilename(first.myRtiPath).exists() || !DtFilename(first.myRidPath).exists()) return false;
  info = first;
  return true;
}

// The key holds all four fields: the same info added twice finds its entry again, while a new
// version of the same path gets an entry of its own.
void DtRtiChooserCache::addQOR_RTIDIR(DtInstalledRTIInformation const& info) {
  DtString key = stringifyInfoContents(info);
  DtEnvValueSP entry = myEnvironment.getObject(key, theEntry);
  if (!entry) entry = myEnvironment.addObject(key, theEntry);
  setAttribute(myEnvironment, entry, rtiPathString, info.myRtiPath);
  setAttribute(myEnvironment, entry, ridPathString, info.myRidPath);
  setAttribute(myEnvironment, entry, defaultRidString, info.myIsDefault ? "1" : "0");
  setAttribute(myEnvironment, entry, versionString, info.myVersion);
  myNeedsUpdate = true;
}

void DtRtiChooserCache::addQOR_RTIDIRs(std::set<DtInstalledRTIInformation> const& infos) {
  for (DtInstalledRTIInformation const& info : infos) addQOR_RTIDIR(info);
}

void DtRtiChooserCache::clearQOR_RTIDIRs() {
  // The new tree must have the root name that myWriter was constructed with.
  myEnvironment = DtEnvironment(theRoot);
  myNeedsUpdate = true;
}

DtString DtRtiChooserCache::stringifyInfoContents(DtInstalledRTIInformation const& info) const {
  // For path "/a", default, RID "/a/r" and version "4" the key is "/a_true_/a/r_4".
  return info.myRtiPath + (info.myIsDefault ? "_true_" : "_false_") + info.myRidPath + "_" + info.myVersion;
}
