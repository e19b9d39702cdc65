// The engine's part of the HLA 1.3 attribute value set: the attribute names of the named dump. The region
// wrapper joins once the HLA 1.3 region object is part of the library.
#include "ahvps13.h"
#include "objectClassInfo.h"

namespace {

char const* attributeName(DtObjectClassInfo* classInfo, RTI::Handle handle) {
  return classInfo->attrName(handle).c_str();
}

// Installed when the LRC is loaded, before any federate code can make a set.
struct InstallEngineHooks {
  InstallEngineHooks() { DtAhvps13::setEngineHooks(nullptr, &attributeName); }
} const theInstall;

}  // namespace
