// Bundles of framed messages. A received bundle is walked message by message; and messages the input
// describes are bundled and walked again, which must give back exactly what went in.
//   byte 0: alignment (index into 0, 1, 2, 4, 8, 16); byte 1: bit 0 round trip, else walk
//   walk:       the rest is the received bundle
//   round trip: u8 body lengths and body bytes, each made a framed message of the test framing

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/msgBundler.h>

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
constexpr char const* theTarget = "msgBundler";

unsigned long const theAlignments[] = {0, 1, 2, 4, 8, 16};

void walk(DtMsgBundler& bundler, char* received, std::size_t size, std::vector<std::vector<char>>* out) {
  if (!bundler.unbundle(received, size)) return;
  char* msg = nullptr;
  unsigned long length = 0;
  // Every message found takes at least one byte, so the bound only guards the harness.
  for (std::size_t i = 0; i <= size && bundler.recvNextMsgFromBundle(&msg, length); ++i) {
    if (msg < received || length > size || msg + length > received + size) {
      finding(theTarget, "a message of the bundle lies outside the received bytes");
    }
    if (out) out->emplace_back(msg, msg + length);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  unsigned long const alignment = theAlignments[in.choose(6)];
  bool const roundTrip = in.flag();
  auto reader = testReader();
  if (!roundTrip) {
    std::vector<std::uint8_t> bytes = in.rest();
    std::vector<char> received(bytes.begin(), bytes.end());
    DtMsgBundler bundler(reader, 0, alignment);
    walk(bundler, received.data(), received.size(), nullptr);
    return 0;
  }
  DtMsgBundler sender(reader, 4096, alignment);
  std::vector<std::vector<char>> sent;
  while (!in.empty()) {
    std::vector<std::uint8_t> body = in.shortBytes();
    std::vector<char> msg = makeTestMessage(DtTestHeaderReader::theHeader + body.size(), 0);
    if (!body.empty()) std::memcpy(msg.data() + DtTestHeaderReader::theHeader, body.data(), body.size());
    if (!sender.addToBundle(msg.data(), msg.size())) break;
    sent.push_back(msg);
  }
  char* bundle = nullptr;
  unsigned long length = 0;
  if (!sender.getBundle(&bundle, length)) {
    if (!sent.empty()) finding(theTarget, "a bundle holding messages was not handed out");
    return 0;
  }
  // Received at the same alignment as the bundle was built at, as a receive buffer is.
  std::vector<char> storage(length + 16);
  char* received = storage.data() +
                   ((reinterpret_cast<std::uintptr_t>(bundle) - reinterpret_cast<std::uintptr_t>(storage.data())) & 15);
  std::memcpy(received, bundle, length);
  DtMsgBundler receiver(reader, 0, alignment);
  std::vector<std::vector<char>> got;
  walk(receiver, received, length, &got);
  if (got.size() != sent.size()) finding(theTarget, "the bundle gave back another number of messages");
  for (std::size_t i = 0; i < sent.size(); ++i) {
    if (got[i] != sent[i]) finding(theTarget, "a bundled message came back changed");
  }
  return 0;
}
