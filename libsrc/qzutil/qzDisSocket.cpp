/*
 * Sends and receives PDUs over UDP on top of DtInetUdpSocket, packing several into one datagram
 * and splitting them again on arrival. With self-reflect suppression on, sends leave through a
 * second Boost socket, and received packets whose source is that socket's address are dropped.
 * Outgoing PDUs gather per destination in myBundles until one no longer fits, or until a flush or
 * closeSocket sends them. On the receiving side callbacks filter each datagram and queue its
 * further PDUs in myReceivedPdus, from which later receives are served before anything else. An
 * asynchronous socket passes its suppressed sends to a thread of its own, which must be stopped
 * before the send socket goes away.
 */
#include <QOR/qzutil/qzDisSocket.h>
#include <QOR/qzutil/qzInetUtils.h>
#include <QOR/qzutil/qzPrint.h>

#include <algorithm>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_service.hpp>
#include <boost/asio/ip/multicast.hpp>
#include <boost/asio/ip/udp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <cstring>
#include <future>
#include <string>
#include <thread>

namespace QORRti {

namespace ip = boost::asio::ip;
using boost::system::error_code;

namespace {

DtString S(std::string const& text) { return DtString(text.c_str()); }
std::string txt(DtString const& s) { return std::string(s.c_str()); }
std::string endpointText(DtInetEndpoint const& e) { return txt(e.toDtString(false)); }

// The address travels as text. The second form is tried only when Boost cannot parse the first,
// and ec is reset by that second call.
ip::udp::endpoint toBoost(DtInetEndpoint const& e) {
  error_code ec;
  ip::address address = ip::make_address(txt(e.address().toDtString(true)), ec);
  if (ec) address = ip::make_address(txt(e.address().toDtString(false)), ec);
  return ip::udp::endpoint(address, e.port());
}

// Null entries in a chain are allowed here and count as 0 bytes.
unsigned long bytesIn(std::vector<std::vector<char>*> const& chain) {
  unsigned long total = 0;
  for (auto* b : chain) total += b ? b->size() : 0;
  return total;
}

}  // namespace

// The send socket with its own I/O service, kept out of the public header.
struct DtDisSendIo {
  // Must stay declared before mySendSocket: the socket is built from the service and has to be
  // destroyed before it.
  boost::asio::io_service mySendIoService;
  ip::udp::socket mySendSocket{mySendIoService};
};

// Runs the sends of an asynchronous socket on a thread of its own, in the order they were handed over.
class DtDisSockPimpl {
 public:
  // The owner's send socket must exist already, because its raw pointer is fetched here once and
  // kept.
  DtDisSockPimpl(void* ioService, DtDisSocket* owner)
      : myService(static_cast<boost::asio::io_service*>(ioService)),
        myStrand(boost::asio::make_strand(*myService)),
        myWork(myService->get_executor()),
        myOwner(owner),
        myDisSendSocket(static_cast<ip::udp::socket*>(owner->disSendSocket())) {}
  // The queued handlers capture this, so the thread has to be joined before the members are
  // destroyed.
  ~DtDisSockPimpl() { stop(); }

  void start(unsigned int) {
    // Assigning to myThread while it still runs would terminate the process, so a second start
    // does nothing.
    if (myIsRunning) return;
    myService->restart();
    myThread = std::thread([this] { myService->run(); });
    myIsRunning = true;
  }

  // Every send handed over before is performed first.
  void stop() {
    if (!myIsRunning) return;
    // The strand runs its handlers one after another in the order they were posted. Once this last
    // one has run, the sends posted before it have been carried out.
    std::promise<void> drained;
    boost::asio::post(myStrand, [&drained] { drained.set_value(); });
    drained.get_future().wait();
    myWork.reset();
    myService->stop();
    // A std::thread that is still joinable when it is destroyed ends the process, so the join
    // cannot be left out.
    myThread.join();
    myIsRunning = false;
  }

  // Takes over data and to.
  int asyncSendTo(std::vector<char>* data, ip::udp::endpoint* to, error_code& error) {
    // Ownership is taken before the error check, so the early return frees both objects too. The
    // posted handler holds its own references, which keep them alive until the send is done.
    std::shared_ptr<std::vector<char>> owned(data);
    std::shared_ptr<ip::udp::endpoint> target(to);
    // The outcome of this send is not known yet. What is reported here is an error that an earlier
    // send left behind on the engine's thread, and in that case nothing is queued.
    if (storedError(error)) return -1;
    // The result is the number of bytes accepted for sending, not the number already sent.
    int size = static_cast<int>(owned->size());
    boost::asio::post(myStrand, [this, owned, target] { addToSendQueue(owned, target); });
    return size;
  }

  // Takes over to; the chain's bytes are joined into one buffer.
  int asyncSendChainTo(std::vector<std::vector<char>*>& chain, ip::udp::endpoint* to, error_code& error) {
    std::shared_ptr<ip::udp::endpoint> target(to);
    if (storedError(error)) return -1;
    // The bytes are copied because the chain stays with the caller, who may free it as soon as
    // this returns, as flush does with releaseBundle, while the send is still waiting.
    auto joined = std::make_shared<std::vector<char>>();
    for (auto* b : chain)
      if (b) joined->insert(joined->end(), b->begin(), b->end());
    int size = static_cast<int>(joined->size());
    boost::asio::post(myStrand, [this, joined, target] { addToSendQueue(joined, target); });
    return size;
  }

  bool isRunning() const { return myIsRunning; }

 private:
  bool storedError(error_code& error) {
    // The engine's thread writes the error while the owner's thread reads it.
    std::lock_guard<std::mutex> lock(myErrorMutex);
    if (!myAsyncError) return false;
    error = myAsyncError;
    return true;
  }

  // The send task, on the engine's thread.
  void addToSendQueue(std::shared_ptr<std::vector<char>> const& data, std::shared_ptr<ip::udp::endpoint> const& to) {
    error_code ec;
    // The form with ec does not throw on a failed send. An exception would leave run() on the
    // engine's thread and end the process.
    myDisSendSocket->send_to(boost::asio::buffer(*data), *to, 0, ec);
    if (ec) {
      std::lock_guard<std::mutex> lock(myErrorMutex);
      myAsyncError = ec;
    }
  }

  boost::asio::io_service* myService;
  std::thread myThread;
  boost::asio::strand<boost::asio::io_service::executor_type> myStrand;
  // Keeps run() from returning when no send is waiting; stop() gives it up.
  boost::asio::executor_work_guard<boost::asio::io_service::executor_type> myWork;
  DtDisSocket* myOwner;
  ip::udp::socket* myDisSendSocket;
  // Guards myAsyncError, the one member that both threads read and write.
  std::mutex myErrorMutex;
  error_code myAsyncError;
  bool myIsRunning = false;
};

// Filter tests.

DtPduFilterTest::DtPduFilterTest() : myOperator(1) { disableTest(); }
DtPduFilterTest::~DtPduFilterTest() { clearList(); }

void DtPduFilterTest::setOperator(DtPduTestOperator op) {
  clearList();
  myOperator = op;
}

void DtPduFilterTest::setTest(DtPduTestOperator op, int count, unsigned int* values) {
  setOperator(op);
  extendTest(count, values);
}

// Values are kept as integers inside the list's data pointers, so nothing is allocated per value
// and nothing has to be freed on removal. With a null values pointer nothing is added, yet count
// is still returned.
int DtPduFilterTest::extendTest(int count, unsigned int* values) {
  for (int i = 0; values && i < count; ++i) {
    myValues.add(reinterpret_cast<void*>(static_cast<std::uintptr_t>(values[i])));
  }
  return count;
}

void DtPduFilterTest::reduceTest(int count, unsigned int* values) {
  for (int i = 0; values && i < count; ++i) {
    // One entry is removed per given value, so a value that was added twice has to be removed
    // twice. The break leaves the loop before the removed item's next() could be used.
    for (DtListItem* item = myValues.first(); item; item = item->next()) {
      if (reinterpret_cast<std::uintptr_t>(item->data()) == values[i]) {
        myValues.remove(item);
        break;
      }
    }
  }
}

// Operator 1 lets through what is not listed; other operators let through only what is listed.
// With 5 in the list, operator 1 rejects byte 5 and passes byte 6, and another operator does the
// reverse. For a type other than 1 the data is not looked at, and the operator alone decides.
bool DtPduFilterTest::evalTest(void* data, int position, DtPduFilterType type) {
  if (type != 1) return myOperator == 1;
  // Read as unsigned, so bytes above 127 compare as 128 to 255 and can match the stored values.
  unsigned int byte = static_cast<unsigned char*>(data)[position];
  bool listed = false;
  for (DtListItem* item = myValues.first(); item && !listed; item = item->next()) {
    listed = reinterpret_cast<std::uintptr_t>(item->data()) == byte;
  }
  return listed ? myOperator != 1 : myOperator == 1;
}

void DtPduFilterTest::clearList() { myValues.removeAll(); }
// Operator 1 with an empty list passes every value, which is how a test is switched off.
void DtPduFilterTest::disableTest() { setTest(1, 0, nullptr); }

// The socket.

DtDisSocket::DtDisSocket(DtInetEndpoint const& destination, unsigned short localPort, DtInetDevice* device,
                         unsigned int flags, bool openNow, bool suppressSelfReflect)
    : DtInetUdpSocket(destination, localPort != 0 ? localPort : destination.port(), device, flags, false),
      mySuppressSelfReflect(suppressSelfReflect),
      myMaxBundleSize(0),
      mySendBundleByteAlignment(8),
      myMinPacketSize(12),
      myLockWhenAsync(&myIsAsync),
      myAttributePduStrategy(2) {
  if (mySuppressSelfReflect) {
    // mySendIo has to come first: the constructor of DtDisSockPimpl asks this object for its send
    // socket, and disSendSocket() returns null until mySendIo is set.
    mySendIo = std::make_unique<DtDisSendIo>();
    myDisPimpl = std::make_unique<DtDisSockPimpl>(&mySendIo->mySendIoService, this);
    // This is the port the caller asked for, possibly 0, whereas the base class falls back to the
    // destination's port. openSocket settles the final value.
    myLocalSenderEndpoint.setPort(localPort);
    addProcessingCallback(DtInetSockPostReceive,
                          static_cast<DtInetSocketProcessingCb>(&DtDisSocket::suppressSelfReflect), this, 2);
  }
  // These callbacks work in pairs across receives: unbundle puts the further PDUs of a datagram
  // into myReceivedPdus, and getNextBundle takes them out again ahead of a later receive.
  addProcessingCallback(DtInetSockPostReceive, unbundle, this, 5);
  addProcessingCallback(DtInetSockPreReceive, getNextBundle, this, 1);
  addProcessingCallback(DtInetSockPostReceive, minSizeFilter, this, 1);
  addProcessingCallback(DtInetSockPostReceive, filterExercisePdus, this, 7);
  myOpenOnCreate = openNow;
  // Opening comes last because openSocket uses mySendIo and myDisPimpl when suppression is on.
  if (openNow) openSocket();
}

DtDisSocket::~DtDisSocket() {
  // Comes first, while the send socket and its thread still exist: closing flushes the waiting
  // bundles and lets the thread finish its queue.
  closeSocket();
  removeProcessingCallback(DtInetSockPostReceive, unbundle);
  removeProcessingCallback(DtInetSockPreReceive, getNextBundle);
  removeProcessingCallback(DtInetSockPostReceive, filterExercisePdus);
  if (mySuppressSelfReflect) {
    removeProcessingCallback(DtInetSockPostReceive,
                             static_cast<DtInetSocketProcessingCb>(&DtDisSocket::suppressSelfReflect));
  }
  // The engine holds raw pointers to the service and socket inside mySendIo, and its work guard
  // belongs to that service, so it must be gone before mySendIo is.
  myDisPimpl.reset();
  mySendIo.reset();
  // A flush stops at the first bundle it cannot send, so some may be left here. PDUs that were
  // received but not fetched are freed as well.
  for (auto& entry : myBundles) releaseBundle(entry.second.second);
  for (auto& pdu : myReceivedPdus) delete pdu.second;
}

// Null without suppression. Otherwise it points to an ip::udp::socket, the type to which
// DtDisSockPimpl casts it back.
void* DtDisSocket::disSendSocket() { return mySendIo ? &mySendIo->mySendSocket : nullptr; }

bool DtDisSocket::openSocket() {
  // The lock is given the present value of myIsAsync through a pointer, so the choice follows the
  // mode at the time of each call.
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  if (!DtInetUdpSocket::openSocket()) return false;
  if (!mySuppressSelfReflect) return true;
  // The send socket needs the concrete address of an interface. suppressSelfReflect compares it
  // with the source of received packets, and a wildcard address would match none of them.
  if (!hostIf()) {
    DtInetDevice* found = DtInetDevice::findInterface(myDestination.address());
    if (!found) {
      setError(14, "DtDisSocket::openSocket(): Could not identify localhost interface for self-reflect suppression\n");
      return false;
    }
    myHostIf = found;
  }
  DtInetAddr* address = myDestination.isIPv6() ? hostIf()->ipv6Addr() : hostIf()->ipv4Addr();
  if (!address) {
    setError(14, "DtDisSocket::openSocket(): Could not identify localhost interface for self-reflect suppression\n");
    return false;
  }
  myLocalSenderEndpoint.setAddress(*address);
  myLocalSenderEndpoint.setProtocol(DtInetProtocolUDP);
  // Port 0 makes bind choose a free port. With destination port 3000, a requested local port 3000
  // becomes 0 while 4000 stays. Other programs on this host that send from the destination port
  // are then not mistaken for this socket.
  if (myLocalSenderEndpoint.port() == myDestination.port()) myLocalSenderEndpoint.setPort(0);
  // The calls to open, bind and local_endpoint used here report failure by throwing, so both
  // handlers turn that into a stored error and a false return.
  try {
    ip::udp::endpoint local = toBoost(myLocalSenderEndpoint);
    mySendIo->mySendSocket.open(local.protocol());
    // Options can only be set on an open socket, and address reuse has to be set before bind to
    // have an effect on it.
    setReuseAddressOption((myFlags & DtInetSockReuseAddress) != 0);
    if (!(myFlags & DtInetSockAsyncSend)) setNonBlockingOption((myFlags & DtInetSockNonBlocking) != 0);
    setBroadcastOption(true);
    setSendBufferSize(0xFFFFFFFFu);
    mySendIo->mySendSocket.bind(local);
    // With port 0 the system has picked the port during bind. It is read back because
    // suppressSelfReflect compares the port as well as the address.
    if (myLocalSenderEndpoint.port() == 0) {
      myLocalSenderEndpoint.setPort(mySendIo->mySendSocket.local_endpoint().port());
    }
  } catch (boost::system::system_error const& e) {
    setError(e.code().value(),
             S("DtDisSocket::openSocket(): Error opening Boost send socket for self-reflect suppression\n" +
               e.code().message()));
    return false;
  } catch (std::exception const& e) {
    setError(22, S(std::string("DtDisSocket::openSocket(): self-reflect suppression sending socket - ") + e.what()));
    return false;
  }
  // The thread starts only after the bind has succeeded, since it sends on this socket.
  if (myFlags & DtInetSockAsyncSend) myDisPimpl->start(myFlags);
  return true;
}

bool DtDisSocket::closeSocket() {
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  // Must come before the engine is stopped: in asynchronous mode the flushed bundles only join its
  // queue, and stop() then sees them sent.
  flush();
  // Waiting for the thread while holding myMutex cannot deadlock, because the send task takes only
  // myErrorMutex. Once it has been joined, no other thread of this class uses the send socket that
  // is closed below.
  if ((myFlags & DtInetSockAsyncSend) && myDisPimpl) myDisPimpl->stop();
  bool result = DtInetUdpSocket::closeSocket();
  if (mySendIo && mySendIo->mySendSocket.is_open()) {
    error_code ec;
    mySendIo->mySendSocket.shutdown(ip::udp::socket::shutdown_both, ec);
    // An unconnected datagram socket always refuses the shutdown (ENOTCONN): counted, every close would fail.
    ec.clear();
    mySendIo->mySendSocket.close(ec);
    if (ec) {
      setError(ec.value(),
               S("DtDisSocket::closeSocket(): Error closing Boost send socket used for self-reflect suppression\n" +
                 ec.message()));
      return false;
    }
    myState = DtInetSockClosed;
  }
  return result;
}

// Destinations and sending.

bool DtDisSocket::addDestination(DtInetEndpoint const& endpoint) {
  // The send socket is opened for the IP version of the default destination, so an endpoint of the
  // other version is refused.
  if (endpoint.isIPv6() != myDestination.isIPv6()) return false;
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  myDestinations.insert(endpoint);
  return true;
}

// The default destination is kept apart in myDestination and is not affected.
void DtDisSocket::removeDestination(DtInetEndpoint const& endpoint) {
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  myDestinations.erase(endpoint);
}

namespace {

// The fan-out's error text: the call's name once, the default destination alone, additional ones joined.
struct FanOutErrors {
  std::string text;
  bool any = false;
  // Two bad additional endpoints A and B give the call's name, then "Error - additional
  // destination is invalid: A, B".
  void add(char const* call, bool isDefault, DtInetEndpoint const& e) {
    if (!any) text = call;
    if (isDefault) {
      text += "Error - no default destination set: " + endpointText(e);
    } else {
      text += (any ? ", " : "Error - additional destination is invalid: ") + endpointText(e);
    }
    any = true;
  }
};

}  // namespace

// Sends to the default destination first and then to the additional ones. The result is that of
// the last target handled, not a sum: 100 bytes sent to three targets return 100.
template <typename SendOne>
int DtDisSocket::fanOut(char const* call, SendOne sendOne) {
  int result = -1;
  FanOutErrors errors;
  // The loop works on a copy, so the set of destinations may change during a send, and sendOne
  // gets endpoints that it may modify.
  std::vector<DtInetEndpoint> targets(1, myDestination);
  targets.insert(targets.end(), myDestinations.begin(), myDestinations.end());
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i].isOk()) {
      result = sendOne(targets[i]);
      continue;
    }
    // Held only while the error is stored; sendOne takes the lock by itself where it needs it.
    DtScopedLock lock(myMutex, *myLockWhenAsync);
    errors.add(call, i == 0, targets[i]);
    setError(89, S(errors.text));
    result = -1;
    // An invalid default destination ends the whole fan-out, while an invalid additional one is
    // skipped and the rest are still served.
    if (i == 0) break;
  }
  return result;
}

int DtDisSocket::send(char* data, unsigned long length, unsigned int callFlags) {
  return fanOut("DtDisSocket::send(): ",
                [&](DtInetEndpoint& target) { return sendTo(data, length, target, callFlags); });
}

int DtDisSocket::sendChain(BufferChain& chain, unsigned int callFlags) {
  return fanOut("DtDisSocket::sendChain(): ",
                [&](DtInetEndpoint& target) { return sendChainTo(chain, target, callFlags); });
}

// Stores no error itself: the code and text go back to the caller, which records them under the
// lock. The lock is thus not needed during the send itself.
int DtDisSocket::sendOnSendSocket(BufferChain& chain, DtInetEndpoint const& target, int& error, std::string& errorText,
                                  bool oneDatagram) {
  DtInetEndpoint to = target;
  if (to.protocol() == DtInetProtocolNotSet) to.setProtocol(DtInetProtocolUDP);
  ip::udp::endpoint destination = toBoost(to);
  error_code ec;
  int result;
  // With oneDatagram set, the chain must hold a buffer in front that is not null, because it is
  // dereferenced here.
  if ((myFlags & DtInetSockAsyncSend) && oneDatagram) {
    // One datagram: the engine takes over a copy of its bytes and of the target.
    result = myDisPimpl->asyncSendTo(new std::vector<char>(*chain.front()), new ip::udp::endpoint(destination), ec);
  } else if (myFlags & DtInetSockAsyncSend) {
    result = myDisPimpl->asyncSendChainTo(chain, new ip::udp::endpoint(destination), ec);
  } else {
    // The pieces are handed over together and leave as one datagram, without being joined in
    // memory first.
    std::vector<boost::asio::const_buffer> pieces;
    for (auto* b : chain)
      if (b) pieces.emplace_back(boost::asio::buffer(*b));
    result = static_cast<int>(mySendIo->mySendSocket.send_to(pieces, destination, 0, ec));
  }
  // In asynchronous mode this error stems from an earlier send, and the present one was not
  // queued.
  if (ec) {
    error = ec.value();
    errorText = endpointText(myLocalSenderEndpoint) + " to " + endpointText(to) + "\n" + ec.message();
    return -1;
  }
  return result;
}

int DtDisSocket::sendTo(char* data, unsigned long length, DtInetEndpoint& to, unsigned int callFlags) {
  // Bundling is done by a pre-send callback, which sendChainTo runs, so the data has to take that
  // way. The local copy may end with this block because addToBundle and the asynchronous engine
  // both make copies of their own.
  if (isBundling()) {
    std::vector<char> copy(data, data + length);
    BufferChain chain(1, &copy);
    return sendChainTo(chain, to, callFlags);
  }
  if (!mySuppressSelfReflect) {
    DtScopedLock lock(myMutex, *myLockWhenAsync);
    return DtInetUdpSocket::sendTo(data, length, to, callFlags);
  }
  if (!(myFlags & (DtInetSockSend | DtInetSockAsyncSend))) {
    DtScopedLock lock(myMutex, *myLockWhenAsync);
    setError(95, "DtDisSocket::send()/sendTo(): Send socket not initialized for sending.");
    return -1;
  }
  std::vector<char> copy(data, data + length);
  BufferChain chain(1, &copy);
  int error = 0;
  std::string errorText;
  // A connected socket sends to its own destination whatever the caller passed in.
  int result =
      sendOnSendSocket(chain, myState == DtInetSockConnected ? myDestination : to, error, errorText, true);
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  if (result < 0) {
    myLastError = error;
    myLastErrorString = S("DtDisSocket::send()/sendTo() failed from " + errorText);
    return -1;
  }
  countSent(result);
  return result;
}

int DtDisSocket::sendChainTo(BufferChain& chain, DtInetEndpoint& to, unsigned int callFlags) {
  if (!mySuppressSelfReflect) {
    DtScopedLock lock(myMutex, *myLockWhenAsync);
    return DtInetUdpSocket::sendChainTo(chain, to, callFlags);
  }
  if (!(myFlags & (DtInetSockSend | DtInetSockAsyncSend))) {
    DtScopedLock lock(myMutex, *myLockWhenAsync);
    setError(95, "DtDisSocket::sendChain()/sendChainTo(): Send socket not initialized for sending.");
    return -1;
  }
  int result = 0;
  long pending;
  // Each callback returns how many bytes it leaves to be sent, and the difference counts as
  // handled. When addToBundle stores a 100-byte chain it returns 0, so result becomes 100, pending
  // becomes 0 and nothing is sent now, while the caller still sees 100.
  if (hasCallbacks(DtInetSockPreSend, callFlags)) {
    pending = static_cast<long>(bytesIn(chain));
    for (auto& entry : myProcessingCallbacks[DtInetSockPreSend]) {
      int r = entry.second->myCallback(this, static_cast<int>(pending), chain, to, entry.second->myUserData);
      if (r < 0) {
        DtScopedLock lock(myMutex, *myLockWhenAsync);
        setError(-1, "DtDisSocket::sendChain()/sendChainTo(): Pre-send callback failed.");
        return -1;
      }
      result += static_cast<int>(pending - r);
      pending = r;
    }
  } else {
    // Without callbacks pending is no byte count, only a sign that there is something to send.
    pending = chain.empty() ? 0 : 1;
  }
  if (pending != 0) {
    int error = 0;
    std::string errorText;
    int r = sendOnSendSocket(chain, myState == DtInetSockConnected ? myDestination : to, error, errorText, false);
    if (r < 0) {
      DtScopedLock lock(myMutex, *myLockWhenAsync);
      myLastError = error;
      myLastErrorString = S("DtDisSocket::sendChain()/sendChainTo() failed from " + errorText);
      // A full send buffer is no failure on a non-blocking socket: it counts as 0 bytes sent,
      // though the error stays stored. The flush functions pass this 0 on to their callers.
      if (!(isNonBlocking() && error == EAGAIN)) return -1;
      r = 0;
    }
    // The engine's count of the bytes it took is the result; a synchronous send adds to what the callbacks took.
    if (myFlags & DtInetSockAsyncSend) {
      result = r;
    } else {
      result += r;
    }
  }
  {
    DtScopedLock lock(myMutex, *myLockWhenAsync);
    ++myTotalPacketsSent;
    myTotalBytesSent += static_cast<uint64_t>(result);
  }
  return runPostSendCallbacks(chain, to, result, callFlags,
                              "DtDisSocket::sendChain()/sendChainTo(): Post-send callback failed.");
}

int DtDisSocket::recvFrom(char* buffer, unsigned long capacity, DtInetEndpoint& from, unsigned int callFlags) {
  // The receive path fills chains of vectors, so the data goes through a buffer of the same
  // capacity. On 0 or a negative result the caller's buffer is left untouched.
  std::vector<char> receiveBuffer(capacity);
  BufferChain chain(1, &receiveBuffer);
  int result = recvToChainFrom(chain, from, callFlags);
  if (result > 0) {
    // Never more than the buffer holds, whatever a PDU header claims.
    unsigned long n = std::min<unsigned long>(static_cast<unsigned long>(result), capacity);
    std::memcpy(buffer, receiveBuffer.data(), n);
    result = static_cast<int>(n);
  }
  return result;
}

// Options: the UDP socket's first, then the send socket's.

bool DtDisSocket::sendSockOption(bool ok, int code, std::string const& text) {
  // The common end of the send socket's option calls: success leaves the last error as it was,
  // failure records code and text under the lock.
  if (ok) return true;
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  setError(code, S(text));
  return false;
}

// Sets the option on the base socket and then on the send socket. It declares result and ec and
// also returns, so it has to be the whole body of a function, and applyExpr must report through
// the name ec. As applyExpr is pasted in as text, it is evaluated only after the check that
// mySendIo exists and is open. A closed send socket gives false even if the base call succeeded.
#define QOR_DIS_SEND_OPTION(udpCall, applyExpr, errorText)                                   \
  bool result = udpCall;                                                                     \
  if (!mySuppressSelfReflect) return result;                                                 \
  if (!mySendIo || !mySendIo->mySendSocket.is_open()) return false;                          \
  error_code ec;                                                                             \
  applyExpr;                                                                                 \
  if (!sendSockOption(!ec, ec.value(), std::string(errorText) + ec.message())) return false; \
  return result

// Returns the mode now in force rather than success, so switching non-blocking off returns false
// when it worked. This is why the shared macro is not used here.
bool DtDisSocket::setNonBlockingOption(bool on) {
  DtInetUdpSocket::setNonBlockingOption(on);
  if (!mySuppressSelfReflect) return myIsNonBlocking;
  if (!mySendIo || !mySendIo->mySendSocket.is_open()) return false;
  error_code ec;
  mySendIo->mySendSocket.non_blocking(on, ec);
  if (!sendSockOption(!ec, ec.value(),
                      std::string("DtDisSocket::setSendSockNonBlockingOption(): Error ") +
                          (on ? "enabling" : "disabling") + " non-blocking IO on send socket\n" + ec.message())) {
    return false;
  }
  // Changed only once the send socket has accepted the mode, because sendChainTo relies on it to
  // judge EAGAIN.
  myIsNonBlocking = on;
  return myIsNonBlocking;
}

bool DtDisSocket::setBroadcastOption(bool on) {
  QOR_DIS_SEND_OPTION(DtInetUdpSocket::setBroadcastOption(on),
                      mySendIo->mySendSocket.set_option(boost::asio::socket_base::broadcast(on), ec),
                      std::string("DtDisSocket::setSendSockBroadcastOption(): Error ") +
                          (on ? "enabling" : "disabling") + " broadcast on send socket\n");
}

bool DtDisSocket::setReuseAddressOption(bool on) {
  QOR_DIS_SEND_OPTION(DtInetUdpSocket::setReuseAddressOption(on),
                      mySendIo->mySendSocket.set_option(boost::asio::socket_base::reuse_address(on), ec),
                      std::string("DtDisSocket::setSendSockReuseAddrOption(): Error ") +
                          (on ? "enabling" : "disabling") + " address reuse on send socket\n");
}

bool DtDisSocket::setDoNotRouteOption(bool on) {
  QOR_DIS_SEND_OPTION(DtInetUdpSocket::setDoNotRouteOption(on),
                      mySendIo->mySendSocket.set_option(boost::asio::socket_base::do_not_route(on), ec),
                      std::string("DtDisSocket::setSendSockDoNotRouteOption(): Error ") +
                          (on ? "enabling" : "disabling") + " do-not-route on send socket\n");
}

bool DtDisSocket::setSendBufferSize(unsigned int bytes) {
  QOR_DIS_SEND_OPTION(
      DtInetUdpSocket::setSendBufferSize(bytes),
      mySendIo->mySendSocket.set_option(boost::asio::socket_base::send_buffer_size(static_cast<int>(bytes)), ec),
      "DtDisSocket::setSendSockSendBuffSize(): Error setting send buffer size to " + std::to_string(bytes) +
          " on send socket\n");
}

bool DtDisSocket::setReceiveBufferSize(unsigned int bytes) {
  QOR_DIS_SEND_OPTION(
      DtInetUdpSocket::setReceiveBufferSize(bytes),
      mySendIo->mySendSocket.set_option(boost::asio::socket_base::receive_buffer_size(static_cast<int>(bytes)), ec),
      "DtDisSocket::setSendSockRcvBuffSize(): Error setting receive buffer size to " + std::to_string(bytes) +
          " on send socket\n");
}

bool DtDisSocket::setSendLowWatermark(unsigned int bytes) {
  QOR_DIS_SEND_OPTION(
      DtInetUdpSocket::setSendLowWatermark(bytes),
      mySendIo->mySendSocket.set_option(boost::asio::socket_base::send_low_watermark(static_cast<int>(bytes)), ec),
      "DtDisSocket::setSendSockSendLowWatermark(): Error setting send low watermark to " + std::to_string(bytes) +
          "on send socket\n");
}

bool DtDisSocket::setReceiveLowWatermark(unsigned int bytes) {
  QOR_DIS_SEND_OPTION(
      DtInetUdpSocket::setReceiveLowWatermark(bytes),
      mySendIo->mySendSocket.set_option(boost::asio::socket_base::receive_low_watermark(static_cast<int>(bytes)), ec),
      "DtDisSocket::setSendSockRcvLowWatermark(): Error setting receive low watermark to " + std::to_string(bytes) +
          " on send socket\n");
}

bool DtDisSocket::setMcastTtlOption(unsigned int ttl) {
  bool result = DtInetUdpSocket::setMcastTtlOption(ttl);
  if (!mySuppressSelfReflect) return result;
  if (!mySendIo || !mySendIo->mySendSocket.is_open()) return false;
  error_code ec;
  // With suppression on, multicast leaves through the send socket, so the limit set on the base
  // socket alone would not reach those packets.
  mySendIo->mySendSocket.set_option(ip::multicast::hops(static_cast<int>(ttl)), ec);
  if (!sendSockOption(!ec, ec.value(),
                      "DtDisSocket::setSendSockMcastTtl(): Error setting multicast TTL for send socket to  " +
                          std::to_string(ttl) + "\n" + ec.message())) {
    return false;
  }
  return result;
}

#undef QOR_DIS_SEND_OPTION

bool DtDisSocket::setSendMcastDevice(DtInetAddr const& address) {
  if (!mySuppressSelfReflect) return true;
  if (!mySendIo || !mySendIo->mySendSocket.is_open()) return false;
  // The option below takes an IPv4 address; for any other address nothing is set and the call
  // still counts as successful.
  if (!address.isIPv4()) return true;
  error_code ec;
  ip::address a = ip::make_address(txt(address.toDtString(false)), ec);
  // Skipped when the address could not be parsed, so that the parse error is the one reported.
  if (!ec) mySendIo->mySendSocket.set_option(ip::multicast::outbound_interface(a.to_v4()), ec);
  return sendSockOption(!ec, ec.value(),
                        "DtDisSocket::setSendSockMcastDevice(): Error setting multicast device for send socket to " +
                            txt(address.toDtString(false)) + "\n" + ec.message());
}

bool DtDisSocket::sendSockGroup(DtInetAddr const& group, DtInetDevice* device, bool join) {
  // Without suppression there is no send socket: the receiving socket's membership serves both.
  if (!mySuppressSelfReflect || !mySendIo || !mySendIo->mySendSocket.is_open()) return false;
  // Owns the default device for the rest of the call, because used is only a raw pointer into it.
  std::shared_ptr<DtInetDevice> fallback;
  DtInetDevice* used = device;
  if (!used || !used->isMulticastCapable()) {
    fallback = DtInetUtils::defaultMulticastDevice();
    used = fallback.get();
  }
  if (!used) return false;
  DtInetAddr* interfaceAddr = group.isIPv6() ? used->ipv6Addr() : used->ipv4Addr();
  if (!interfaceAddr) return false;
  // Done for leaving as well as for joining. A failure returns before any membership is changed.
  bool r = setMcastDevice(*interfaceAddr);
  if (!r) return false;
  error_code ec;
  ip::address g = ip::make_address(txt(group.toDtString(true)), ec);
  if (!ec) {
    if (join) {
      mySendIo->mySendSocket.set_option(ip::multicast::join_group(g), ec);
    } else {
      mySendIo->mySendSocket.set_option(ip::multicast::leave_group(g), ec);
    }
  }
  if (ec) {
    std::string text = join ? "DtDisSocket::joinMulticastGroup(): Error joining group "
                            : "DtDisSocket::dropMulticastGroup(): Error leaving group ";
    return sendSockOption(false, ec.value(),
                          text + txt(group.toDtString(false)) + " on send socket on interface " +
                              txt(interfaceAddr->toDtString(false)) + "\n" + ec.message());
  }
  return r;
}

bool DtDisSocket::sendSockJoinMulticastGroup(DtInetAddr group, DtInetDevice* device) {
  return sendSockGroup(group, device, true);
}
// Membership depends on the address alone, so the endpoint's port is dropped.
bool DtDisSocket::sendSockJoinMulticastGroup(DtInetEndpoint group, DtInetDevice* device) {
  return sendSockJoinMulticastGroup(group.address(), device);
}
bool DtDisSocket::sendSockDropMulticastGroup(DtInetAddr group, DtInetDevice* device) {
  return sendSockGroup(group, device, false);
}
bool DtDisSocket::sendSockDropMulticastGroup(DtInetEndpoint group, DtInetDevice* device) {
  return sendSockDropMulticastGroup(group.address(), device);
}

// Bundling.

void DtDisSocket::setBundling(int maxBundleSize, int, int, bool) {
  // Comparing the state before and after makes sure the callback is added only on switching on and
  // removed only on switching off. Changing the size while bundling stays on does not register it
  // twice.
  bool was = isBundling();
  setMaxBundleSize(maxBundleSize);
  if (isBundling() && !was) addProcessingCallback(DtInetSockPreSend, addToBundle, this, 1);
  if (!isBundling() && was) removeProcessingCallback(DtInetSockPreSend, addToBundle);
}

bool DtDisSocket::setMaxBundleSize(int size) {
  myMaxBundleSize = size;
  return true;
}

// Deletes the buffers, so it may be used only on chains whose buffers came from new, as those in
// myBundles do, and not on a chain built from a caller's or local buffers.
void DtDisSocket::releaseBundle(BufferChain& bundle) {
  for (auto* b : bundle) delete b;
  bundle.clear();
}

// The added flag keeps the pre-send callbacks away from the finished bundle; addToBundle would
// otherwise take it in again instead of letting it go out. The destination is passed by value
// because sendChainTo wants a modifiable endpoint and flush hands over a map key.
int DtDisSocket::sendBundle(BufferChain& bundle, DtInetEndpoint destination) {
  return sendChainTo(bundle, destination, myFlags | DtInetSockSkipPreProcessing);
}

// Returns the number of bytes left for sendChainTo to send: 0 once the data is stored or already
// sent, -1 on failure.
int DtDisSocket::addToBundle(int, BufferChain& chain, DtInetEndpoint& destination) {
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  unsigned long total = bytesIn(chain);
  auto found = myBundles.find(destination);
  unsigned long s = found == myBundles.end() ? 0 : found->second.first;
  unsigned long aligned = alignValue(s, sendBundleByteAlignment());
  // Padding counts towards the limit. With an alignment of 8 and a limit of 150, 100 waiting bytes
  // round up to 104, and 50 more would make 154, so the waiting bundle goes out first. A nonzero
  // aligned size also implies that found is a real entry.
  if (aligned != 0 && aligned + total > static_cast<unsigned long>(myMaxBundleSize)) {
    // Anything short of a complete send keeps the bundle for a later attempt and fails the call,
    // so the new data is not stored.
    if (sendBundle(found->second.second, destination) != static_cast<int>(s)) return -1;
    releaseBundle(found->second.second);
    myBundles.erase(found);
    found = myBundles.end();
    s = 0;
    aligned = 0;
  }
  // Too large for any bundle, so it goes out alone at once. Whatever was waiting for this
  // destination has been sent just above, which keeps the order.
  if (total > static_cast<unsigned long>(myMaxBundleSize)) {
    if (sendBundle(chain, destination) != static_cast<int>(total)) return -1;
    return 0;
  }
  // The chain's buffers belong to the caller and may be gone before the bundle is sent; sendTo
  // even passes a local vector.
  auto* copy = new std::vector<char>();
  copy->reserve(total);
  for (auto* b : chain) copy->insert(copy->end(), b->begin(), b->end());
  if (s != 0) {
    // Zero bytes bring the next PDU to an aligned position: with 100 bytes waiting and an
    // alignment of 8, a buffer of 4 is put in between.
    if (s < aligned) found->second.second.push_back(new std::vector<char>(aligned - s, 0));
    found->second.second.push_back(copy);
    // Includes the padding, because the count is later compared with the number of bytes sent for
    // the whole bundle.
    found->second.first = static_cast<unsigned int>(aligned + total);
  } else {
    auto& bundle = myBundles[destination];
    bundle.first = static_cast<unsigned int>(total);
    bundle.second.push_back(copy);
  }
  return 0;
}

// Returns 1 when nothing is left waiting, 0 when a send took no bytes, and -1 when it failed or
// was incomplete.
int DtDisSocket::flush() {
  // sendBundle leads to sendChainTo, which locks myMutex again, so with locking on the mutex has
  // to allow the same thread to take it twice.
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  for (auto it = myBundles.begin(); it != myBundles.end();) {
    if (it->second.first == 0) {
      releaseBundle(it->second.second);
      it = myBundles.erase(it);
      continue;
    }
    // A bundle is erased only after it has been sent in full. On an early return it and those
    // after it stay for the next flush.
    int sent = sendBundle(it->second.second, it->first);
    if (sent == 0) return 0;
    if (sent != static_cast<int>(it->second.first)) return -1;
    releaseBundle(it->second.second);
    it = myBundles.erase(it);
  }
  return 1;
}

int DtDisSocket::flushBundle(DtInetEndpoint& destination) {
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  auto found = myBundles.find(destination);
  // Nothing waiting for this destination counts as success.
  if (found == myBundles.end() || found->second.first == 0) return 1;
  int sent = sendBundle(found->second.second, destination);
  if (sent == static_cast<int>(found->second.first)) {
    releaseBundle(found->second.second);
    myBundles.erase(found);
    return 1;
  }
  return sent == 0 ? 0 : -1;
}

// Reading PDU sizes across the buffers of a chain.

DtDisSocket::iterator DtDisSocket::advanceToOffset(unsigned short& offset, iterator position, iterator end) {
  // offset is both input and output: the sizes of the buffers passed are taken off it. With
  // buffers of 10 and 20 bytes, offset 15 becomes 5 in the second. Offset 10 stays at the end of
  // the first, so callers must cope with an offset equal to the buffer's size.
  while (position != end && (*position)->size() < offset) {
    offset = static_cast<unsigned short>(offset - (*position)->size());
    ++position;
  }
  while (position != end && (*position)->empty()) ++position;
  return position;
}

// Returns the length that the header claims, without checking it against the bytes present. When
// the header is not complete it returns 0 and sets status to -4. The position must come with an
// offset counted from the start of its buffer.
unsigned short DtDisSocket::getPduSize(DtDisSocketPduHeader* header, int offset, iterator position, iterator end,
                                       int* status, bool& coupled, bool expectAttribute) {
  coupled = false;
  DtDisSocketPduHeader gathered;
  DtDisSocketPduHeader const* h = header;
  if (position == end) {
    if (status) *status = -4;
    return 0;
  }
  // Bytes 0 to 10 are all that is read, so eleven bytes in this buffer are enough to read in place.
  long inBuffer = static_cast<long>((*position)->size()) - offset;
  // With 20 bytes in the buffer and offset 12, only 8 header bytes lie here, so the header is put
  // together from several buffers.
  if (inBuffer <= 10) {
    // The header runs on into the following buffers.
    unsigned char* out = reinterpret_cast<unsigned char*>(&gathered);
    size_t have = 0;
    iterator p = position;
    size_t from = static_cast<size_t>(offset);
    while (have < sizeof gathered && p != end) {
      // A buffer that ends at or before the offset adds nothing; the comparison keeps the unsigned
      // subtraction from wrapping.
      size_t take = std::min(sizeof gathered - have, (*p)->size() > from ? (*p)->size() - from : 0);
      if (take) std::memcpy(out + have, (*p)->data() + from, take);
      have += take;
      // The offset applies to the first buffer only; the following ones are read from their start.
      from = 0;
      ++p;
    }
    if (have < sizeof gathered) {
      if (status) *status = -4;
      return 0;
    }
    h = &gathered;
  } else if (!h) {
    h = reinterpret_cast<DtDisSocketPduHeader const*>((*position)->data() + offset);
  }
  unsigned short length = h->length;  // DtNetU16 is a byte pair: any address will do
  // The length is returned all the same, so a caller that needs to be sure of the type has to look
  // at status.
  if (expectAttribute && h->pduType != theAttributePduType && status) *status = -1;
  // An Attribute PDU is not itself taken as coupled. Under strategy 1 the bit is ignored up to
  // protocol version 6: version 6 gives false, version 7 follows the bit. The constructor chooses
  // strategy 2, under which the bit counts for every version.
  coupled = (h->pduStatus & theCoupledBit) != 0 && h->pduType != theAttributePduType &&
            !(h->protocolVersion <= 6 && myAttributePduStrategy == 1);
  return length;
}

unsigned short DtDisSocket::getCoupledAttributePduSize(DtDisSocketPduHeader* header, int offset, iterator position,
                                                       iterator end, int* status, int distance, unsigned int count) {
  (void)header;
  // distance runs from the start of the first PDU to where the attribute should begin, and count
  // is what is left from that same start. If no whole header fits behind it, the result is 0 and
  // status is not touched.
  if (count < static_cast<unsigned int>(distance) + sizeof(DtDisSocketPduHeader)) return 0;
  unsigned short at = static_cast<unsigned short>(offset + distance);
  iterator p = advanceToOffset(at, position, end);
  if (p == end) {
    if (status) *status = -4;
    return 0;
  }
  bool coupled = false;
  return getPduSize(nullptr, at, p, end, status, coupled, true);
}

// Receive callbacks.

int DtDisSocket::unbundle(int count, BufferChain& chain, DtInetEndpoint& source, int* status) {
  // Status -5 marks a PDU that getNextBundle took from the queue. It was separated earlier and
  // must not be split again.
  if (count < 0 || (count == 0 && myReceivedPdus.empty()) || (status && *status == -5)) return count;
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  int result = count;
  long remaining = count;
  iterator position = chain.begin();
  iterator const end = chain.end();
  unsigned short offset = 0;
  // The chain may begin with empty buffers; the datagram starts in the first that holds bytes.
  position = advanceToOffset(offset, position, end);
  if (position == end) return result;
  // Moves on by a number of bytes and leaves offset inside a buffer that holds data, or position
  // at the end; the reads at offset below depend on that. The cap at 0xFFFF keeps the 16-bit
  // offset from wrapping back to the front.
  auto step = [&](long bytes) {
    unsigned short o = static_cast<unsigned short>(std::min<long>(offset + bytes, 0xFFFF));
    position = advanceToOffset(o, position, end);
    offset = o;
    // advanceToOffset may stop exactly at the end of a buffer; the next byte is then the first of
    // the following one.
    if (position != end && offset >= (*position)->size()) {
      ++position;
      offset = 0;
      position = advanceToOffset(offset, position, end);
    }
  };
  // Joins a coupled PDU with the Attribute PDU after it, when one can be read.
  auto withAttribute = [&](unsigned short size, bool coupled, int alignment, long left) -> long {
    long unit = size;
    if (!coupled) return unit;
    // Starts above zero because getPduSize sets only negative values, so a positive value
    // afterwards means that no problem was reported.
    int local = 1;
    // The padding between the two belongs to the unit: a PDU of 100 bytes with an alignment of 8
    // and an attribute of 40 gives 100 + 4 + 40 = 144.
    long padding = static_cast<long>(alignedPadding(size, static_cast<unsigned long>(alignment)));
    unsigned short attribute = getCoupledAttributePduSize(
        nullptr, offset, position, end, &local, static_cast<int>(size + padding), static_cast<unsigned int>(left));
    // With no room left for a header nothing follows: the padding alone is no part of the PDU.
    if (local > 0 && attribute > 0) return size + padding + attribute;
    DtWarn << "Failed to read expected Coupled Attribute PDU\n";
    return unit;
  };
  // The first PDU stays in the chain for the present receive and is only stepped over. If PDUs are
  // already queued, this part is skipped and the whole datagram goes behind them, which keeps the
  // order of arrival.
  if (remaining >= myMinPacketSize && myReceivedPdus.empty()) {
    bool coupled = false;
    int local = 0;
    unsigned short size = getPduSize(nullptr, offset, position, end, &local, coupled, false);
    if (size == 0) return 0;
    if (size == remaining) return result;
    int alignment = receiveBundleByteAlignment(static_cast<unsigned char>((*position)->at(offset)));
    long unit = withAttribute(size, coupled, alignment, remaining);
    long padding =
        static_cast<long>(alignedPadding(static_cast<unsigned long>(unit), static_cast<unsigned long>(alignment)));
    if (unit >= remaining) return result;  // the datagram holds that one PDU, or less than it claims
    // With an alignment of 8, a 252-byte datagram starting with a 100-byte PDU leaves 252 - 104 =
    // 148 bytes, and reading goes on at byte 104.
    remaining -= unit + padding;
    step(unit + padding);
    if (position == end || remaining <= 0) return static_cast<int>(unit);
  }
  while (remaining >= myMinPacketSize && position != end) {
    bool coupled = false;
    int local = 0;
    unsigned char version = static_cast<unsigned char>((*position)->at(offset));
    unsigned short size = getPduSize(nullptr, offset, position, end, &local, coupled, false);
    // A length of 0 would never move the loop forward, and one beyond the remaining bytes cannot
    // be copied. Either ends the splitting, and the rest is not queued.
    if (size == 0 || size > remaining) break;
    int alignment = receiveBundleByteAlignment(version);
    long unit = withAttribute(size, coupled, alignment, remaining);
    // The attribute claims more than has arrived, so the PDU is queued without it.
    if (unit > remaining) unit = size;
    // The last PDU in a datagram need not be padded.
    long padding = unit == remaining ? 0
                                     : static_cast<long>(alignedPadding(static_cast<unsigned long>(unit),
                                                                        static_cast<unsigned long>(alignment)));
    // The queue owns this copy until getNextBundle takes it out or the destructor deletes it.
    auto* pdu = new std::vector<char>(static_cast<size_t>(unit));
    long copied = 0;
    iterator p = position;
    size_t from = offset;
    while (copied < unit && p != end) {
      size_t take = std::min<size_t>(static_cast<size_t>(unit - copied), (*p)->size() - from);
      std::memcpy(pdu->data() + copied, (*p)->data() + from, take);
      copied += static_cast<long>(take);
      from = 0;
      ++p;
    }
    // The sender is stored along with the bytes, because the PDU is handed out in a later receive
    // that has no packet of its own to take it from.
    myReceivedPdus.emplace_back(source, pdu);
    remaining -= unit + padding;
    step(unit + padding);
    if (position == end) remaining = 0;
  }
  // The result is the number of bytes accounted for, not the size of the first PDU. If 4 bytes of
  // 252 are left, too few for a packet, it is 248.
  if (remaining > 0) result -= static_cast<int>(remaining);
  return result;
}

int DtDisSocket::getNextBundle(int count, BufferChain& chain, DtInetEndpoint& source, int* status) {
  // Only a status of 0 asks for a queued PDU; with any other the count passes through.
  if (!status || *status != 0) return count;
  DtScopedLock lock(myMutex, *myLockWhenAsync);
  if (myReceivedPdus.empty()) return 0;
  std::pair<DtInetEndpoint, std::vector<char>*> next = myReceivedPdus.front();
  myReceivedPdus.pop_front();
  // Takes ownership at once, so the buffer is freed on both returns below.
  std::unique_ptr<std::vector<char>> pdu(next.second);
  size_t copied = 0;
  for (auto* b : chain) {
    if (copied >= pdu->size()) break;
    size_t take = std::min(b->size(), pdu->size() - copied);
    std::memcpy(b->data(), pdu->data() + copied, take);
    copied += take;
  }
  source = next.first;
  // The chain was too small for the PDU. It has already left the queue, so it is not offered
  // again.
  if (copied < pdu->size()) {
    *status = -4;
    return 0;
  }
  *status = -5;
  return static_cast<int>(pdu->size());
}

int DtDisSocket::minSizeFilter(int count, BufferChain&, DtInetEndpoint&, int* status) {
  // With the constructor's minimum of 12, a packet of 11 bytes is dropped and one of 12 passes.
  // Zero and negative counts go through unchanged, so an earlier error is kept.
  if (count > 0 && count < myMinPacketSize) {
    if (status) *status = -2;
    return 0;
  }
  return count;
}

int DtDisSocket::suppressSelfReflect(int count, BufferChain&, DtInetEndpoint& source, int* status) {
  // Address and port both have to match the send socket's endpoint as openSocket settled it, so
  // other programs on the same host are still heard.
  if (count > 0 && source == myLocalSenderEndpoint) {
    if (status) *status = -3;
    return 0;
  }
  return count;
}

int DtDisSocket::filterExercisePdus(int count, BufferChain& chain, DtInetEndpoint& source, int* status) {
  if (count < 1) return count;
  // The tested bytes are gathered from the chain, which may be split anywhere or begin with empty buffers;
  // bytes that did not arrive read as 0 rather than from past the datagram.
  unsigned char pdu[sizeof(DtDisSocketPduHeader)] = {};
  size_t have = 0;
  for (auto* b : chain) {
    // have does not exceed the smaller of the two limits, so the subtraction cannot wrap.
    size_t want = std::min(sizeof pdu, static_cast<size_t>(count)) - have;
    size_t take = std::min(want, b->size());
    if (take) std::memcpy(pdu + have, b->data(), take);
    have += take;
    if (have == std::min(sizeof pdu, static_cast<size_t>(count))) break;
  }
  // Bytes 0, 1 and 2 are tested for protocol version, exercise and PDU kind. The first failing
  // test ends the evaluation.
  bool pass = protocolVersion()->evalTest(pdu, 0, 1) && exerciseId()->evalTest(pdu, 1, 1) &&
              pduKind()->evalTest(pdu, 2, 1) && ipAddr()->evalTest(&source, 0, 0);
  bool coupled = false;
  int local = 0;
  // The length is read only for a PDU that passed, as it is needed for nothing else.
  unsigned short size = pass ? getPduSize(nullptr, 0, chain.begin(), chain.end(), &local, coupled, false) : 0;
  // A PDU claiming more than arrived is not handed out: its length would exceed the bytes received.
  if (!pass || size > count) {
    if (status) *status = -2;
    return 0;
  }
  int alignment = receiveBundleByteAlignment(pdu[0]);
  long padding = size == count ? 0 : static_cast<long>(alignedPadding(size, static_cast<unsigned long>(alignment)));
  // The count is cut down to the first PDU in the chain. With 300 bytes received, a plain PDU of
  // 100 returns 100. A coupled one with an attribute of 40 and an alignment of 8 returns 144.
  long result = size;
  if (coupled) {
    unsigned short attribute =
        getCoupledAttributePduSize(nullptr, 0, chain.begin(), chain.end(), &local, static_cast<int>(size + padding),
                                   static_cast<unsigned int>(count));
    // The attribute is included only if all of it has arrived; otherwise the PDU is handed out
    // alone with a warning.
    if (attribute != 0 && size + padding + attribute <= count) {
      result = size + padding + attribute;
    } else {
      DtWarn << "Failed to read expected Coupled Attribute PDU\n";
    }
  }
  return static_cast<int>(result);
}

// Static forms.

int DtDisSocket::addToBundle(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint, void*) {
  // The static forms have the plain signature the callback table needs and pass on to the object.
  // The cast is unchecked, so they may be registered only on a DtDisSocket.
  return static_cast<DtDisSocket*>(socket)->addToBundle(count, chain, endpoint);
}
int DtDisSocket::flushBundle(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint, void*) {
  // Only a real failure stops the send in progress; a flush that took no bytes lets it go on.
  if (static_cast<DtDisSocket*>(socket)->flushBundle(endpoint) == -1) return -1;
  if (count < 1) return count;
  // Returning the full length tells sendChainTo that nothing was consumed, so the chain itself is
  // still sent.
  return static_cast<int>(bytesIn(chain));
}
int DtDisSocket::unbundle(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint, void* status) {
  // In the receive callbacks the last argument is read as a pointer to the int status shared by
  // the filters, and it may be null.
  return static_cast<DtDisSocket*>(socket)->unbundle(count, chain, endpoint, static_cast<int*>(status));
}
int DtDisSocket::getNextBundle(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint,
                               void* status) {
  return static_cast<DtDisSocket*>(socket)->getNextBundle(count, chain, endpoint, static_cast<int*>(status));
}
int DtDisSocket::suppressSelfReflect(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint,
                                     void* status) {
  return static_cast<DtDisSocket*>(socket)->suppressSelfReflect(count, chain, endpoint, static_cast<int*>(status));
}
int DtDisSocket::filterExercisePdus(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint,
                                    void* status) {
  return static_cast<DtDisSocket*>(socket)->filterExercisePdus(count, chain, endpoint, static_cast<int*>(status));
}
int DtDisSocket::minSizeFilter(DtInetSocket* socket, int count, BufferChain& chain, DtInetEndpoint& endpoint,
                               void* status) {
  return static_cast<DtDisSocket*>(socket)->minSizeFilter(count, chain, endpoint, static_cast<int*>(status));
}

}  // namespace QORRti
