#include "virERASupport.h"

#include <QOR/rtisupport/popupHelper.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/fedReader.h>
#include <zlib.h>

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

unsigned long crcOfRTIFedFileContents(char const* name) {
  FILE* file = openFedFile(name, false, nullptr, nullptr);
  if (!file) return 0;
  char* buffer = nullptr;
  unsigned int length = 0;
  bool ok = QORRti::DtFedReader::readFileIntoBuffer(file, &buffer, &length);
  std::fclose(file);
  std::unique_ptr<char[]> owned(buffer);
  if (!ok) return 0;
  return crcOfBuff(buffer, length);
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
