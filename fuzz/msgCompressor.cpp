// Inflation of received framed messages, and the round trip: a message compressed and expanded again must
// come back exactly (level and trailer chosen by the input).
//   byte 0: bit 0 round trip, bits 1-4 compression level, bits 5-7 trailer length (round trip)
//   rest:   the received message, or the body to send

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/msgCompressor.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzzFinding.h"
#include "fuzzInput.h"
#include "testHeaderReader.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "msgCompressor";

constexpr unsigned long theMaxMsgSize = 8192;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::uint8_t const options = in.byte();
  unsigned char const level = static_cast<unsigned char>((options >> 1) & 0xF);
  DtMsgCompressor compressor(testReader(), theMaxMsgSize, level == 0 ? 1 : level);
  std::vector<std::uint8_t> rest = in.rest();
  char* result = nullptr;
  unsigned long resultLength = 0;
  if ((options & 1) == 0) {
    std::vector<char> msg(rest.begin(), rest.end());
    if (compressor.uncompressMsg(msg.data(), msg.size(), &result, resultLength)) {
      volatile unsigned sink = 0;
      for (unsigned long k = 0; k < resultLength; ++k) sink = sink + static_cast<unsigned char>(result[k]);
    }
    return 0;
  }
  unsigned long const trailer = (options >> 5) & 0x7;
  std::vector<char> msg = makeTestMessage(DtTestHeaderReader::theHeader + rest.size() + trailer, 0, trailer);
  if (!rest.empty()) std::memcpy(msg.data() + DtTestHeaderReader::theHeader, rest.data(), rest.size());
  std::vector<char> const original = msg;
  if (!compressor.compressMsg(msg.data(), msg.size(), &result, resultLength)) return 0;
  std::vector<char> packed(result, result + resultLength);
  if (!compressor.uncompressMsg(packed.data(), packed.size(), &result, resultLength)) {
    finding(theTarget, "a message it compressed did not expand again");
  }
  std::vector<char> expanded(result, result + resultLength);
  // The expansion carries the compressed flag cleared and its own size, as the original does.
  if (expanded != original) finding(theTarget, "a message came back changed from compression");
  return 0;
}
