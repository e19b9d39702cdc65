// A component's RID file as the notify-level scan meets it before the file's one load: read, never evaluated,
// within the file-load bounds. Whatever the text, the scan ends and nothing of it runs.

#include <QOR/wix/wixEnvironment.h>

#include <cstdint>
#include <cstdlib>

#include "fuzzFinding.h"
#include "quietStreams.h"
#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static qorfuzz::QuietStreams const quiet;
  qorfuzz::ScratchFile file("ridFileScan", data, size);
  if (!file.made() || !file.written()) return 0;
  int level = -7;
  bool const found = QORRti::DtcScanLeadingInteger(file.path(), "RTI_notifyLevel", &level, QORRti::DtlFileLoadBounds());
  if (!found && level != -7) qorfuzz::finding("ridFileScan", "the level changed although none was found");
  return 0;
}
