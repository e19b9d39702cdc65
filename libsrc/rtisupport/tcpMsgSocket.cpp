#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <new>

using QORRti::DtInetTcpSocket;

DtTcpMsgSocket::DtTcpMsgSocket(DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize, int maxQueuedMessages)
    : DtTcpMsgSocket(nullptr, reader, maxMsgSize, maxQueuedMessages) {}

DtTcpMsgSocket::DtTcpMsgSocket(DtInetTcpSocket* socket, DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize,
                               int maxQueuedMessages)
    // The receive buffer grows at the first read: an idle connection holds none (issue 32).
    : DtMsgSocket(socket, reader, 1),
      myMaxIncomingMsgSize(maxMsgSize != 0 && maxMsgSize < theMaxIncomingMsgSize ? maxMsgSize : theMaxIncomingMsgSize),
      myBundler(reader, 0, 0),
      myCompressor(reader, maxMsgSize, 1),
      myMaxQueuedMessages(maxQueuedMessages),
      myBytesForSize(reader->bytesForSize()) {
  resizeTestPacket();
}

DtTcpMsgSocket::~DtTcpMsgSocket() = default;

void DtTcpMsgSocket::resizeTestPacket() {
  myTestPacket.assign(myBytesForSize, 'x');
  myReader->setMessageSize(myTestPacket.data(), myTestPacket.size(), myTestPacket.size());
}

void DtTcpMsgSocket::takeSocketError() {
  if (mySocket) myLastError = mySocket->getLastErrorString();
}

int DtTcpMsgSocket::sendMessage(char* msg, unsigned long length, bool adopt, QORRti::DtInetAddr const&, int) {
  // A handed-over buffer is freed on every path, unless it goes on to sendData as it is.
  std::unique_ptr<char[]> owned(adopt ? msg : nullptr);
  if (!mySocket) {
    myLastError = "Socket has not yet been opened";
    return -1;
  }
  char* out = nullptr;
  unsigned long outLength = 0;
  bool compressed = compressForSend(myCompressor, myCompressionEnabled, msg, length, out, outLength);
  if (myBundlingEnabled) {
    if (myBundler.addToBundle(out, outLength)) return static_cast<int>(length);
    if (!myBundler.isEmpty()) {
      int bundleResult = 0;
      if (sendHeldBundle(bundleResult) && bundleResult > 0 && myBundler.addToBundle(out, outLength))
        return static_cast<int>(length);
    }
  }
  bool handOver = owned && !compressed;
  int result = sendData(out, outLength, handOver);
  if (handOver) owned.release();  // sendData owns it now
  if (compressed && result == static_cast<int>(outLength)) result = static_cast<int>(length);
  return result;
}

bool DtTcpMsgSocket::sendHeldBundle(int& result) {
  unsigned long messages = myBundler.messagesInBundle();
  char* bundle = nullptr;
  unsigned long bundleLength = 0;
  if (!myBundler.getBundle(&bundle, bundleLength)) {
    result = 0;
    return true;
  }
  result = sendData(bundle, bundleLength, false);
  if (result <= 0) {
    // Those messages were reported sent when they went into the bundle: say that they are gone.
    QORRti::DtWarn << "DtTcpMsgSocket: lost a bundle of " << messages << " messages (" << bundleLength
                   << " bytes): " << myLastError.c_str() << std::endl;
    return false;
  }
  return true;
}

int DtTcpMsgSocket::sendBundled(char* bundle, unsigned long length, unsigned long messages) {
  if (!mySocket) {
    myLastError = "Socket has not yet been opened";
  } else {
    int result = 0;
    // The socket's own bundle went into the stream before this block was made.
    if (myBundlingEnabled && !myBundler.isEmpty() && !sendHeldBundle(result)) return -1;
    result = sendData(bundle, length, false);
    if (result > 0) return result;
  }
  QORRti::DtWarn << "DtTcpMsgSocket: lost a bundle of " << messages << " messages (" << length
                 << " bytes): " << myLastError.c_str() << std::endl;
  return -1;
}

int DtTcpMsgSocket::sendData(char* data, unsigned long length, bool adopt) {
  std::unique_ptr<char[]> owned(adopt ? data : nullptr);
  int result = -1;
  unsigned long sentBytes = 0;
  bool toQueue = false;
  if (flushQueue()) {
    result = mySocket ? mySocket->send(data, length, 0) : -1;
    if (result < 0) {
      if (mySocket && mySocket->isErrorWouldBlockOrTryAgain()) {
        toQueue = true;
      } else {
        takeSocketError();
      }
    } else if (static_cast<unsigned long>(result) < length) {
      sentBytes = static_cast<unsigned long>(result);
      toQueue = true;
    }
  } else {
    toQueue = true;
  }
  if (!toQueue) return result;
  unsigned long rest = length - sentBytes;
  // A handed-over buffer is queued as it is; otherwise the unsent rest is copied.
  std::unique_ptr<char[]> storage = std::move(owned);
  char* next = data + sentBytes;
  if (!storage) {
    storage.reset(new char[rest]);
    std::memcpy(storage.get(), data + sentBytes, rest);
    next = storage.get();
  }
  unsigned long total = adopt ? length : rest;
  // A short write whose rest is refused is a failure, not a count: the stream holds half a message (corrupted data).
  if (!queueMessage(storage.get(), rest)) return result >= 0 ? -1 : result;
  storage.release();  // the entry owns it now
  DtQueuedMsg& entry = myQueue.back();
  entry.myNext = next;
  entry.myBytesLeft = rest;
  entry.myLength = total;
  return result < 0 ? static_cast<int>(rest) : result + static_cast<int>(rest);
}

bool DtTcpMsgSocket::queueMessage(char* data, unsigned long length) {
  bool const countFull = myMaxQueuedMessages >= 0 && myQueue.size() >= static_cast<std::size_t>(myMaxQueuedMessages);
  // A few large messages must not hold more than the byte bound either: bounded by count alone, a peer that
  // stops reading would make this process hold without limit what is sent to it (memory exhausted; issue 32).
  bool const bytesFull = myMaxQueuedBytes != 0 && myQueuedBytes + length > myMaxQueuedBytes;
  if (countFull || bytesFull) {
    myQueueRefused = true;
    myLastError = "Could neither send nor queue message";
    return false;
  }
  myQueue.emplace_back(data, length);
  myQueuedBytes += length;
  return true;
}

bool DtTcpMsgSocket::flushQueue() {
  while (!myQueue.empty()) {
    if (!mySocket) return false;
    DtQueuedMsg& entry = myQueue.front();
    int sent = mySocket->send(entry.myNext, entry.myBytesLeft, 0);
    if (sent < 0) return false;
    if (static_cast<std::uint64_t>(sent) < entry.myBytesLeft) {
      entry.myNext += sent;
      entry.myBytesLeft -= static_cast<std::uint64_t>(sent);
      myQueuedBytes -= static_cast<std::uint64_t>(sent);
      myQueueBytesSent += static_cast<std::uint64_t>(sent);
      return false;
    }
    myQueuedBytes -= entry.myBytesLeft;
    myQueueBytesSent += entry.myBytesLeft;
    myQueue.pop_front();
  }
  myQueueRefused = false;
  return true;
}

bool DtTcpMsgSocket::flush() {
  if (!flushQueue()) return false;
  if (myBundlingEnabled && !myBundler.isEmpty()) {
    int result = 0;
    sendHeldBundle(result);
  }
  return myQueue.empty();
}

void DtTcpMsgSocket::resetReceive() {
  myRecvStart = 0;
  myRecvEnd = 0;
  myZeroedAt = theNothingZeroed;
}

void DtTcpMsgSocket::restoreAfterHandOut() {
  if (myZeroedAt == theNothingZeroed) return;
  myRecvBuffer[myZeroedAt] = mySavedByte;
  myZeroedAt = theNothingZeroed;
}

int DtTcpMsgSocket::recvMessageWithSrc(char** msg, QORRti::DtInetEndpoint& source) {
  if (!mySocket) return -1;
  source = mySocket->destination();
  return recvMessage(msg);
}

int DtTcpMsgSocket::readMore(unsigned long needed) {
  unsigned long held = myRecvEnd - myRecvStart;
  // Messages handed out from here are still in use: the unfinished tail moves to fresh storage instead (read over,
  // they would change under the code still handling them: corrupted data).
  if (leaveHeldStorage(myRecvBuffer, myRecvBuffer.size(), myRecvStart, myRecvEnd)) {
    myRecvStart = 0;
    myRecvEnd = held;
  }
  if (myRecvStart != 0) {
    // Only the unfinished tail of the last block moves: at most one message per read.
    if (held != 0) std::memmove(myRecvBuffer.data(), myRecvBuffer.data() + myRecvStart, held);
    myRecvStart = 0;
    myRecvEnd = held;
  }
  // Room for the whole message and for a block of the size a socket's background reader hands out at once (a larger
  // chunk would be refused and lost), plus one byte behind for the zero that ends a handed-out message.
  int packet = QORRti::DtInetUtils::getMaxPacketBufferSize();
  unsigned long block = std::max(theMinRecvBlock, static_cast<unsigned long>(packet > 0 ? packet : 0));
  bool const small = myRecvBuffer.size() <= block && (mySocket->flags() & QORRti::DtInetSockAsyncReceive) == 0;
  // A small buffer grows only as reads fill it, so that a connection that says little holds little (issue 32).
  if (small) block = std::min(block, myRecvRoom);
  expandRecvBuffer(std::max(needed, myRecvEnd + block) + 1);
  unsigned long const room = myRecvBuffer.size() - 1 - myRecvEnd;
  int got = mySocket->recv(myRecvBuffer.data() + myRecvEnd, room, 0);
  if (got < 0) {
    myLastReadShort = false;
    takeSocketError();
    return got;
  }
  myLastReadShort = got > 0 && static_cast<unsigned long>(got) < room;
  if (small && static_cast<unsigned long>(got) == room) myRecvRoom = std::min(2 * myRecvRoom, theMinRecvBlock);
  myRecvEnd += static_cast<unsigned long>(got);
  return got;
}

int DtTcpMsgSocket::refuseSize(unsigned long size) {
  // The stream cannot be resynchronised after a size that describes no message.
  myLastError = QORRti::DtString("Invalid message size ") + QORRti::DtString(size) + " received from " +
                mySocket->destination().toDtString(false) + "; connection closed";
  QORRti::DtWarn << "DtTcpMsgSocket: " << myLastError.c_str() << std::endl;
  mySocket->closeSocket();
  resetReceive();
  return -1;
}

int DtTcpMsgSocket::recvMessage(char** msg) {
  *msg = nullptr;
  if (!mySocket) return -1;
  restoreAfterHandOut();
  if (myRecvStart == myRecvEnd && myRecvBuffer.size() > theKeptRecvBuffer) {
    // Grown for a large message that is gone: a connection does not keep the largest size it ever saw (issue 32).
    if (!leaveHeldStorage(myRecvBuffer, 1, 0, 0)) std::vector<char>(1).swap(myRecvBuffer);
    resetReceive();
  }
  // Reads whole blocks and hands out the messages in them one per call, so that a stream of small messages costs
  // one system call per block, not two per message (issue 12's message path speed). Like a read of the size field
  // followed by one of the rest, a call reads a second time only when its first read completed the size field.
  bool sizeKnownBefore = myRecvEnd - myRecvStart >= myBytesForSize;
  int reads = 0;
  for (;;) {
    unsigned long held = myRecvEnd - myRecvStart;
    unsigned long needed = myBytesForSize;
    if (held >= myBytesForSize) {
      char* start = myRecvBuffer.data() + myRecvStart;
      unsigned long size = myReader->messageSize(start, held);
      // A size past the largest message would have the buffer grown to what a peer claims (a huge allocation).
      if (size < myBytesForSize || size > myMaxIncomingMsgSize) return refuseSize(size);
      if (size == myBytesForSize) {
        // A message of nothing but its size field: the connection test packet, swallowed. What follows it in the
        // same block is handed out at once, since the descriptor no longer shows it as readable.
        myRecvStart += size;
        if (myRecvStart == myRecvEnd) {
          resetReceive();
          return 0;
        }
        continue;
      }
      if (size <= held) return handOut(size, msg);
      needed = size;
    }
    if (reads == 2 || (reads == 1 && (sizeKnownBefore || held < myBytesForSize))) return 0;
    int got = 0;
    try {
      got = readMore(needed);
    } catch (...) {
      resetReceive();
      return -1;
    }
    if (got <= 0) return got;
    ++reads;
  }
}

bool DtTcpMsgSocket::hasBufferedMessage() const {
  unsigned long held = myRecvEnd - myRecvStart;
  if (held < myBytesForSize) return false;
  unsigned long size = myReader->messageSize(myRecvBuffer.data() + myRecvStart, held);
  // An impossible size counts too: the next receive reports it.
  return size <= held || size < myBytesForSize || size > myMaxIncomingMsgSize;
}

int DtTcpMsgSocket::handOut(unsigned long size, char** msg) {
  char* message = myRecvBuffer.data() + myRecvStart;
  unsigned long end = myRecvStart + size;
  // Callers may read the message as a string: a zero follows it, and the byte it covers is put back next call.
  mySavedByte = myRecvBuffer[end];
  myZeroedAt = end;
  myRecvBuffer[end] = 0;
  myRecvStart = end;
  if (myRecvStart == myRecvEnd) {
    myRecvStart = 0;
    myRecvEnd = 0;
  }
  unsigned long total = size;
  if (!expandReceived(myCompressor, message, total, "Error uncompressing TCP message.")) return -1;
  *msg = message;
  return static_cast<int>(total);
}

void DtTcpMsgSocket::enableBundling(unsigned long size) {
  if (size > myMaxIncomingMsgSize) {
    // A bundle is written as one block; none may be larger than the largest message this socket takes. The size is
    // often a peer's word (the ConnectConfirm): taken as it came it would let a peer claim memory without bound.
    myLastError = QORRti::DtString("Bundle size ") + QORRti::DtString(size) + " refused: above the largest message (" +
                  QORRti::DtString(myMaxIncomingMsgSize) + " bytes)";
    QORRti::DtWarn << "DtTcpMsgSocket: " << myLastError.c_str() << std::endl;
    return;
  }
  myBundlingEnabled = size != 0;
  if (size != 0) myBundler.setMaxSendBundleSize(size);
}

void DtTcpMsgSocket::disableBundling() { myBundlingEnabled = false; }

void DtTcpMsgSocket::enableCompression(unsigned char level) {
  myCompressionEnabled = true;
  myCompressor.setCompressionLevel(level);
}

void DtTcpMsgSocket::disableCompression() { myCompressionEnabled = false; }

bool DtTcpMsgSocket::openServerSocket(unsigned short port, unsigned int flags, QORRti::DtInetDevice* device,
                                      QORRti::DtInetUtils::DtInetAddrFamily family) {
  if (mySocket) return false;
  auto owned = std::make_unique<DtInetTcpSocket>(port, DtMsgSocketUsableDevice(device), family, flags, true);
  DtInetTcpSocket* socket = owned.get();
  mySocket = std::move(owned);
  socket->setReuseAddressOption(true);
  myClient = false;
  if (socket->state() == QORRti::DtInetSockError) {
    takeSocketError();
    return false;
  }
  return true;
}

bool DtTcpMsgSocket::openClientSocket(QORRti::DtInetEndpoint const& destination, unsigned int flags,
                                      unsigned short localPort, QORRti::DtInetDevice* device) {
  if (mySocket) return false;
  myDestination = destination;
  mySocketFlags = flags;
  myLocalPort = localPort;
  myDevice = device ? std::make_unique<QORRti::DtInetDevice>(*device) : nullptr;
  auto owned =
      std::make_unique<DtInetTcpSocket>(destination, localPort, DtMsgSocketUsableDevice(myDevice.get()), flags, true);
  DtInetTcpSocket* socket = owned.get();
  mySocket = std::move(owned);
  myClient = true;
  if (socket->state() == QORRti::DtInetSockError) {
    takeSocketError();
    return false;
  }
  return true;
}

DtInetTcpSocket* DtTcpMsgSocket::reconnect() {
  if (!mySocket) return nullptr;
  unsigned short localPort = mySocket->localEndpoint().port();
  std::unique_ptr<QORRti::DtInetSocket> previous(std::move(mySocket));
  auto socket = std::make_unique<DtInetTcpSocket>(myDestination, localPort, DtMsgSocketUsableDevice(myDevice.get()),
                                                  mySocketFlags, true);
  if (socket->state() == QORRti::DtInetSockError) {
    myLastError = socket->getLastErrorString();
    mySocket = std::move(previous);
    return nullptr;
  }
  mySocket = std::move(socket);
  // Set only once the new client socket is in place: after a failed attempt the socket put back is what it was,
  // and an accepted connection would otherwise be reported as a client (a plainly wrong result).
  myClient = true;
  return static_cast<DtInetTcpSocket*>(previous.release());
}

void DtTcpMsgSocket::replaceSocket(DtInetTcpSocket* socket) {
  mySocket.reset(socket);
  myClient = false;
}

std::size_t DtTcpMsgSocket::allocatedBytes() const {
  return myRecvBuffer.capacity() + myBundler.allocatedBytes() + myCompressor.allocatedBytes();
}

unsigned long DtTcpMsgSocket::bundleSize() const { return myBundlingEnabled ? myBundler.maxSendBundleSize() : 0; }

unsigned char DtTcpMsgSocket::compressionLevel() const {
  return myCompressionEnabled ? myCompressor.compressionLevel() : 0;
}

bool DtTcpMsgSocket::testConnectionStatus() {
  // A connection the peer has ended takes nothing, even when the packet would only join the queue: queued, it
  // would report a dead connection as alive (a failure reported as success).
  int current = state();
  if (current != QORRti::DtInetSockConnected && current != QORRti::DtInetSockConnecting) return false;
  int size = static_cast<int>(myTestPacket.size());
  if (sendMessage(myTestPacket.data(), myTestPacket.size(), false,
                  QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4), 0) != size)
    return false;
  // The kernel takes the packet also towards a peer that has closed its end; that peer answers it with a reset.
  // Counted as accepted, the packet would report a dead connection as alive (a failure reported as success). A peer
  // that only ended its sending half still reads what comes, and no reset comes from it.
  int fd = mySocket ? mySocket->descriptor() : -1;
  if (fd < 0) return true;
  pollfd probe{fd, POLLRDHUP, 0};
  if (::poll(&probe, 1, 0) <= 0 || (probe.revents & POLLRDHUP) == 0) return true;
  return (probe.revents & (POLLERR | POLLHUP)) == 0;
}

void DtTcpMsgSocket::setMaxQueuedMessages(int count) { myMaxQueuedMessages = count; }

int DtTcpMsgSocket::maxQueuedMessages() const { return myMaxQueuedMessages; }

bool DtTcpMsgSocket::getQueueStatus(int& percent) const {
  if (myMaxQueuedMessages <= 0) return false;
  std::size_t entries = myQueue.size();
  if (entries >= static_cast<std::size_t>(myMaxQueuedMessages)) {
    percent = 100;
  } else {
    percent = static_cast<int>(static_cast<float>(entries) / static_cast<float>(myMaxQueuedMessages) * 100.0f);
  }
  // The fuller of the two bounds says how full the queue is; a refused message means it is full (issue 32: a
  // connection whose queue is full is dropped).
  if (myMaxQueuedBytes != 0) {
    double const share = static_cast<double>(myQueuedBytes) / static_cast<double>(myMaxQueuedBytes);
    int const byBytes = share >= 1.0 ? 100 : static_cast<int>(share * 100.0);
    if (byBytes > percent) percent = byBytes;
  }
  if (myQueueRefused) percent = 100;
  int last = myLastReportedLevel;
  if (percent == 100) {
    myLastReportedLevel = 100;
    return last != 100;
  }
  if (percent == 0) {
    myLastReportedLevel = 0;
    return last != 0;
  }
  if (percent >= last + 20) {
    myLastReportedLevel = last + 20;
    return true;
  }
  if (percent <= last - 20) {
    myLastReportedLevel = last - 20;
    return true;
  }
  return false;
}

void DtTcpMsgSocket::setTcpNoDelay(bool on) {
  if (mySocket) inetTcpSocket()->setTcpNoDelayOption(on);
}

void DtTcpMsgSocket::setNonBlocking(bool on) {
  if (mySocket) mySocket->setNonBlockingOption(on);
}

QORRti::DtInetEndpoint DtTcpMsgSocket::destination() const {
  return mySocket ? mySocket->destination() : QORRti::DtInetEndpoint();
}

unsigned long DtTcpMsgSocket::maxMsgSize() const { return maxSendMsgSize(); }

bool DtTcpMsgSocket::isClient() const { return myClient; }

QORRti::DtString DtTcpMsgSocket::getErrorString() const {
  return mySocket ? mySocket->getLastErrorString() : QORRti::DtString();
}
