// FOM module blocks as the executive's file table (the file distributor's) takes them from federates, with the
// distributor thread's completion step: any block count, sequence number, size and module name. A block must be
// refused, or kept where it belongs; a file the table calls complete holds exactly the bytes of its blocks.
//   byte 0, bit 7 clear: the rest is packets, each a big-endian 24-bit length and the bytes, decoded by the
//   message factory as a received packet is; bit 7 set: the rest is 6-byte records that build blocks
//   (name, block count, sequence number, size), so that deep reassembly states are reached quickly.
//   byte 0, bit 0: the table is a federate's (handle 5) rather than the executive's (handle 0).

#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../libsrc/exec/execFileTable.h"
#include "msgFactory.h"
#include "rtiMsgs.h"

namespace {

// The table with the distributor thread's step once a block completes its file: the record is marked complete.
class Table : public DtFileDistributor {
 public:
  using DtFileDistributor::DtFileDistributor;
  void markComplete(QORRti::DtString const& key) {
    if (DtFileInformation* r = record(key)) r->complete = true;
  }
};

char const* const theNames[] = {"Mod.xml", "dir/Mod.xml", "..", "", "Other.xml", "/abs/Other.xml", ".", "a/b/"};

void check(Table& table) {
  for (char const* name : theNames) {
    DtExecFileRecord r = table.takeFedFile(DtExecModuleKey(name));
    if (!r) continue;
    // A complete file: its contents inside its block count.
    if (!r->complete || !r->data || r->size > static_cast<unsigned long>(r->blockCount) * DtFomModuleBlockSize ||
        r->blockCount == 0)
      std::abort();
  }
}

void take(Table& table, DtRtiMsg const& msg) {
  bool complete = false;
  if (msg.msgKind() == DtFomModuleDistributionMsgKind || msg.msgKind() == DtFomModuleDistExecMsgKind) {
    auto const& block = static_cast<DtFomModuleDistributionMsg const&>(msg);
    if (!table.fileReceived(block, complete) || !complete) return;
    QORRti::DtString const key = DtExecModuleKey(block.fomModuleName());
    if (table.takeFedFile(key)) std::abort();  // complete only once the caller says so
    table.markComplete(key);
  } else if (msg.msgKind() == DtFomModuleRequestMsgKind) {
    table.fileRequested(static_cast<DtFomModuleRequestMsg const&>(msg));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size < 1) return 0;
  QORRti::DtWarn.detachPrinter(&QORRti::DtStandardOutConsole);
  QORRti::DtDebug.detachPrinter(&QORRti::DtStandardOutConsole);
  unsigned long handle = (data[0] & 1) ? 5 : 0;
  Table table(1, static_cast<unsigned int>(handle), "Fed1");
  std::size_t at = 1;
  if (data[0] & 0x80) {
    static std::string const bytes(70000, 'x');
    for (; at + 6 <= size; at += 6) {
      DtFomModuleDistExecMsg b;
      b.setFomModuleName(theNames[data[at] % (sizeof theNames / sizeof *theNames)]);
      b.setFullFedExName((data[at] & 0x40) ? "Other" : "Fed1");
      b.setSourceID((data[at] & 0x80) ? handle : 9);
      b.setDestination(handle == 0 ? 0 : ((data[at] & 0x20) ? 0 : 7));
      unsigned short blocks = static_cast<unsigned short>((data[at + 1] << 8) | data[at + 2]);
      unsigned short seq = static_cast<unsigned short>((data[at + 3] << 8) | data[at + 4]);
      unsigned sizes[] = {0, 1, 10, 64999, 65000, 65001, 65535, 100};
      unsigned short n = static_cast<unsigned short>(sizes[data[at + 5] % 8] > 65535 ? 65535 : sizes[data[at + 5] % 8]);
      b.setBlock(blocks, seq, n, bytes.data());
      take(table, b);
    }
  } else {
    DtDfltMsgFactory factory;
    while (at + 3 <= size) {
      std::size_t n =
          (static_cast<std::size_t>(data[at]) << 16) | (static_cast<std::size_t>(data[at + 1]) << 8) | data[at + 2];
      at += 3;
      if (n > size - at) n = size - at;
      std::unique_ptr<DtRtiMsg> msg = factory.decode(data + at, n, nullptr);
      at += n;
      if (msg) take(table, *msg);
    }
  }
  check(table);
  return 0;
}
