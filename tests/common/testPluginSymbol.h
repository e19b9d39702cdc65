#pragma once

// What the test plug-in library counts and keeps, read through its symbols once the RTI has loaded it.

#include <dlfcn.h>

#include <string>

#include "rtiPluginMgr.h"

namespace QorTest {

// The test plug-in's symbol of that name; nullptr while the library is not loaded. NOLOAD: looking must not load it.
template <typename T>
T* pluginSymbol(char const* name) {
  void* library = ::dlopen(QOR_TEST_PLUGIN_DIR "/libqorTestPlugin.so", RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return nullptr;
  T* symbol = static_cast<T*>(::dlsym(library, name));
  ::dlclose(library);
  return symbol;
}

// Hands the test plug-in's plugins.xml to the plug-in manager for the life of the scope.
class PluginFixtureScope {
 public:
  PluginFixtureScope() { DtRtiPluginManager::setPluginFilePath(QOR_TEST_PLUGIN_DIR "/plugins.xml"); }
  ~PluginFixtureScope() { DtRtiPluginManager::setPluginFilePath(std::string()); }
  PluginFixtureScope(PluginFixtureScope const&) = delete;
  PluginFixtureScope& operator=(PluginFixtureScope const&) = delete;
};

}  // namespace QorTest
