#pragma once

// A peer's byte stream without a network: recv() hands it out in pieces of at most the size given (0: all there
// is), so that every split of a header is tried; at its end the peer has gone.

#include <QOR/qzutil/qzInetTcpSocket.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qorfuzz {

class StreamSocket : public QORRti::DtInetTcpSocket {
 public:
  StreamSocket(std::vector<std::uint8_t> stream, std::size_t piece) : myStream(std::move(stream)), myPiece(piece) {
    myState = QORRti::DtInetSockConnected;
  }

  int recv(char* buffer, unsigned long length, unsigned int) override {
    if (myState != QORRti::DtInetSockConnected) return -1;
    if (myPos == myStream.size()) {
      // The peer closed the connection.
      myState = QORRti::DtInetSockTerminated;
      return -1;
    }
    std::size_t n = std::min<std::size_t>(length, myStream.size() - myPos);
    if (myPiece != 0) n = std::min(n, myPiece);
    std::memcpy(buffer, myStream.data() + myPos, n);
    myPos += n;
    return static_cast<int>(n);
  }
  bool closeSocket() override {
    myState = QORRti::DtInetSockClosed;
    return true;
  }
  int state() override { return myState; }
  bool isOk() override { return myState == QORRti::DtInetSockConnected; }
  std::size_t left() const { return myStream.size() - myPos; }

 private:
  std::vector<std::uint8_t> myStream;
  std::size_t myPiece;
  std::size_t myPos = 0;
};

}  // namespace qorfuzz
