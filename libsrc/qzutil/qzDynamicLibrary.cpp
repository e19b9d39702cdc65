/*
 * Wraps one dlopen handle: create builds the object and opens it, procAddress looks symbols up,
 * and the destructor closes the library. The handle is null until an open succeeds and again after
 * one fails, which is what isValid reports. Both open and procAddress leave a text for error when
 * the loader refuses.
 */
#include <QOR/qzutil/qzDynamicLibrary.h>
#include <dlfcn.h>

#include <cstring>

namespace QORRti {

// The caller owns the result, which comes back even if open failed, so isValid must be tested.
DtDynamicLibrary* DtDynamicLibrary::create(DtString const& name, bool addExtension, bool lazy, bool global) {
  auto library = std::make_unique<DtDynamicLibrary>(name);
  library->open(addExtension, lazy, global);
  return library.release();
}

DtString DtDynamicLibrary::standardExtension() { return DtString(".so"); }

DtDynamicLibrary::DtDynamicLibrary(DtString const& name) : myName(name) {}

DtDynamicLibrary::~DtDynamicLibrary() {
  if (myHandle != nullptr) dlclose(myHandle);
}

bool DtDynamicLibrary::open(bool addExtension, bool lazy, bool global) {
  if (addExtension) myName += standardExtension();
  if (myHandle != nullptr) {
    // Reopening replaces the old handle rather than leaking it.
    dlclose(myHandle);
    myHandle = nullptr;
  }
  int flags = (lazy ? RTLD_LAZY : RTLD_NOW) | (global ? RTLD_GLOBAL : RTLD_LOCAL);
  myHandle = dlopen(myName.c_str(), flags);
  if (myHandle == nullptr) {
    char const* reason = dlerror();
    DtString text("dlopen returned NULL (Error: ");
    text += reason != nullptr ? reason : "";
    text += ")";
    setError(text);
    return false;
  }
  return true;
}

bool DtDynamicLibrary::isValid() const { return myHandle != nullptr; }

void* DtDynamicLibrary::procAddress(DtString const& symbol) {
  if (myHandle == nullptr) return nullptr;
  myError.reset();
  dlerror();  // clear any stale report so that the one below is ours
  void* address = dlsym(myHandle, symbol.c_str());
  // A symbol may legitimately resolve to null, so dlerror decides failure, not the address.
  char const* reason = dlerror();
  if (reason != nullptr) {
    DtString text("Could not find symbol ");
    text += symbol;
    text += " in library ";
    text += myName;
    text += ": error returned-> ";
    text += reason;
    setError(text);
    return nullptr;
  }
  return address;
}

// The pointer lasts until a later procAddress or failed open replaces the text.
char const* DtDynamicLibrary::error() const { return myError.get(); }

DtString DtDynamicLibrary::libraryName() const { return myName; }

void DtDynamicLibrary::setError(DtString const& text) {
  std::size_t n = std::strlen(text.c_str());
  // The extra byte holds the terminating zero.
  myError = std::make_unique<char[]>(n + 1);
  std::memcpy(myError.get(), text.c_str(), n + 1);
}

}  // namespace QORRti
