/*
 * Sends and receives best-effort messages over one UDP socket, optionally compressed and bundled
 * several to a datagram. sendMessage() compresses, gathers messages in a bundle per address and
 * passes full bundles through sendBundle() to sendPacket(), while flush() sends what still waits.
 * If the socket would block and unsent data is to be kept, one bundle is held and goes out before
 * anything newer. recv() undoes this, handing out one message per call from a batch of datagrams
 * and from an opened bundle. Messages not sent and datagrams dropped by the kernel are counted and
 * reported at intervals.
 */
#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/udpMsgSocket.h>
#include <sys/select.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <iomanip>
#include <sstream>

using QORRti::DtInetAddr;
using QORRti::DtInetEndpoint;

namespace {
// Datagrams dropped for being cut short, in the whole process; reported on the first and every thousandth (issue
// 31: a datagram longer than the receive buffer was lost without a word).
std::atomic<unsigned long> theTruncatedCount{0};

// A steady clock does not jump when the system time is set, so the report intervals hold. Only
// differences between two values matter.
double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

DtUdpMsgSocket::DtUdpMsgSocket(DtMsgHeaderReaderPtr const& reader, unsigned long maxMsgSize)
    : DtMsgSocket(reader, maxMsgSize),
      myDefaultBundler(reader, 0, 8),
      myCompressor(reader, maxMsgSize, 1),
      myMaxMsgSize(maxMsgSize) {}

DtUdpMsgSocket::~DtUdpMsgSocket() {
  // A bundle still held has no further chance to go out, so it is counted before the forced
  // report, which ignores the interval.
  if (!myHeld.empty()) countUnsent(myHeldMessages, 1);
  reportLosses(true);
  if (myOwnDrops != 0 && QORRti::DtVerbose.okToPrint())
    QORRti::DtVerbose << "DtUdpMsgSocket: " << myOwnDrops
                      << " best-effort datagrams were dropped unread while only this socket's own came back: not "
                         "reported as losses.\n";
}

int DtUdpMsgSocket::descriptor() const { return mySocket ? mySocket->descriptor() : -1; }

// True only if unsent data is to be kept and the last error was a full send buffer. Otherwise a
// would-block failure is counted as a loss like the rest.
bool DtUdpMsgSocket::failedWouldBlock() const {
  return myKeepUnsent && mySocket && mySocket->isErrorWouldBlockOrTryAgain();
}

// Tries the held bundle again and returns false only while it still would block. After any other
// failure it is counted as lost and let go, so that one bad bundle cannot stop all later sending.
bool DtUdpMsgSocket::sendHeld() {
  if (myHeld.empty()) return true;
  int const result = sendPacket(myHeld.data(), myHeld.size(), myHeldAddress, myHeldPort);
  if (result < 0 && failedWouldBlock()) {
    myWouldBlock = true;
    return false;
  }
  if (result < 0) countUnsent(myHeldMessages, 1);
  myHeld.clear();
  myHeldMessages = 0;
  return true;
}

// Messages and datagrams are counted apart: a failed bundle of 12 messages is (12, 1), and a
// message that never reached a datagram is (1, 0).
void DtUdpMsgSocket::countUnsent(unsigned long messages, unsigned long datagrams) {
  myUnsent.total += messages;
  myUnsent.sinceReport += messages;
  myUnsent.datagramsSinceReport += datagrams;
  reportLosses(false);
}

void DtUdpMsgSocket::noteKernelDrops() {
  if (!mySocket) return;
  std::uint32_t const now = inetUdpSocket()->kernelDrops();
  if (now == myKernelDropsSeen) return;
  // Unsigned subtraction gives the right difference across the wrap: from 4294967290 to 4 is 10.
  std::uint32_t const fresh = now - myKernelDropsSeen;  // the kernel's counter wraps like this one
  myKernelDropsSeen = now;
  // Read back nothing but its own since the last drops: the drops may all be its own looped-back datagrams,
  // which a sender that only sends never reads, and no peer's loss.
  if (mySenderKey && !myOthersRead) {
    // Kept out of the reported losses and mentioned only by the destructor, in verbose output.
    myOwnDrops += fresh;
  } else {
    myDropped.total += fresh;
    myDropped.sinceReport += fresh;
    // Own datagrams and others' were both read in this stretch, so the report adds that some of
    // the drops may be its own.
    if (myOwnRead) myOwnAmongDropped = true;
  }
  // The next stretch starts afresh: each batch of drops is judged by what was read since the one
  // before.
  myOthersRead = myOwnRead = false;
  reportLosses(false);
}

bool DtUdpMsgSocket::isOwnDatagram(char const* data, int length) const {
  if (!mySenderKey || length <= 0) return false;
  // Zero means no key has been seen in a sent packet yet, so nothing can be recognised as its own.
  // Relaxed order is enough because no other data depends on this value.
  std::uint64_t const own = myOwnKey.load(std::memory_order_relaxed);
  return own != 0 && mySenderKey(data, static_cast<unsigned long>(length)) == own;
}

// Best effort may lose, but the count of what it lost is reported once per interval (issue 33).
void DtUdpMsgSocket::reportLosses(bool force) {
  // The usual case ends here, before the clock is read. This matters because recv() and flush()
  // call this method all the time.
  if (myUnsent.sinceReport == 0 && myDropped.sinceReport == 0) return;
  double const now = steadySeconds();
  auto since = [now](LossCount const& count) {
    std::ostringstream text;
    // The first report has no earlier one to measure from, so the time span is left out. A later
    // one reads like " in the last 12.5 s (40 so far)".
    if (count.lastReport > 0.0)
      text << " in the last " << std::fixed << std::setprecision(1) << now - count.lastReport << " s";
    text << " (" << count.total << " so far)";
    return text.str();
  };
  // Unsent messages and dropped datagrams each have their own timer, so a report of one does not
  // delay the other.
  if (myUnsent.sinceReport != 0 && (force || now - myUnsent.lastReport >= theLossReportInterval)) {
    QORRti::DtWarn << "DtUdpMsgSocket: " << myUnsent.sinceReport << " best-effort messages could not be sent ("
                   << myUnsent.datagramsSinceReport
                   << (myUnsent.datagramsSinceReport == 1 ? " datagram)" : " datagrams)") << since(myUnsent) << ": "
                   << myLastError.c_str() << std::endl;
    // Only the counts since the last report go back to zero. The total runs on for the life of the
    // socket.
    myUnsent.sinceReport = myUnsent.datagramsSinceReport = 0;
    myUnsent.lastReport = now;
  }
  if (myDropped.sinceReport != 0 && (force || now - myDropped.lastReport >= theLossReportInterval)) {
    int const buffer = mySocket ? mySocket->getReceiveBufferSize() : 0;
    QORRti::DtWarn << "DtUdpMsgSocket: " << myDropped.sinceReport
                   << " best-effort datagrams were dropped before they were read, the receive buffer (" << buffer
                   << " bytes) being full" << since(myDropped)
                   << ": this federate reads more slowly than its peers send"
                   << (myOwnAmongDropped ? " (its own looped-back datagrams, read among its peers', may be among them)"
                                         : "")
                   << "." << std::endl;
    myDropped.sinceReport = 0;
    myOwnAmongDropped = false;
    myDropped.lastReport = now;
  }
}

bool DtUdpMsgSocket::openSocket(DtInetEndpoint const& endpoint, unsigned int flags, unsigned short localPort,
                                QORRti::DtInetDevice* device) {
  // A second call is refused and leaves the present socket untouched.
  if (mySocket) return false;
  auto* socket = new QORRti::DtInetUdpSocket(endpoint, localPort, DtMsgSocketUsableDevice(device), flags, true);
  mySocket.reset(socket);
  myBatchNext = myBatchCount = 0;
  myDefaultDestination = socket->destination();
  // The socket object is kept even when it failed, with its reason copied to myLastError.
  if (socket->state() == QORRti::DtInetSockError) {
    myLastError = socket->getLastErrorString();
    return false;
  }
  return true;
}

DtMsgBundler& DtUdpMsgSocket::bundlerFor(DtInetAddr const& address) {
  // The unset address means the default destination, so both share one bundle and their messages
  // keep their order.
  if (address.isAnyAddr() || address == myDefaultDestination.address()) return myDefaultBundler;
  auto it = myBundlers.find(address);
  if (it == myBundlers.end()) {
    // A bundler is made on first use of an address and takes over the current bundle size. It sits
    // behind a pointer, so the reference returned stays valid as the map grows.
    it = myBundlers.emplace(address, std::make_unique<DtMsgBundler>(myReader, myDefaultBundler.maxSendBundleSize(), 8))
             .first;
  }
  return *it->second;
}

int DtUdpMsgSocket::sendBundle(DtMsgBundler& bundler, DtInetAddr const& address, int port) {
  // Read before the bundle is taken out, because a held or lost bundle must be accounted for by
  // its number of messages.
  unsigned long messages = bundler.messagesInBundle();
  char* bundle = nullptr;
  unsigned long length = 0;
  if (!bundler.getBundle(&bundle, length)) return 0;
  int result = sendPacket(bundle, length, address, port);
  if (result < 0 && failedWouldBlock()) {
    // Those messages were reported sent when they went into the bundle: the bundle is kept to go first (issue 33: no
    // best-effort loss while the receiver keeps up).
    myWouldBlock = true;
    // The bytes are copied, so the held bundle does not depend on the bundler's buffer while new
    // messages are gathered.
    myHeld.assign(bundle, bundle + length);
    myHeldMessages = messages;
    myHeldAddress = address;
    myHeldPort = port;
    return result;
  }
  // Those messages were reported sent when they went into the bundle.
  if (result < 0) countUnsent(messages, 1);
  return result;
}

int DtUdpMsgSocket::sendMessage(char* msg, unsigned long length, bool adopt, DtInetAddr const& address, int port) {
  // Frees an adopted buffer on every way out of the method, so such a buffer must come from new[].
  struct Release {
    char* buffer;
    bool adopt;
    ~Release() {
      if (adopt) delete[] buffer;
    }
  } release{msg, adopt};
  if (!mySocket) {
    myLastError = "Socket has not yet been opened";
    return -1;
  }
  myWouldBlock = false;
  // Nothing overtakes a kept bundle: the caller keeps this message until the bundle has gone.
  if (!sendHeld()) return -1;
  char* out = nullptr;
  unsigned long outLength = 0;
  bool compressed = compressForSend(myCompressor, myCompressionEnabled, msg, length, out, outLength);
  if (myBundlingEnabled) {
    DtMsgBundler& bundler = bundlerFor(address);
    // A message that fits is reported as sent although it only waits in the bundle. If that bundle
    // fails later, sendBundle() counts it.
    if (bundler.addToBundle(out, outLength)) return static_cast<int>(length);
    // The message did not fit: the waiting bundle goes out first, then the message is tried in the
    // emptied one. If it is too big even for that, it is sent below as a datagram of its own,
    // still after the older messages.
    if (!bundler.isEmpty()) {
      int sent = sendBundle(bundler, address, port);
      if (sent < 0) {
        if (!myWouldBlock) countUnsent(1, 0);  // this message goes with the bundle before it
        return sent;
      }
      if (sent > 0 && bundler.addToBundle(out, outLength)) return static_cast<int>(length);
    }
  }
  int result = sendPacket(out, outLength, address, port);
  if (result < 0 && failedWouldBlock()) {
    myWouldBlock = true;  // the caller keeps the message
    return result;
  }
  if (result < 0) countUnsent(1, 1);
  // Callers compare the result with the length they passed. A message of 1000 bytes compressed to
  // 400 yields 400 from the socket and is reported as 1000.
  if (compressed && result == static_cast<int>(outLength)) result = static_cast<int>(length);
  return result;
}

// Sends a bundle put together by the caller as it stands, without compressing it or adding it to
// another bundle.
int DtUdpMsgSocket::sendBundled(char* bundle, unsigned long length, unsigned long messages, DtInetAddr const& address) {
  if (!mySocket) {
    myLastError = "Socket has not yet been opened";
    countUnsent(messages, 1);
    return -1;
  }
  myWouldBlock = false;
  if (!sendHeld()) return -1;
  if (myBundlingEnabled) {
    DtMsgBundler& bundler = bundlerFor(address);
    // Messages already waiting for this address go first, to keep the order. Only a would-block
    // stops here, since any other failure has been counted by sendBundle().
    if (!bundler.isEmpty() && sendBundle(bundler, address, 0) < 0 && myWouldBlock) return -1;
  }
  int const result = sendPacket(bundle, length, address, 0);
  if (result < 0 && failedWouldBlock()) {
    myWouldBlock = true;  // the caller keeps the bundle
    return result;
  }
  if (result < 0) countUnsent(messages, 1);
  return result;
}

int DtUdpMsgSocket::sendPacket(char* buffer, unsigned long length, DtInetAddr const& address, int port) {
  // The key is stored before the packet leaves, because its looped-back copy may be read at once
  // and must be recognised as the socket's own. A zero key does not replace an earlier one.
  if (mySenderKey) {
    std::uint64_t const key = mySenderKey(buffer, length);
    if (key != 0) myOwnKey.store(key, std::memory_order_relaxed);
  }
  int result = doSendPacket(buffer, length, address, port);
  // Retries happen only when setRetryOnSend() asked for them, and the error text is taken after
  // the last attempt.
  if (result < 0 && mySendRetries != 0) result = retrySendTo(buffer, length, address, port);
  if (result < 0 && mySocket) myLastError = mySocket->getLastErrorString();
  return result;
}

int DtUdpMsgSocket::doSendPacket(char* buffer, unsigned long length, DtInetAddr const& address, int port) {
  if (!mySocket) return -1;
  // No address given: the socket sends to its own destination, and the port argument is not used.
  if (address.isAnyAddr()) return mySocket->send(buffer, length, 0);
  if (port != 0) {
    DtInetEndpoint to(address, static_cast<unsigned short>(port), QORRti::DtInetProtocolNotSet);
    return mySocket->sendTo(buffer, length, to, 0);
  }
  // The default port at another address; the default destination itself stays where the bundles expect it: moved,
  // the default bundle would be flushed to whichever address was last sent to (misdirected data).
  DtInetEndpoint to = myDefaultDestination;
  to.setAddress(address);
  return mySocket->sendTo(buffer, length, to, 0);
}

// Waits for the socket to become writable and sends again, up to mySendRetries rounds. With 3
// retries and an interval of 0.5 each round may last about half a second. An interval of 0 gives
// one try per round without waiting.
int DtUdpMsgSocket::retrySendTo(char* buffer, unsigned long length, DtInetAddr const& address, int port) {
  int result = -1;
  for (unsigned int attempt = 1; attempt <= mySendRetries && result < 0; ++attempt) {
    double allowance = std::fabs(myRetryInterval);
    do {
      QORRti::DtClock clock;
      clock.init();
      if (mySocket) {
        int fd = mySocket->descriptor();
        // FD_SET on a descriptor of FD_SETSIZE or more would write outside the set. Such a socket
        // skips the wait and just sends again.
        if (fd >= 0 && fd < FD_SETSIZE) {
          fd_set writeSet;
          FD_ZERO(&writeSet);
          FD_SET(fd, &writeSet);
          QORRti::DtSelect(fd + 1, nullptr, &writeSet, nullptr, allowance);
        }
      }
      result = doSendPacket(buffer, length, address, port);
      // The time spent waiting and sending comes off the allowance, so that early wake-ups do not
      // stretch the round.
      if (myRetryInterval > 0) allowance -= clock.elapsedRealTime();
    } while (result < 0 && allowance > 0 && myRetryInterval != 0);
  }
  return result;
}

// Sends the held bundle, then the default one, then those of the other addresses. False means the
// socket would block: the bundles not yet reached stay in their bundlers for the next call. Other
// failures are counted and do not stop the flush.
bool DtUdpMsgSocket::flush() {
  reportLosses(false);
  myWouldBlock = false;
  if (!sendHeld()) return false;
  if (!myBundlingEnabled) return true;
  if (!myDefaultBundler.isEmpty() && sendBundle(myDefaultBundler, myDefaultDestination.address(), 0) < 0 &&
      myWouldBlock)
    return false;
  for (auto& entry : myBundlers) {
    if (!entry.second->isEmpty() && sendBundle(*entry.second, entry.first, 0) < 0 && myWouldBlock) return false;
  }
  return true;
}

int DtUdpMsgSocket::nextDatagram(char*& data, bool withSource) {
  auto* udp = inetUdpSocket();
  if (udp->flags() & QORRti::DtInetSockAsyncReceive) {
    // The data pointer is taken only after this call, which may put other storage behind the
    // buffer.
    leaveHeldStorage(myRecvBuffer, myRecvBuffer.size(), 0, 0);
    data = myRecvBuffer.data();
    int const n = withSource ? udp->recvFrom(myRecvBuffer.data(), myRecvBuffer.size(), myLastSource, 0)
                             : udp->recv(myRecvBuffer.data(), myRecvBuffer.size(), 0);
    return n == -4 && udp->getLastError() == EMSGSIZE ? theCutShort : n;
  }
  // Many datagrams per system call (issues 33 and 34: best-effort delivery rate).
  if (myBatchNext >= myBatchCount) {
    myBatchNext = myBatchCount = 0;
    // Datagrams handed out from the batch are still in use: the next batch goes to fresh storage.
    leaveHeldStorage(myBatch, myBatch.size(), 0, 0);
    // The slots follow the size of the receive buffer. This is done only once the batch is used
    // up, so no unread datagram is overwritten.
    if (myBatchSlot != myRecvBuffer.size()) {
      myBatchSlot = myRecvBuffer.size();
      myBatch.assign(myBatchSlot * theBatchDatagrams, 0);
    }
    int const n = udp->recvBatch(myBatch.data(), myBatchSlot, theBatchDatagrams, myBatchSizes,
                                 withSource ? myBatchSources : nullptr);
    // Nothing read or an error: the batch stays marked empty, so the next call asks the socket
    // again.
    if (n <= 0) return n;
    myBatchCount = static_cast<unsigned int>(n);
  }
  unsigned int const i = myBatchNext++;
  // Each datagram has a slot of fixed size: with slots of 1500 bytes, number 2 starts at byte
  // 3000, however short the ones before it were.
  data = myBatch.data() + i * myBatchSlot;
  if (withSource) myLastSource = myBatchSources[i];
  return myBatchSizes[i] == -4 ? theCutShort : myBatchSizes[i];
}

// Tells a caller that waits on the descriptor whether messages may be missed that way. Datagrams
// already read in a batch and messages left in an opened bundle no longer make the descriptor
// readable. Without a socket, with asynchronous receiving or with a separate second socket the
// answer is true as well.
bool DtUdpMsgSocket::holdsUnpolled() {
  auto* udp = inetUdpSocket();
  if (!udp || (udp->flags() & QORRti::DtInetSockAsyncReceive) != 0 || udp->secondUdpSocket() != udp->udpSocket())
    return true;
  return myBatchNext < myBatchCount || myDefaultBundler.holdsReceived();
}

int DtUdpMsgSocket::recvMessage(char** msg) { return recv(msg, nullptr); }

int DtUdpMsgSocket::recvMessageWithSrc(char** msg, DtInetEndpoint& source) { return recv(msg, &source); }

// Returns the length of one message, 0 when nothing is there, or a negative value: -2 for a
// datagram cut short, -3 for a filtered one, -1 for a missing socket or a message that cannot be
// unpacked, or the socket's own error result.
int DtUdpMsgSocket::recv(char** msg, DtInetEndpoint* source) {
  if (!mySocket) return -1;
  int result = 0;
  char* message = nullptr;
  unsigned long length = 0;
  // The rest of an opened bundle comes before any new datagram. Its messages share the source of
  // that datagram, which is still in myLastSource.
  if (myDefaultBundler.recvNextMsgFromBundle(&message, length)) {
    if (source) *source = myLastSource;
    result = static_cast<int>(length);
  } else {
    // The filter needs the source address even when the caller did not ask for it.
    result = nextDatagram(message, source || myFilterPort >= 0);
    if (result == theCutShort) {
      // The datagram was longer than the buffer and came cut short: what is left is not the message sent.
      unsigned long const count = ++theTruncatedCount;
      if (count == 1 || count % 1000 == 0) {
        QORRti::DtWarn << "Dropped a best-effort datagram longer than RTI_maxUdpPacketSize (" << myMaxMsgSize
                       << " bytes), " << count << " so far: the sender allows larger packets than this receiver.\n";
      }
      myLastError = "Datagram longer than the receive buffer dropped";
      return -2;
    }
    if (result < 0) {
      myLastError = QORRti::DtString(mySocket->getLastError());
      return result;
    }
    if (result == 0) {
      // Drops that happened while the buffer was full show with the next datagram that arrives after them; with
      // the buffer read empty the kernel is asked, a few times a second at most.
      double const now = steadySeconds();
      // At most one query each tenth of a second, so that a caller polling an idle socket does not
      // pay for one on every pass.
      if (now - myLastDropQuery >= 0.1) {
        myLastDropQuery = now;
        inetUdpSocket()->queryKernelDrops();
        noteKernelDrops();
      }
      reportLosses(false);
      return 0;
    }
    // Noted before noteKernelDrops(), so the datagram that brings the new drop count is itself
    // weighed in deciding whose datagrams were lost.
    if (mySenderKey) (isOwnDatagram(message, result) ? myOwnRead : myOthersRead) = true;
    noteKernelDrops();
    *msg = message;
    if (source) *source = myLastSource;
    if (myFilterPort >= 0 && myLastSource.port() == myFilterPort) {
      DtInetAddr local = mySocket->localEndpoint().address();
      // A socket bound to the unset address has no address to compare, so that of the default
      // interface stands in. The filter drops a datagram only if both port and address match.
      if (local.isAnyAddr()) local = DtDefaultInterfaceAddr();
      if (myLastSource.address() == local) {
        myLastError = QORRti::DtString("Filtered message received from local address on port ") +
                      QORRti::DtString(static_cast<int>(myFilterPort));
        return -3;
      }
    }
    unsigned long received = static_cast<unsigned long>(result);
    if (myReader->isBundled(message, received)) {
      // A bundle of three messages yields the first from this call and the other two from the next
      // two calls, without touching the socket.
      if (!myDefaultBundler.unbundle(message, received)) {
        myLastError = "Error unbundling UDP packet";
        return -1;
      }
      if (!myDefaultBundler.recvNextMsgFromBundle(&message, length)) {
        myLastError = "Error getting first UDP message from bundle";
        return -1;
      }
      result = static_cast<int>(length);
    }
  }
  *msg = message;
  if (result > 0) {
    unsigned long received = static_cast<unsigned long>(result);
    // sendMessage() compresses before it bundles, so each message is expanded singly, after it has
    // come out of its bundle. The result becomes the expanded length.
    if (!expandReceived(myCompressor, message, received, "Error uncompressing UDP message")) return -1;
    *msg = message;
    result = static_cast<int>(received);
  }
  return result;
}

void DtUdpMsgSocket::enableBundling(unsigned long size) {
  // Size 0 switches bundling off and leaves the bundle sizes as they were.
  myBundlingEnabled = size != 0;
  if (size == 0) return;
  myDefaultBundler.setMaxSendBundleSize(size);
  // Bundlers that already exist need the new size too. Later ones copy it from the default bundler
  // in bundlerFor().
  for (auto& entry : myBundlers) entry.second->setMaxSendBundleSize(size);
}

void DtUdpMsgSocket::disableBundling() { myBundlingEnabled = false; }

void DtUdpMsgSocket::enableCompression(unsigned char level) {
  myCompressionEnabled = true;
  myCompressor.setCompressionLevel(level);
}

// This concerns sending only: recv() still expands compressed messages from peers.
void DtUdpMsgSocket::disableCompression() { myCompressionEnabled = false; }

bool DtUdpMsgSocket::joinMulticastGroup(DtInetAddr const& group, QORRti::DtInetDevice* device) {
  // Without an open socket the answer is false and nothing is dereferenced. The other join and
  // drop methods work the same way.
  return mySocket && inetUdpSocket()->joinMulticastGroup(group, device);
}

bool DtUdpMsgSocket::joinMulticastGroup(DtInetEndpoint const& group, QORRti::DtInetDevice* device) {
  return mySocket && inetUdpSocket()->joinMulticastGroup(group, device);
}

bool DtUdpMsgSocket::dropMulticastGroup(DtInetAddr const& group, QORRti::DtInetDevice* device) {
  return mySocket && inetUdpSocket()->dropMulticastGroup(group, device);
}

bool DtUdpMsgSocket::dropMulticastGroup(DtInetEndpoint const& group, QORRti::DtInetDevice* device) {
  return mySocket && inetUdpSocket()->dropMulticastGroup(group, device);
}

bool DtUdpMsgSocket::setMcastTtlOption(unsigned int ttl) {
  if (!mySocket) return false;
  // A configured time-to-live above 255 makes the socket layer throw; let through, it would end the federate
  // for a setting (a crash) where a refused setting is enough.
  try {
    return inetUdpSocket()->setMcastTtlOption(ttl);
  } catch (std::exception const&) {
    myLastError = "Multicast TTL out of range";
    return false;
  }
}

void DtUdpMsgSocket::setRetryOnSend(unsigned int retries, double interval) {
  // Both values are read by the next failing send. With 0 retries a failure is final at once.
  mySendRetries = retries;
  myRetryInterval = interval;
}

unsigned long DtUdpMsgSocket::maxMsgSize() const { return maxSendMsgSize(); }

bool DtUdpMsgSocket::isOpen() const { return state() == QORRti::DtInetSockOpen; }

// A negative port turns the filter off, and recv() then compares no sources.
void DtUdpMsgSocket::setFilterPort(int port) { myFilterPort = port; }
