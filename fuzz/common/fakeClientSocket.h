#pragma once

// A LAN client's connection without a network: what the client sends is queued to be read by the side that holds
// the socket, what that side sends is recorded, and the client may end the connection. Handed to a socket manager
// through adoptConnection, it goes the way of an accepted connection; the slot it was made for is cleared when
// its owner deletes it.
//
// Behind it lies a real connected loopback pair of this process, both ends held until the fake is deleted, and
// descriptor() is the accepted end: a hub that asks the kernel who holds the other end of a connection finds this
// process's user, as it would for a dorazad this user started. Nothing is ever read from or written to the pair,
// the fake's own queues stand in for it; the hub's loop reads every client through recv() without polling (the
// descriptors are polled only while the program waits, which the fuzz targets never do).

#include <QOR/qzutil/qzInetTcpSocket.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

namespace qorfuzz {

class FakeClientSocket : public QORRti::DtInetTcpSocket {
 public:
  FakeClientSocket(QORRti::DtInetEndpoint const& peer, FakeClientSocket** slot) : mySlot(slot) {
    myDestination = peer;
    myLocalEndpoint = QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), 24600, QORRti::DtInetProtocolTCP);
    myState = QORRti::DtInetSockConnected;
    connectLoopbackPair();
    if (mySlot != nullptr) *mySlot = this;
  }
  ~FakeClientSocket() override {
    if (mySlot != nullptr && *mySlot == this) *mySlot = nullptr;
    closeAbortively(myAccepted);
    closeAbortively(myConnecting);
  }
  FakeClientSocket(FakeClientSocket const&) = delete;
  FakeClientSocket& operator=(FakeClientSocket const&) = delete;

  // Bytes the client sends.
  void arrive(char const* data, std::size_t n) { myInput.insert(myInput.end(), data, data + n); }
  // The client ends the connection once what it sent has been read.
  void hangUp() { myHangingUp = true; }
  // What the holder sent the client, and how much; the record is kept short.
  std::vector<char> const& sent() const { return mySent; }
  std::size_t sentTotal() const { return mySentTotal; }
  void forgetSent() { mySent.clear(); }

  int recv(char* buffer, unsigned long length, unsigned int) override {
    if (myState != QORRti::DtInetSockConnected) return -1;
    if (myInput.empty()) {
      if (!myHangingUp) return 0;
      myState = QORRti::DtInetSockTerminated;
      return -1;
    }
    std::size_t n = std::min<std::size_t>(length, myInput.size());
    std::copy(myInput.begin(), myInput.begin() + static_cast<std::ptrdiff_t>(n), buffer);
    myInput.erase(myInput.begin(), myInput.begin() + static_cast<std::ptrdiff_t>(n));
    return static_cast<int>(n);
  }
  int send(char* data, unsigned long length, unsigned int) override {
    if (myState != QORRti::DtInetSockConnected) return -1;
    mySentTotal += length;
    if (mySent.size() < theKept) mySent.insert(mySent.end(), data, data + std::min<unsigned long>(length, theKept));
    return static_cast<int>(length);
  }
  bool closeSocket() override {
    myState = QORRti::DtInetSockClosed;
    return true;
  }
  int state() override { return myState; }
  bool isOk() override { return myState == QORRti::DtInetSockConnected; }
  // The accepted end of the loopback pair, -1 when the pair could not be made.
  int descriptor() const override { return myAccepted; }
  bool setNonBlockingOption(bool) override { return true; }
  bool setTcpNoDelayOption(bool) override { return true; }
  bool setSendBufferSize(unsigned int) override { return true; }
  bool setReceiveBufferSize(unsigned int) override { return true; }
  int getSendBufferSize() override { return 65536; }
  int getReceiveBufferSize() override { return 65536; }
  int getBytesAvailable() override { return static_cast<int>(myInput.size()); }

 private:
  static constexpr std::size_t theKept = 1 << 20;

  // Listens on a free loopback port, connects and accepts with plain blocking calls, which a loopback connection
  // completes at once; the listening socket goes at once.
  void connectLoopbackPair() {
    int listening = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listening < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t size = sizeof address;
    if (::bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && ::listen(listening, 1) == 0 &&
        ::getsockname(listening, reinterpret_cast<sockaddr*>(&address), &size) == 0) {
      myConnecting = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (myConnecting >= 0 && ::connect(myConnecting, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        myAccepted = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
      if (myAccepted < 0) closeAbortively(myConnecting);
    }
    ::close(listening);
  }
  // Ends without TIME_WAIT: thousands of inputs a second would otherwise use up the loopback ports.
  static void closeAbortively(int& fd) {
    if (fd < 0) return;
    linger abort{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    ::close(fd);
    fd = -1;
  }

  FakeClientSocket** mySlot;
  int myConnecting = -1;
  int myAccepted = -1;
  std::deque<char> myInput;
  bool myHangingUp = false;
  std::vector<char> mySent;
  std::size_t mySentTotal = 0;
};

}  // namespace qorfuzz
