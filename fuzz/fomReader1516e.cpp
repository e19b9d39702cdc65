// The reader of IEEE 1516-2010 FDD documents and FOM modules (XML), on any bytes.

#include <QOR/wix/fedReader1516e.h>

#include "fomRead.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::readFomFromMemory<QORRti::DtFedReader1516e>(data, size, "sample.xml");
  return 0;
}
