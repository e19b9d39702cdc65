#pragma once

#include <QOR/qzutil/qzString.h>

#include <memory>

namespace QORRti {

// A shared library opened by name, with symbol look-up; failures are kept as an error text, never thrown.
class DtDynamicLibrary {
 public:
  // A new object on which open() has been called; returned also when opening failed (test isValid()).
  static DtDynamicLibrary* create(DtString const& name, bool addExtension, bool lazy, bool global);
  static DtString standardExtension();

  explicit DtDynamicLibrary(DtString const& name);
  DtDynamicLibrary(DtDynamicLibrary const&) = delete;
  DtDynamicLibrary& operator=(DtDynamicLibrary const&) = delete;
  virtual ~DtDynamicLibrary();

  // The symbol's address, or null (see error()).
  virtual void* procAddress(DtString const& symbol);
  virtual bool open(bool addExtension, bool lazy, bool global);

  bool isValid() const;
  // The last error text, or null when there is none.
  char const* error() const;
  DtString libraryName() const;

 private:
  void setError(DtString const& text);

  void* myHandle = nullptr;
  DtString myName;
  std::unique_ptr<char[]> myError;
};

}  // namespace QORRti
