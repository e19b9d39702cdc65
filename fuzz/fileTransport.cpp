// The file transport protocol as a receiving transporter reads it: the byte stream of one transfer from a
// sending peer (packets with their lengths, file identifier, data length and file name), taken in by
// DtInetFileTransporter::receiveFile from a socket stand-in in pieces whose size the input chooses, so that
// every split of a header is tried; at its end the peer has gone. A file that comes through whole is written
// into a scratch directory and removed again by the transfer callback.
//   byte 0: bits 0-2 largest piece 2^(n-1) bytes (0: all there is)
//   rest:   the stream

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetFileTransport.h>
#include <QOR/qzutil/qzInetTcpSocket.h>
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzzInput.h"
#include "streamSocket.h"
#include "tempDir.h"

namespace {

using qorfuzz::StreamSocket;

void writeFile(char const* path, std::string const& text) {
  int fd = ::open(path, O_WRONLY);
  if (fd < 0) return;
  (void)!::write(fd, text.data(), text.size());
  ::close(fd);
}

// Without the privilege for a network namespace, one inside a user namespace whose root is this user, so that
// the scratch files stay this user's; where neither can be had the listener stays where it is.
void enterUserNetns() {
  std::string const uid = std::to_string(::getuid());
  std::string const gid = std::to_string(::getgid());
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0) return;
  writeFile("/proc/self/setgroups", "deny");
  writeFile("/proc/self/uid_map", "0 " + uid + " 1");
  writeFile("/proc/self/gid_map", "0 " + gid + " 1");
}

// A received file has served its purpose once it is written: keep the scratch directory small.
void removeReceived(QORRti::DtFilename const& path, void*) { std::remove(path.c_str()); }

struct Receiver {
  Receiver() {
    // The transporter listens for transfers as it is built; in a network namespace of its own (where one can be
    // had) that listener is out of every other program's reach. It is never asked to accept: the streams come
    // through the stand-in.
    if (::unshare(CLONE_NEWNET) != 0) enterUserNetns();
    transporter = std::make_unique<QORRti::DtInetFileTransporter>(0, false, 1, QORRti::DtFilename(dir.path().c_str()));
    transporter->addFileTransferedCallback(removeReceived, nullptr);
    // A stream that stops short ends with its peer, never on the idle limit.
    transporter->setIdleLimit(1.0);
  }
  QorTest::TempDir dir{"qorfuzz-filetransport"};
  std::unique_ptr<QORRti::DtInetFileTransporter> transporter;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static Receiver theReceiver;
  qorfuzz::FuzzInput in(data, size);
  std::uint8_t const options = in.byte();
  unsigned int const pieceBits = options & 0x7;
  std::size_t const piece = pieceBits == 0 ? 0 : (std::size_t{1} << (pieceBits - 1));
  StreamSocket socket(in.rest(), piece);
  theReceiver.transporter->receiveFile(&socket);
  return 0;
}
