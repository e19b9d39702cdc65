/*
 * Bridges the network connections and the host's shared-memory queue. `processConnection` reads a
 * network message, lets `handleMsg` deal with it and sends what is left to the shared-memory
 * manager, while `forward` carries messages the other way. The enrolled federates are the shared
 * state: `enrollSmFederate` and `dropSmFederate` maintain them, and `filterReliableLoopbacks` uses
 * them to spot reliable messages that came from this host. Until `setSmConnMgr` has been called,
 * messages meant for the queue are dropped.
 */
#include "rtiShmQNetMgr.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/udpMsgSocket.h>

#include <memory>

#include "multicastDiscoveryMgr.h"
#include "rtiMsgs.h"
#include "smConMgr.h"

namespace {

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

}  // namespace

DtRtiShmQNetMgr::DtRtiShmQNetMgr(DtRIDParameters* params)
    : DtAsyncConnectionMgr(params, false, nullptr), mySmConnMgr(nullptr) {}

DtRtiShmQNetMgr::~DtRtiShmQNetMgr() {
  // The threads stop first: one still running could use the enrolments, or call this class's
  // overrides, while the object is being taken apart.
  stopThreads();
  myEnrolled.clear();
}

// The caller owns the result. It is null when `init` returns a negative value; an exception from
// `init` passes through, and the unfinished manager is destroyed on the way.
DtRtiShmQNetMgr* DtRtiShmQNetMgr::create(DtRIDParameters* params) {
  auto manager = std::make_unique<DtRtiShmQNetMgr>(params);
  if (manager->init(params) < 0) return nullptr;
  return manager.release();
}

int DtRtiShmQNetMgr::init(DtRIDParameters* params) {
  myParams = params;
  // Comes before the base class's `init` because it stores the forwarder address it found in the
  // same parameters. If discovery fails it throws, and nothing is connected.
  if (params->mcastDiscoveryEnabled()) performMulticastDiscovery();
  int const result = DtAsyncConnectionMgr::init(params);
  setMetadataControl(DtMetadataTransportType, false);
  setMetadataControl(DtMetadataMcastAddr, false);
  if (myBestEffortConn) {
    // A best-effort socket of another type makes the cast null and gets no filter port.
    if (auto* udp = dynamic_cast<DtUdpMsgSocket*>(myBestEffortConn->socket())) udp->setFilterPort(params->udpPort());
  }
  // One connection carries all the host's federates on the queue, whose joins name their own connection ids: an
  // enrolment of no federate tells the hubrelay so before the first of them joins. Without it the hubrelay's check
  // of who a connection speaks for (issue 32) would drop those joins, and the queue's federates could not share a
  // federation with those on the network (issue 39).
  if (result >= 0 && myReliableConn) {
    std::unique_ptr<DtSmEnrollmentMsg> announcement(
        static_cast<DtSmEnrollmentMsg*>(DtConnectionMgr::create(DtSmEnrollmentMsgKind)));
    if (announcement) {
      announcement->set(0, 0, DtSmEnrollmentMsg::DtSmEnroll);
      writeReliable(*announcement);
    }
  }
  return result;
}

// A federate handle is unique only together with its federation, so one handle may have several
// entries and both numbers must match.
bool DtRtiShmQNetMgr::isEnrolled(unsigned long federateHandle, int fedExHandle) const {
  auto range = myEnrolled.equal_range(federateHandle);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == fedExHandle) return true;
  return false;
}

void DtRtiShmQNetMgr::enrollSmFederate(unsigned long federateHandle, int fedExHandle) {
  // Keeps each pair at most once, so that the single erase in `dropSmFederate` removes the
  // enrolment completely.
  if (!isEnrolled(federateHandle, fedExHandle)) myEnrolled.emplace(federateHandle, fedExHandle);
}

void DtRtiShmQNetMgr::dropSmFederate(unsigned long federateHandle, int fedExHandle) {
  auto range = myEnrolled.equal_range(federateHandle);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == fedExHandle) {
      myEnrolled.erase(it);
      // The erase invalidates the iterator, so the loop must not go on. A pair that was never
      // enrolled is silently ignored.
      return;
    }
  }
}

int DtRtiShmQNetMgr::filterReliableLoopbacks(DtRtiMsg const& message) {
  // A message with federation handle 0 belongs to no federation and is never dropped here.
  if (message.transportType() == QORRti::DtReliable && message.fedExHandle() != 0 &&
      isEnrolled(message.federateHandle(), static_cast<int>(message.fedExHandle())))
    return 7;
  return 0;
}

int DtRtiShmQNetMgr::processMsg(DtRtiMsg const& message) {
  // Callbacks run before the loopback check, so they also see messages that are dropped
  // afterwards.
  if (myMsgCallbacks.numCallbacks(message.msgKind()) != 0) myMsgCallbacks.processMsg(message);
  // Decided once and kept, so that the push and the pop below stay paired even if the notify level
  // changes in between. Messages from our own federate handle are not traced, unless that handle
  // is 0.
  bool const traced =
      QORRti::DtNotifyLevel > 2 && (message.federateHandle() == 0 || message.federateHandle() != myFedHandle);
  if (traced) {
    ++myReceivedMsgNumber;
    myProcessingStack.push_back(myReceivedMsgNumber);
    QORRti::DtVerbose << "[=================================================\n";
    QORRti::DtVerbose("Received message %lu of size %d\n", myReceivedMsgNumber, message.length());
    message.print(logicalTimeFactory(message.fedExHandle()));
    QORRti::DtVerbose << "------------------------------\n";
  }
  int const result = filterReliableLoopbacks(message);
  if (traced) {
    unsigned long number = 0;
    if (!myProcessingStack.empty()) {
      number = myProcessingStack.back();
      myProcessingStack.pop_back();
    }
    QORRti::DtVerbose << "------------------------------\n";
    QORRti::DtVerbose("Completed processing %lu\n", number);
    QORRti::DtVerbose << "=================================================]\n";
  }
  return result;
}

bool DtRtiShmQNetMgr::processConnection(DtRtiConnection* connection, QORRti::DtTransportType transport) {
  if (!connection) return false;
  DtNetReadStatus status = DtNetReadNothing;
  std::unique_ptr<DtRtiMsg> message(connection->netRead(&status));
  if (message && status == DtNetReadOk) {
    // Must be set before the message is handled: `filterReliableLoopbacks` decides by it.
    message->setTransportType(transport);
    // Consumed, queued or filtered here; otherwise it goes into the queue for the host's federates.
    if (handleMsg(*message) == 0 && mySmConnMgr) mySmConnMgr->send(*message, transport, anyAddr());
  } else if (!message) {
    processReadResult(status);
  }
  // Also true after a failed read: false means only that there was nothing to read.
  return status != DtNetReadNothing;
}

int DtRtiShmQNetMgr::forward(DtRtiMsg const& message, QORRti::DtTransportType transport,
                             QORRti::DtInetAddr const& destination) {
  // Falls back to whichever connection exists: best effort without its connection goes out
  // reliably, and a reliable message without a reliable connection goes out best effort. With
  // neither, nothing is written and the result is 0.
  if (transport == QORRti::DtBestEffort && myBestEffortConn) return writeBestEffort(message, destination, true);
  if (myReliableConn) return writeReliable(message);
  if (myBestEffortConn) return writeBestEffort(message, destination, false);
  return 0;
}

// Returns true or throws; it never returns false.
bool DtRtiShmQNetMgr::performMulticastDiscovery() {
  DtRIDParameters& p = *myParams;
  bool failed = false;
  // When these settings call for no discovery, `failed` stays false and the forwarder address
  // already configured is kept. An internal-reliable setting of 0 with a transport control of 1 is
  // such a case.
  if (p.mcastDiscoveryEnabled() && p.useDorAzad() &&
      (p.internalMsgReliableWhenUsingDorazad() != 0 || p.fomDataTransportTypeControl() != 1)) {
    // Takes the requester's role, so `discover` cannot reach the tie-break that ends the process.
    // The object is local, and its socket goes with it at the end of this block.
    DtMulitcastDiscoveryMgr discovery(&p, DtMulticastDiscoveryMsg::DtForwarder, false, false);
    if (!discovery.init()) {
      QORRti::DtWarn << "WARNING: DtMulitcastDiscoveryMgr Initialization Failed.\n";
      failed = true;
    } else {
      QORRti::DtInetAddr const address = discovery.discover().first;
      if (address.isAnyAddr()) {
        QORRti::DtWarn << "WARNING: Failed to discover Hubrelay address.\n";
        failed = true;
      } else {
        p.setTcpForwarderAddr(address.toDtString());
      }
    }
  }
  if (!failed) {
    QORRti::DtInfo << "Discovered Forwarder at: " << p.tcpForwarderAddrString().c_str() << "\n";
    return true;
  }
  QORRti::DtWarn << "RTI Shared Memory Queue Manager: Failed to discover external Hubrelay address.\n"
                 << "   Make sure that the Hubrelay is running\n"
                 << "   and multicast discovery is enabled in the forwarder's RID.\n";
  throw QORRti::DtException("DtException: RTI Shared Memory Queue Manager failed multi-cast discovery.",
                            "virtual bool DtRtiShmQNetMgr::performMulticastDiscovery()", "rtiShmQNetMgr", 262);
}
