// The TCP message framing: a byte stream from a peer, assembled into messages by DtTcpMsgSocket and expanded
// when flagged compressed. The stream arrives through a socket stand-in in pieces whose size the input
// chooses, so that every split of a size field or body is tried; at its end the peer has gone.
//   byte 0: bit 0 compression on at the receiver, bits 1-3 largest piece 2^n bytes (0: all there is)
//   rest:   the stream

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/tcpMsgSocket.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzzInput.h"
#include "streamSocket.h"
#include "testHeaderReader.h"

namespace {

using qorfuzz::StreamSocket;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::uint8_t const options = in.byte();
  unsigned int const pieceBits = (options >> 1) & 0x7;
  std::size_t const piece = pieceBits == 0 ? 0 : (std::size_t{1} << (pieceBits - 1));
  auto* socket = new StreamSocket(in.rest(), piece);
  DtTcpMsgSocket receiver(socket, testReader(), 65536, -1);
  if (options & 1) receiver.enableCompression(6);
  // Each call consumes at least one byte or ends the connection; the bound only guards the harness.
  std::size_t const calls = 2 * (size + 4);
  volatile unsigned sink = 0;
  for (std::size_t i = 0; i < calls; ++i) {
    char* msg = nullptr;
    int n = 0;
    try {
      n = receiver.recvMessage(&msg);
    } catch (QORRti::DtException const&) {
      break;
    }
    if (n < 0) break;
    if (n > 0) {
      for (int k = 0; k < n; ++k) sink = sink + static_cast<unsigned char>(msg[k]);
    }
  }
  return 0;
}
