#pragma once

#include <QOR/qzutil/qzString.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace QORRti {

// A file name: a DtString whose directory separators are always '/'. Every constructor and assignment
// turns '\' into '/'; text added through the inherited DtString operations is not normalised.
class DtFilename : public DtString {
 public:
  static char const theSeparator;

  DtFilename();
  DtFilename(char const* name);
  DtFilename(DtString const& name);
  DtFilename(DtFilename const& other);
  ~DtFilename() override;

  DtFilename& operator=(DtFilename const& other);
  DtFilename& operator=(DtString const& other) override;
  DtFilename& operator=(char const* text) override;

  virtual bool absolute() const;
  virtual bool relative() const;
  // Joins tail below this name (one '/' between); an absolute tail replaces the name.
  virtual DtFilename& append(DtFilename const& tail);
  // Puts dir in front of a relative name; an absolute name is left as it is.
  virtual DtFilename& prepend(DtFilename const& dir);
  // The text after the last '.' of the last path component, or "".
  virtual DtString extension() const;
  virtual DtFilename& setExtension(DtString const& ext);
  // Keeps the directory part with its trailing '/'.
  virtual DtFilename& stripFilename();
  // Keeps the last path component.
  virtual DtFilename& stripPath();
  virtual DtFilename& stripExtension();
  virtual bool isWritable() const;
  virtual bool isReadable() const;
  virtual std::int64_t fileLength() const;
  virtual bool exists() const;
  // True when the name exists as it is or below dir; in the latter case the name becomes that path.
  virtual bool searchAlternatePath(char const* dir);

  static DtFilename stripPath(DtFilename const& name);
  static DtFilename stripFilename(DtFilename const& name);
  static DtFilename stripExtension(DtFilename const& name);
  // dir + '/' + name, or name when it is absolute or dir is empty; always inserts the '/'.
  static DtFilename combine(DtFilename const& dir, DtFilename const& name);
  // The canonical absolute path of an existing name into out (empty otherwise); returns a copy of out.
  static DtString absolutePath(DtString const& name, DtString& out);
  static DtFilename const& nullFilename();
  static char separator();

 private:
  void replaceSlashes();
};

FILE* DtFileOpen(char const* path, char const* mode);
int DtFileClose(FILE* file);
// Creates every directory along path (mode 0750); true when this call created at least one.
bool DtMakeDirectory(DtFilename const& path);
// Removes the plain entries of dir and then dir itself; does not descend into subdirectories.
bool DtDeleteDirectory(DtFilename const& dir);
// The real user's home from the password database; empty when there is no entry.
DtFilename DtGetUserHomeDirectory();
// The per-user configuration directory, "<home>/.qor"; not created here.
DtFilename DtGetQorUserConfigurationDirectory();
DtFilename DtGetTempDirectory();
// The bare names of all entries ("." and ".." included); empty when the directory cannot be opened.
std::vector<DtFilename> DtGetFileListFromDirectory(DtString directory, DtString unused = DtString());
DtString DtGetCwd();

}  // namespace QORRti
