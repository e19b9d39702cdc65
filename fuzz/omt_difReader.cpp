// The OMT DIF reader of HLA 1.3 object models on any bytes (written to a scratch file, which the reader
// takes by name).

#include <QOR/omtReader/omtFileReader.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  QORRti::DtNotifyLevel = 0;
  if (size > (1u << 20)) return 0;
  qorfuzz::ScratchFile file("omt_difReader", data, size);
  if (!file.made()) return 0;
  char const* const path = file.path();
  try {
    QORRti::DtOMTFileReader reader;
    std::unique_ptr<QORRti::DtOMTTree> tree(reader.readFile(path, nullptr));
  } catch (QORRti::DtException const&) {
  }
  return 0;
}
