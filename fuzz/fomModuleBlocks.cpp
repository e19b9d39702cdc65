// FOM module blocks as a federate's file distributor receives them: a run of packets, each decoded by the
// message factory; those of the distribution kinds are handed to the distributor, which must place every
// block inside the file it claims to belong to and never hold more bytes than the blocks it accepted.
//   Each packet: a 16-bit length, then its bytes. The distributor serves federation "F" as federate 5.

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fileDistributor.h"
#include "fuzzInput.h"
#include "msgFactory.h"
#include "rtiMsgs.h"

namespace {

struct QuietStreams {
  QuietStreams() {
    QORRti::DtWarn.detachPrinter(&QORRti::DtStandardOutConsole);
    QORRti::DtDebug.detachPrinter(&QORRti::DtStandardOutConsole);
    QORRti::DtFatal.detachPrinter(&QORRti::DtStandardOutConsole);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size) {
  static QuietStreams quiet;
  static DtDfltMsgFactory factory;
  qorfuzz::FuzzInput input(data, size);
  DtFileDistributor distributor(1, 5, "F");
  std::vector<QORRti::DtString> names;
  for (int packets = 0; packets < 64 && !input.empty(); ++packets) {
    std::size_t const length = (static_cast<std::size_t>(input.byte()) << 8) | input.byte();
    std::vector<std::uint8_t> bytes = input.bytes(length);
    std::vector<char> packet(bytes.begin(), bytes.end());
    std::unique_ptr<DtRtiMsg> msg = factory.decode(packet.data(), packet.size(), nullptr);
    if (!msg) continue;
    if (msg->msgKind() != DtFomModuleDistributionMsgKind && msg->msgKind() != DtFomModuleDistExecMsgKind) continue;
    auto const& block = static_cast<DtFomModuleDistributionMsg const&>(*msg);
    bool complete = false;
    if (!distributor.fileReceived(block, complete)) continue;
    QORRti::DtString const name = QORRti::DtFilename::stripPath(QORRti::DtFilename(block.fomModuleName().c_str()));
    names.push_back(name);
    if (complete && distributor.fileSize(name) != 0) std::abort();  // complete only once the caller says so
  }
  for (QORRti::DtString const& name : names) {
    std::shared_ptr<DtFileInformation> info = distributor.takeFedFile(name);
    if (info) std::abort();  // nothing was marked complete
  }
  return 0;
}
