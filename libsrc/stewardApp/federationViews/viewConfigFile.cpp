/*
 * Test-reads a view configuration file before use and renames it when that read fails, handing
 * back the same name either way.
 */
#include "viewConfigFile.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/envReaderWriter.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

using QORRti::DtFilename;

DtFilename DtCheckedViewConfigFile(DtFilename const& file) {
  struct stat st {};
  // A missing or empty file is no error: it is returned at once, without a warning or a rename.
  if (::stat(file.c_str(), &st) != 0 || (S_ISREG(st.st_mode) && st.st_size == 0)) return file;
  bool ok = false;
  // The size is checked first, so a file above 1048576 bytes is never parsed.
  if (S_ISREG(st.st_mode) && st.st_size <= theMaxViewConfigFileSize) {
    try {
      QORRti::DtEnvXMLReader(false).readFile(file, ok);
    } catch (QORRti::DtException const&) {
      ok = false;
    }
  }
  if (ok) return file;
  std::string aside = std::string(file.c_str()) + ".bad";
  QORRti::DtWarn << "The configuration file " << file << " could not be read; it was moved to " << aside.c_str()
                 << " and the default values are used.\n";
  ::rename(file.c_str(), aside.c_str());
  return file;
}
