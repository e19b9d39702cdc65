#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>

#include <memory>
#include <utility>

#include "rtiMsgs.h"

class DtRIDParameters;
class DtUdpMsgSocket;

// Finds the dorazad or a forwarder by UDP multicast on the discovery group. A requester asks and waits
// for a response; a responder answers requests of others and, at start-up, makes sure that it does not
// run beside another responder of its kind. One thread at a time; the waits block.
class DtMulitcastDiscoveryMgr {
 public:
  // A party: its address and id (the absolute value of its process id).
  using DtParty = std::pair<QORRti::DtInetAddr, unsigned int>;

  DtMulitcastDiscoveryMgr(DtRIDParameters const* params, DtMulticastDiscoveryMsg::DtDiscoveryTarget target,
                          bool isResponder, bool allowMultipleResponders);
  virtual ~DtMulitcastDiscoveryMgr();
  DtMulitcastDiscoveryMgr(DtMulitcastDiscoveryMgr const&) = delete;
  DtMulitcastDiscoveryMgr& operator=(DtMulitcastDiscoveryMgr const&) = delete;

  // Opens the discovery socket; false when it cannot be opened.
  virtual bool init();
  // The protocol of this side's role; the responder found, with the any-address when there is none. A
  // responder that loses the start-up tie-break ends the process with status 0.
  virtual DtParty discover();
  virtual bool responderAlreadyExists();
  // Answers at most one pending request within the time slice; true when it answered one.
  virtual bool tick(float seconds);
  virtual QORRti::DtInetAddr hostAddr() const;
  // One request, then up to `seconds` for a response; (IPv4 any-address, 0) when none came.
  virtual DtParty requestAddress(float seconds);

 private:
  // What one read gave: nothing, a failed read, a datagram to skip, or a discovery message of this target.
  enum DtReadResult { DtReadNothing, DtReadFailed, DtReadSkipped, DtReadMessage };

  bool sendDiscoveryMsg(DtMulticastDiscoveryMsg::DtDiscoveryStatus status);
  DtReadResult readDiscoveryMsg(DtParty& party, unsigned long& status);
  bool answers(DtParty const& party, unsigned long status) const;
  // The fatal lines, then the end of the process with status 0.
  [[noreturn]] void exitProcess(char const* lead, QORRti::DtInetAddr const& address, char const* tail);

  bool myIsResponder;
  bool myAllowMultipleResponders;
  DtMulticastDiscoveryMsg::DtDiscoveryTarget myTarget;
  DtRIDParameters const* myParams;
  QORRti::DtClock myClock;
  std::unique_ptr<DtUdpMsgSocket> mySocket;
  DtParty myResponderFound;
  DtParty myHostPair;
};
