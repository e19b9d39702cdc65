/*
 * Tracks, for each thread, the file and line being evaluated, and remembers the place where each
 * setting was last made. DtlLoadPlaceScope sets the current place and puts the former one back on
 * exit, so loads can nest. DtlRecordSetting copies that place into a map shared by all threads
 * under a lock.
 */
#include <QOR/wix/dtlLoadPlace.h>

#include <map>
#include <mutex>

namespace QORRti {

namespace {

// Points at the string given to the innermost scope, which must outlive that scope; null means
// that no load is running.
thread_local const std::string* theFile = nullptr;
thread_local int theLine = 0;

std::mutex theSettingsLock;

std::map<std::string, std::string>& theSettings() {
  // Never deleted, so the map stays usable while other static objects are destroyed at exit.
  static std::map<std::string, std::string>* const settings = new std::map<std::string, std::string>;
  return *settings;
}

}  // namespace

std::string DtlCurrentLoadPlace() {
  if (theFile == nullptr) return std::string();
  return *theFile + " line " + std::to_string(theLine);
}

std::string DtlSettingPlace(const char* name) {
  if (name == nullptr) return std::string();
  std::lock_guard<std::mutex> lock(theSettingsLock);
  auto const found = theSettings().find(name);
  return found == theSettings().end() ? std::string() : found->second;
}

void DtlRecordSetting(const char* name) {
  if (name == nullptr) return;
  std::string place = DtlCurrentLoadPlace();
  std::lock_guard<std::mutex> lock(theSettingsLock);
  if (place.empty()) {
    // A setting made outside a load has no place, so an older record must not remain.
    theSettings().erase(name);
  } else {
    theSettings()[name] = std::move(place);
  }
}

DtlLoadPlaceScope::DtlLoadPlaceScope(const std::string& file, int line) : mySavedFile(theFile), mySavedLine(theLine) {
  theFile = &file;
  theLine = line;
}

DtlLoadPlaceScope::~DtlLoadPlaceScope() {
  theFile = mySavedFile;
  theLine = mySavedLine;
}

}  // namespace QORRti
