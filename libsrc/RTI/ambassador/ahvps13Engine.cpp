// The engine's part of the attribute value set: the region wrapper and the attribute names of the named dump.
#include "ahvps13.h"
#include "objectClassInfo.h"
#include "region13.h"

namespace {

RTI::Region* wrapRegion(DtRegion* region) { return new DtRegion13(region); }

char const* attributeName(DtObjectClassInfo* classInfo, RTI::Handle handle) {
  return classInfo->attrName(handle).c_str();
}

// Installed when the LRC is loaded, before any federate code can make a set.
struct InstallEngineHooks {
  InstallEngineHooks() { DtAhvps::setEngineHooks(&wrapRegion, &attributeName); }
} const theInstall;

}  // namespace
