// The latency-test report codec on bytes from the wire. A block it accepts must encode into the size it
// announces and decode from that encoding to the same encoding again.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzzFinding.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "latencyReport";

std::vector<unsigned char> encoded(DtAveragedLatencyTestReport const& report) {
  // Exactly the announced size: an encoding that runs past it is caught as an overflow.
  std::vector<unsigned char> out(report.sizeRequiredToDecode());
  report.encodeToMsg(out.data());
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::vector<unsigned char> block(data, data + size);
  DtAveragedLatencyTestReport report;
  try {
    report.decodeFromMsg(block.data(), static_cast<unsigned int>(block.size()));
  } catch (QORRti::DtException const&) {
    return 0;
  }
  DtRIDParameters::DtAsynchronousIOModeEnum initiator, recipient;
  report.getProcessingModel(initiator, recipient);
  volatile bool queued = DtAveragedLatencyTestReport::requiresQueueMsgStamp(initiator) ||
                         DtAveragedLatencyTestReport::requiresQueueMsgStamp(recipient);
  (void)queued;
  std::vector<unsigned char> first = encoded(report);
  DtAveragedLatencyTestReport again;
  try {
    again.decodeFromMsg(first.data(), static_cast<unsigned int>(first.size()));
  } catch (QORRti::DtException const&) {
    finding(theTarget, "the encoding of an accepted report is refused");
  }
  if (encoded(again) != first) finding(theTarget, "an accepted report changed in an encode and decode");
  return 0;
}
