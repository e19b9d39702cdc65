#pragma once

// A LAN client's connection without a network: what the client sends is queued to be read by the side that holds
// the socket, what that side sends is recorded, and the client may end the connection. Handed to a socket manager
// through adoptConnection, it goes the way of an accepted connection; the slot it was made for is cleared when
// its owner deletes it.

#include <QOR/qzutil/qzInetTcpSocket.h>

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
    if (mySlot != nullptr) *mySlot = this;
  }
  ~FakeClientSocket() override {
    if (mySlot != nullptr && *mySlot == this) *mySlot = nullptr;
  }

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
  int descriptor() const override { return -1; }
  bool setNonBlockingOption(bool) override { return true; }
  bool setTcpNoDelayOption(bool) override { return true; }
  bool setSendBufferSize(unsigned int) override { return true; }
  bool setReceiveBufferSize(unsigned int) override { return true; }
  int getSendBufferSize() override { return 65536; }
  int getReceiveBufferSize() override { return 65536; }
  int getBytesAvailable() override { return static_cast<int>(myInput.size()); }

 private:
  static constexpr std::size_t theKept = 1 << 20;

  FakeClientSocket** mySlot;
  std::deque<char> myInput;
  bool myHangingUp = false;
  std::vector<char> mySent;
  std::size_t mySentTotal = 0;
};

}  // namespace qorfuzz
