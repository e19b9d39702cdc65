#pragma once

// What the test plug-in library counts and keeps, read through its symbols once the RTI has loaded it.

#include <dlfcn.h>

namespace QorTest {

// The test plug-in's symbol of that name; nullptr while the library is not loaded. NOLOAD: looking must not load it.
template <typename T>
T* pluginSymbol(char const* name) {
  void* library = ::dlopen(QOR_LIB_DIR "/../plugins/libqorTestPlugin.so", RTLD_LAZY | RTLD_NOLOAD);
  if (!library) return nullptr;
  T* symbol = static_cast<T*>(::dlsym(library, name));
  ::dlclose(library);
  return symbol;
}

}  // namespace QorTest
