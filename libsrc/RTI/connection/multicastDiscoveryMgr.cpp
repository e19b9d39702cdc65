/*
 * Runs a request and response exchange over a UDP multicast group. `init` must succeed first,
 * since it makes the socket that the other calls use. `discover` repeats `requestAddress`
 * according to the role, and a responder afterwards calls `tick` regularly to answer requests.
 * Both loops take their datagrams from `readDiscoveryMsg`, which drops whatever is malformed,
 * meant for another target or sent by this process. A party is known by its address and id
 * together, and the any-address stands for "nobody".
 */
#include "multicastDiscoveryMgr.h"

#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/udpMsgSocket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "metadataTransportType.h"

using QORRti::DtInetAddr;

namespace {

char const* const thePrefix = "DtMulitcastDiscoveryMgr::discover: ";
// Non-blocking, address reuse and the socket layer's defaults for UDP.
unsigned int const theSocketOptions = 0xCC3;
// Address bytes at 24, family at 40, target, status and id up to 52.
int const theMinimumSize = 52;
// The family takes 4 bytes, 40 to 43, and so lies within the 52 that are required before it is
// read.
int const theFamilyOffset = 40;

DtInetAddr const& anyAddr() { return DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// Callers test only the address of a party for "nobody"; the id of 0 is just a filler.
DtMulitcastDiscoveryMgr::DtParty nobody() { return DtMulitcastDiscoveryMgr::DtParty(anyAddr(), 0u); }

QORRti::DtString text(DtInetAddr const& addr) { return addr.toDtString(false); }

}  // namespace

DtMulitcastDiscoveryMgr::DtMulitcastDiscoveryMgr(DtRIDParameters const* params,
                                                 DtMulticastDiscoveryMsg::DtDiscoveryTarget target, bool isResponder,
                                                 bool allowMultipleResponders)
    : myIsResponder(isResponder),
      myAllowMultipleResponders(allowMultipleResponders),
      myTarget(target),
      myParams(params),
      myResponderFound(nobody()) {
  DtInetAddr own = myParams->udpNetworkInterfaceAddr();
  // With no interface configured the default one is used, because an own address equal to the
  // any-address would read as "no responder" to whoever gets our response.
  if (own.isAnyAddr()) own = DtDefaultInterfaceAddr();
  int pid = ::getpid();
  // Must be set before any message is sent or read: it is both what we announce and how our own
  // looped-back messages are recognised.
  myHostPair = DtParty(own, static_cast<unsigned int>(pid < 0 ? -pid : pid));
}

DtMulitcastDiscoveryMgr::~DtMulitcastDiscoveryMgr() = default;

bool DtMulitcastDiscoveryMgr::init() {
  mySocket = std::make_unique<DtUdpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(),
                                              static_cast<unsigned long>(myParams->maxUdpPacketSize()));
  QORRti::DtInetEndpoint group(myParams->mcastDiscoveryAddr(),
                               static_cast<unsigned short>(myParams->mcastDiscoveryPort()), QORRti::DtInetProtocolUDP);
  QORRti::DtInetDevice device(myParams->udpNetworkInterfaceAddr());
  mySocket->openSocket(group, theSocketOptions, 0, &device);
  if (!mySocket->isOpen()) {
    // An empty pointer marks the manager as unusable: `requestAddress` then returns nobody and
    // `tick` returns false without touching a socket.
    mySocket.reset();
    return false;
  }
  mySocket->setRecvBufferSize(static_cast<unsigned int>(myParams->socketReceiveBufferSize()));
  mySocket->setSendBufferSize(static_cast<unsigned int>(myParams->socketSendBufferSize()));
  mySocket->setMcastTtlOption(static_cast<unsigned int>(myParams->mcastTtl()));
  if (myParams->enableBestEffortSendRetry()) {
    // The setting is in microseconds and is passed on in seconds: 2500 becomes 0.0025.
    mySocket->setRetryOnSend(static_cast<unsigned int>(myParams->bestEffortSendRetries()),
                             myParams->bestEffortSendRetryWaitUsec() / 1e6);
  }
  return true;
}

// Expects an open socket; its callers check `mySocket` before they come here.
bool DtMulitcastDiscoveryMgr::sendDiscoveryMsg(DtMulticastDiscoveryMsg::DtDiscoveryStatus status) {
  DtMulticastDiscoveryMsg msg;
  msg.setDiscoveryTarget(myTarget);
  msg.setDiscoveryStatus(status);
  msg.setDiscoveryAddr(myHostPair.first);
  msg.setDiscoveryId(myHostPair.second);
  if (myParams->distributedUdpForwarderMode() > 1) DtRtiMtdTransportType(&msg).set(QORRti::DtBestEffort);
  return mySocket->sendMessage(msg.bytes(), static_cast<unsigned long>(msg.length()), false, anyAddr(), 0) >= 0;
}

// The fields are read from the datagram itself: only one that holds a whole discovery message of the size its
// header states is read, lest a short or lying datagram be read past its end.
DtMulitcastDiscoveryMgr::DtReadResult DtMulitcastDiscoveryMgr::readDiscoveryMsg(DtParty& party, unsigned long& status) {
  char* image = nullptr;
  int count = mySocket->recvMessage(&image);
  if (count == 0) return DtReadNothing;
  // -3: a datagram the socket filtered out, not a failure.
  if (count < 0 && count != -3) return DtReadFailed;
  // There must be a whole header before the kind and the size are looked at. "Skipped" rather than
  // "nothing" lets `tick` go on to the next datagram.
  if (count < DtRtiMsgHeaderSize || !image) return DtReadSkipped;
  if (DtRtiMsg::msgKind(image) != DtMulticastDiscoveryMsgKind) return DtReadSkipped;
  DtNetMsgHeader const* header = DtRtiMsg::netHeader(image);
  // Stays 0 for a datagram too short to hold the field.
  unsigned int family = 0;
  if (count >= theMinimumSize) {
    QORRti::DtNetU32 f;
    std::memcpy(&f, image + theFamilyOffset, sizeof f);
    family = f;
  }
  // An address of no known family would be read as one it is not.
  if (count < theMinimumSize || header->totalSize() != static_cast<unsigned long>(count) ||
      (family != QORRti::DtInetUtils::DtInetAddrIPv4 && family != QORRti::DtInetUtils::DtInetAddrIPv6)) {
    return DtReadSkipped;
  }
  DtMulticastDiscoveryMsg msg(reinterpret_cast<DtNetMulticastDiscoveryMsg const*>(image),
                              reinterpret_cast<QORRti::DtBufferPlaceHolder*>(image));
  // Dorazads and forwarders can share one group, so a message for another target is passed over.
  if (msg.discoveryTarget() != static_cast<unsigned long>(myTarget)) return DtReadSkipped;
  // `status` and `party` may already be written when the read still ends as skipped; callers use
  // them only on `DtReadMessage`.
  status = msg.discoveryStatus();
  if (status != DtMulticastDiscoveryMsg::DtRequest && status != DtMulticastDiscoveryMsg::DtResponse) {
    return DtReadSkipped;
  }
  party = DtParty(msg.discoveryAddr(), static_cast<unsigned int>(msg.discoveryId()));
  // Our own messages come back through the group: a responder taking its own looped-back response as a rival's
  // would lose the start-up tie-break to itself, so neither our requests nor our responses count.
  if (party == myHostPair) return DtReadSkipped;
  return DtReadMessage;
}

// Requesters never answer, and responses are never answered, so two responders cannot keep
// replying to each other.
bool DtMulitcastDiscoveryMgr::answers(DtParty const& party, unsigned long status) const {
  return myIsResponder && status == DtMulticastDiscoveryMsg::DtRequest && !(party == myHostPair);
}

// Sends a single request, then polls until a response comes or the time is up. With `seconds` at 0
// the request goes out but nothing is read. The first response wins; later ones stay unread in the
// socket.
DtMulitcastDiscoveryMgr::DtParty DtMulitcastDiscoveryMgr::requestAddress(float seconds) {
  DtParty result = nobody();
  if (!mySocket) return result;
  sendDiscoveryMsg(DtMulticastDiscoveryMsg::DtRequest);
  mySocket->flush();
  double deadline = myClock.elapsedRealTime() + seconds;
  bool taken = false;
  while (!taken && myClock.elapsedRealTime() < deadline) {
    DtParty party = nobody();
    unsigned long status = 0;
    if (readDiscoveryMsg(party, status) == DtReadMessage) {
      if (status == DtMulticastDiscoveryMsg::DtResponse) {
        QORRti::DtVerbose << "DtMulitcastDiscoveryMgr:: Got Response from: " << text(party.first).c_str() << ":"
                          << party.second << "\n";
        result = party;
        taken = true;
      } else if (answers(party, status)) {
        sendDiscoveryMsg(DtMulticastDiscoveryMsg::DtResponse);
      }
    }
    // Sleeps after each read that brought no response, skipped datagrams included: a wait of 0.5
    // seconds handles about five datagrams, and may overrun by one sleep.
    if (!taken) QORRti::DtSleep(0.1);
  }
  return result;
}

// Reads until one request is answered, the socket is empty or the time is up, so an idle socket
// returns at once rather than using up the slice. With `seconds` at 0 nothing is read.
bool DtMulitcastDiscoveryMgr::tick(float seconds) {
  if (!mySocket) return false;
  double deadline = myClock.elapsedRealTime() + seconds;
  bool answered = false;
  // Any value but `DtReadNothing` would do here; that one would keep the loop from starting.
  DtReadResult last = DtReadSkipped;
  while (!answered && last != DtReadNothing && myClock.elapsedRealTime() < deadline) {
    DtParty party = nobody();
    unsigned long status = 0;
    last = readDiscoveryMsg(party, status);
    // A socket that keeps failing must not spin for the whole time slice.
    if (last == DtReadFailed) QORRti::DtSleep(0.001);
    if (last == DtReadMessage && answers(party, status)) {
      QORRti::DtVerbose << "DtMulitcastDiscoveryMgr:: Got Request from: " << text(party.first).c_str() << ":"
                        << party.second << "\n";
      answered = sendDiscoveryMsg(DtMulticastDiscoveryMsg::DtResponse);
      // A failed send ends the call; the request has already been consumed and is not tried again
      // here.
      if (!answered) break;
    }
  }
  return answered;
}

void DtMulitcastDiscoveryMgr::exitProcess(char const* lead, DtInetAddr const& address, char const* tail) {
  QORRti::DtFatal << thePrefix << lead << text(address).c_str() << tail;
  QORRti::DtFatal << thePrefix << "Exiting..." << std::endl;
  // `std::exit` does not unwind the stack, so destructors of the callers' local objects do not
  // run.
  std::exit(0);
}

// Blocks for the whole exchange. A requester repeats its request until someone responds. A
// responder asks in up to two rounds: the first finds one already running, the second finds one
// that is starting at the same time.
DtMulitcastDiscoveryMgr::DtParty DtMulitcastDiscoveryMgr::discover() {
  QORRti::DtInfo << "Starting Multicast Discovery Protocol...\n";
  if (!myIsResponder) {
    int tries = myParams->mcastDiscoveryTries();
    // Each try sends a fresh request, as a datagram may be lost. Three tries with a delay of 2
    // seconds wait about 6 seconds at most.
    for (int i = 0; i < tries; ++i) {
      myResponderFound = requestAddress(myParams->lrcMcastDiscoveryDelay());
      if (!myResponderFound.first.isAnyAddr()) break;
    }
    if (myResponderFound.first.isAnyAddr()) {
      QORRti::DtWarn << thePrefix << "Warning: Did not receive response.\n";
      myResponderFound.first = anyAddr();
    }
  } else {
    DtParty found = requestAddress(myParams->execMcastDiscoveryDelay());
    // Where only one responder may run, an existing one is returned to the caller and the process
    // goes on; the caller decides what to do.
    if (!found.first.isAnyAddr() && !myAllowMultipleResponders) {
      QORRti::DtWarn << thePrefix << "Found existing responder with address " << text(found.first).c_str() << ".\n";
    } else {
      DtInetAddr const& own = myHostPair.first;
      // Even when several responders are allowed, two at the same address are not.
      if (myAllowMultipleResponders && !found.first.isAnyAddr() && found.first == own) {
        exitProcess("Found existing responder on localhost ( ", found.first, " )\n");
      }
      found = requestAddress(myParams->execMcastDiscoveryDelay());
      if (!found.first.isAnyAddr() && (!myAllowMultipleResponders || found.first == own)) {
        // Both sides apply this rule and come to opposite results, so exactly one of the pair
        // stays: the higher address, or at equal addresses the lower id. With ids 100 and 200 on
        // one host, 200 sees 100 as smaller and exits, while 100 stays.
        if (found.first > own || (found.first == own && found.second < myHostPair.second)) {
          exitProcess("Found existing Responder with address ", found.first, ".  \n");
        }
        QORRti::DtInfo << thePrefix << "Other responder exiting.  Responder startup succeeded.\n";
      } else if (found.first.isAnyAddr()) {
        QORRti::DtInfo << thePrefix << "No other responders online.  Responder startup succeeded.\n";
      } else {
        QORRti::DtInfo << thePrefix << "Allowing multiple responders.  Responder startup succeeded.\n";
      }
    }
    myResponderFound = found;
  }
  QORRti::DtInfo << "Multicast Discovery Protocol complete.\n";
  return myResponderFound;
}

// Not a mere query: it runs the full protocol, so it blocks, and for a responder it may end the
// process.
bool DtMulitcastDiscoveryMgr::responderAlreadyExists() { return !discover().first.isAnyAddr(); }

DtInetAddr DtMulitcastDiscoveryMgr::hostAddr() const { return myHostPair.first; }
