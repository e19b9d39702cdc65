// The reader of HLA 1.3 FED files (the configuration-language syntax), on any bytes.

#include <QOR/wix/fedReader13.h>

#include "fomRead.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::readFomFromMemory<QORRti::DtFedReader13>(data, size, "sample.fed");
  return 0;
}
