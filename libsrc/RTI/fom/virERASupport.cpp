#include "virERASupport.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/popupHelper.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/fedReader.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

using QORRti::DtFilename;

namespace DtVirERASupport {

unsigned long crcOfBuff(char const* buffer, unsigned int const& length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  if (buffer == nullptr || length == 0) return crc;
  return crc32(crc, reinterpret_cast<Bytef const*>(buffer), length);
}

namespace {
void describe(DtFilename const& path, bool* readable, bool* exists) {
  if (readable) *readable = path.isReadable();
  if (exists) *exists = path.exists();
}
}  // namespace

FILE* openFedFile(char const* name, bool binary, bool* readable, bool* exists) {
  if (name == nullptr) return nullptr;
  char const* mode = binary ? "rb" : "rt";
  DtFilename given(name);
  if (FILE* f = std::fopen(name, mode)) {
    describe(given, readable, exists);
    return f;
  }
  char const* config = std::getenv("RTI_CONFIG");
  if (config == nullptr) {
    describe(given, readable, exists);
    return nullptr;
  }
  DtFilename joined(config);
  joined.append(given);
  if (FILE* f = std::fopen(joined.c_str(), mode)) {
    describe(joined, readable, exists);
    return f;
  }
  DtFilename base(config);
  base.append(DtFilename::stripPath(given));
  if (base.exists()) {
    if (FILE* f = std::fopen(base.c_str(), mode)) {
      describe(base, readable, exists);
      return f;
    }
  }
  describe(joined, readable, exists);
  return nullptr;
}

// Every create and join takes the checksum of each module and of the MIM: it is taken as the file streams by, in
// pieces of a buffer on the stack, which gives the checksum of the whole file (crc32 continues over pieces) without
// building the file in memory. A file the reader would not take (larger than its bound, or failing to read) has
// none, with the reader's warning on a read error.
unsigned long crcOfRTIFedFileContents(char const* name) {
  FILE* file = openFedFile(name, false, nullptr, nullptr);
  if (!file) return 0;
  std::size_t const bound = QORRti::DtFedReader::theMaxFileSize;
  struct stat status {};
  if (::fstat(::fileno(file), &status) == 0 && S_ISREG(status.st_mode) &&
      static_cast<unsigned long long>(status.st_size) > bound) {
    std::fclose(file);
    return 0;
  }
  uLong crc = crc32(0L, Z_NULL, 0);
  std::size_t total = 0;
  char piece[16384];
  for (;;) {
    std::size_t const got = std::fread(piece, 1, sizeof piece, file);
    if (std::ferror(file)) {
      QORRti::DtWarn("DtFedFileTransport::readFile: Error reading file.\n");
      std::fclose(file);
      return 0;
    }
    if (got == 0) break;
    total += got;
    if (total > bound) {
      std::fclose(file);
      return 0;
    }
    crc = crc32(crc, reinterpret_cast<Bytef const*>(piece), static_cast<uInt>(got));
  }
  std::fclose(file);
  return crc;
}

DtFilename const& getStandardMimPath() {
  static DtFilename const thePath = [] {
    DtFilename path(DtRtiLibPath(QORRti::DtString()).c_str());
    path.append(DtFilename(".."));
    path.append(DtFilename("bin"));
    path.append(DtFilename("HLAstandardMIM.xml"));
    return path;
  }();
  return thePath;
}

}  // namespace DtVirERASupport

// The pop-up the federate's assistant client installs writes the line itself: writing it here too printed every
// message twice.
void DtFomPopup(QORRti::DtString const& text, QORRti::DtOutputStream& stream) {
  DtPopupHelper::popupAssistantMessage(text, stream, QORRti::DtString());
}
