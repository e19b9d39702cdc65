#pragma once

#include <QOR/qzutil/qzUnicode.h>

#include <cstdint>

namespace QORRti {

// A file name in Unicode, with the rules of DtFilename: every "\" becomes "/", and the file tests hand the
// name to the system in UTF-8.
class DtUcFilename : public DtUcString {
 public:
  DtUcFilename() {}
  // UTF-8 text; a null pointer gives the empty name.
  DtUcFilename(char const* utf8);
  DtUcFilename(DtUcString const& name);
  DtUcFilename(DtUcFilename const& other);
  DtUcFilename& operator=(DtUcFilename const& other);
  DtUcFilename& operator=(DtUcString const& name);
  DtUcFilename& operator=(char const* utf8);
  virtual ~DtUcFilename();

  virtual bool absolute() const;
  virtual bool relative() const;
  virtual DtUcFilename& append(DtUcFilename const& tail);
  virtual DtUcFilename& prepend(DtUcFilename const& dir);
  virtual DtUcString extension() const;
  virtual DtUcFilename& setExtension(DtUcString const& ext);
  virtual DtUcFilename& stripFilename();
  virtual DtUcFilename& stripPath();
  virtual DtUcFilename& stripExtension();
  virtual bool isWritable() const;
  virtual bool isReadable() const;
  virtual std::int64_t fileLength() const;
  virtual bool exists() const;

  static DtUcFilename stripPath(DtUcFilename const& name);
  static DtUcFilename stripFilename(DtUcFilename const& name);
  static DtUcFilename stripExtension(DtUcFilename const& name);
  static DtUcFilename combine(DtUcFilename const& dir, DtUcFilename const& name);
  static DtUcString replaceSlashes(DtUcString const& name);
  static DtUcFilename const& nullFilename();
  static DtUnicodeChar separator() { return theSeparator; }

  void replaceSlashes();

 private:
  static DtUnicodeChar const theSeparator;
};

}  // namespace QORRti
