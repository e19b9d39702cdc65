/*
 * Wraps an inet socket with a receive buffer, message compression and the bookkeeping that keeps
 * received bytes in place while somebody still uses them. Receive storage and expansion storage
 * each carry an id and a count of holds. When held storage is needed for new data, it moves to the
 * set-aside list under its old id and a new id begins. The last release of a set-aside entry
 * removes it, and the roomiest vector is kept as a spare for the next exchange.
 */
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/rtisupport/msgSocket.h>

#include <algorithm>
#include <cstring>
#include <ostream>

DtMsgSocket::DtMsgSocket(DtMsgHeaderReaderPtr const& reader, unsigned long recvBufferSize)
    : DtMsgSocket(nullptr, reader, recvBufferSize) {}

// The buffer has at least one byte because expandRecvBuffer divides by its size.
DtMsgSocket::DtMsgSocket(QORRti::DtInetSocket* socket, DtMsgHeaderReaderPtr const& reader, unsigned long recvBufferSize)
    : mySocket(socket), myRecvBuffer(recvBufferSize > 0 ? recvBufferSize : 1), myReader(reader) {}

DtMsgSocket::~DtMsgSocket() = default;

bool DtMsgSocket::closeSocket() {
  if (!mySocket) return false;
  // If closing fails the socket object is kept, so the caller can still query it or try again.
  if (!mySocket->closeSocket()) return false;
  mySocket.reset();
  return true;
}

int DtMsgSocket::state() const { return mySocket ? mySocket->state() : 0; }

int DtMsgSocket::descriptor() const { return mySocket ? mySocket->descriptor() : -1; }

QORRti::DtInetEndpoint DtMsgSocket::localEndpoint() const {
  return mySocket ? mySocket->localEndpoint() : QORRti::DtInetEndpoint();
}

unsigned long DtMsgSocket::maxSendMsgSize() const {
  return mySocket ? static_cast<unsigned long>(mySocket->getSendBufferSize()) : 0;
}

void DtMsgSocket::setSendBufferSize(unsigned int bytes) {
  if (mySocket) mySocket->setSendBufferSize(bytes);
}

void DtMsgSocket::setRecvBufferSize(unsigned int bytes) {
  if (mySocket) mySocket->setReceiveBufferSize(bytes);
}

void DtMsgSocket::expandRecvBuffer(unsigned long n) {
  unsigned long old = myRecvBuffer.size();
  if (old >= n) return;
  // Grows to a whole multiple of the old size that is above n: from 1000 bytes, a request for 2500
  // gives 1000 * (2 + 1) = 3000.
  myRecvBuffer.resize(old * (n / old + 1));
}

// Returns true only if out points to the compressed copy. That copy lies in the compressor's own
// buffer and lasts until its next compression; otherwise out is the caller's message unchanged.
bool DtMsgSocket::compressForSend(DtMsgCompressor& compressor, bool enabled, char* msg, unsigned long length,
                                  char*& out, unsigned long& outLength) {
  out = msg;
  outLength = length;
  if (!enabled) return false;
  char* copy = nullptr;
  unsigned long copyLength = 0;
  if (!compressor.compressMsg(msg, length, &copy, copyLength)) return false;
  out = copy;
  outLength = copyLength;
  return true;
}

// A message that is not compressed passes through untouched and counts as success. On failure msg
// and length keep their values and errorText becomes the last error.
bool DtMsgSocket::expandReceived(DtMsgCompressor& compressor, char*& msg, unsigned long& length,
                                 char const* errorText) {
  myLastExpanded = false;
  if (!myReader->isCompressed(msg, length)) return true;
  if (myExpandHolds != 0) {
    // The last expansion is still in use: this one goes to other storage.
    std::vector<char> held;
    held.swap(mySpareStorage);
    compressor.exchangeExpandBuffer(held);
    setAside(myExpandId, myExpandHolds, held);
    ++myExpandId;
    myExpandHolds = 0;
  }
  char* expanded = nullptr;
  unsigned long expandedLength = 0;
  if (!compressor.uncompressMsg(msg, length, &expanded, expandedLength)) {
    myLastError = errorText;
    return false;
  }
  msg = expanded;
  length = expandedLength;
  myLastExpanded = true;
  return true;
}

void DtMsgSocket::holdReceiveStorage(std::uint64_t storage) {
  if (storage == myStorageId) {
    ++myStorageHolds;
    return;
  }
  if (storage == myExpandId) {
    ++myExpandHolds;
    return;
  }
  for (SetAside& s : mySetAside)
    if (s.id == storage) ++s.holds;
}

void DtMsgSocket::releaseReceiveStorage(std::uint64_t storage) {
  if (storage == myStorageId) {
    if (myStorageHolds != 0) --myStorageHolds;
    return;
  }
  if (storage == myExpandId) {
    if (myExpandHolds != 0) --myExpandHolds;
    return;
  }
  for (auto it = mySetAside.begin(); it != mySetAside.end(); ++it) {
    if (it->id != storage) continue;
    // The zero test keeps the count from wrapping below zero.
    if (it->holds != 0 && --it->holds == 0) {
      if (it->bytes.capacity() > mySpareStorage.capacity()) mySpareStorage.swap(it->bytes);
      mySetAside.erase(it);
    }
    return;
  }
}

// Bytes from up to to are moved to the start of the new storage, so offsets into the old one no
// longer apply: with from 100 and to 350, 250 bytes land at offset 0.
void DtMsgSocket::setAsideHeldStorage(std::vector<char>& storage, unsigned long size, unsigned long from,
                                      unsigned long to) {
  std::vector<char> fresh;
  fresh.swap(mySpareStorage);
  fresh.resize(std::max(size, to - from));
  if (to > from) std::memcpy(fresh.data(), storage.data() + from, to - from);
  mySetAside.push_back(SetAside{myStorageId, myStorageHolds, std::vector<char>()});
  // Swapping vectors keeps the bytes at their address, so pointers held into the old storage stay
  // valid.
  mySetAside.back().bytes.swap(storage);
  storage.swap(fresh);
  ++myStorageId;
  myStorageHolds = 0;
}

void DtMsgSocket::setAside(std::uint64_t id, unsigned int holds, std::vector<char>& bytes) {
  mySetAside.push_back(SetAside{id, holds, std::vector<char>()});
  mySetAside.back().bytes.swap(bytes);
}

void DtMsgSocket::printStateToStream(QORRti::DtOutputStream& out) const {
  out << "Socket State = " << state() << std::endl;
  if (!myLastError.isEmpty()) out << myLastError.c_str() << std::endl;
}

QORRti::DtInetDevice* DtMsgSocketUsableDevice(QORRti::DtInetDevice* device) {
  if (device == nullptr) return nullptr;
  QORRti::DtInetAddr* addr = device->addr();
  if (addr == nullptr || addr->isAnyAddr()) return nullptr;
  return device;
}
