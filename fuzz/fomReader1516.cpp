// The reader of IEEE 1516-2000 FDD documents (XML), on any bytes.

#include <QOR/wix/fedReader1516.h>

#include "fomRead.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::readFomFromMemory<QORRti::DtFedReader1516>(data, size, "sample.xml");
  return 0;
}
