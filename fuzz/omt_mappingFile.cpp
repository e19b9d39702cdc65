// The datatype manager's mapping file on any contents, then written back and read again.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  QORRti::DtNotifyLevel = 0;
  if (size > (1u << 16)) return 0;
  qorfuzz::ScratchFile file("omt_mappingFile", data, size);
  if (!file.made()) return 0;
  char const* const path = file.path();
  QORRti::DtDatatypeManager manager;
  manager.fillDefaultDatatypeRepList();
  try {
    // An exception from this read skips the write and the second read.
    manager.readFile(path);
    // Writes over the scratch file the input came from, so the second manager parses the writer's
    // output, not the fuzzed bytes. That manager gets no default list first, and the two are not
    // compared.
    manager.writeFile(path);
    QORRti::DtDatatypeManager again;
    again.readFile(path);
  } catch (QORRti::DtException const&) {
  }
  return 0;
}
