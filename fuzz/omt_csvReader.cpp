// The CSV reader on any file contents: every line, its column count and its fields.

#include <QOR/omtReader/attributeHistory.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 20)) return 0;
  qorfuzz::ScratchFile file("omt_csvReader", data, size);
  if (!file.made()) return 0;
  char const* const path = file.path();
  {
    QORRti::DtCSVReader reader{QORRti::DtFilename(path)};
    for (int lines = 0; lines < 100000 && reader.readLine(); ++lines) {
      int columns = reader.numColumns();
      bool ok = false;
      reader.intVar(columns - 1, &ok);
      reader.stringVar(0, -1);
      reader.stringVar(-2, -1);
      reader.setSeparator(reader.separator() == ',' ? ';' : ',');
    }
  }
  return 0;
}
