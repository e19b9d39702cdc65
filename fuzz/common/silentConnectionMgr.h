#pragma once

// A connection manager for targets that drive the LRC's managers without a network: every stamped, anonymous or
// directed send is dropped and multicast groups are neither joined nor left. A target that needs callbacks or a
// federate handle gives them here; otherwise the base class answers.
#include <RTI/FederateAmbassador.h>

#include "../RTI/connection/funnelConnectionMgr.h"

class SilentConnectionMgr : public FunnelConnectionMgr {
 public:
  explicit SilentConnectionMgr(DtRIDParameters* params = nullptr, rti1516e::FederateAmbassador* federate = nullptr,
                               unsigned long handle = 0)
      : FunnelConnectionMgr(params), myFederate(federate), myHandle(handle) {}
  int sendStamped(DtRtiMsg&, QORRti::DtTransportType, QORRti::DtInetAddr const&) override { return 0; }
  int sendStampedAnonymous(DtRtiMsg&, QORRti::DtTransportType, QORRti::DtInetAddr const&) override { return 0; }
  void listenToMulticastGroup(QORRti::DtInetAddr const&, QORRti::DtInetAddr const&) override {}
  void dropMulticastGroup(QORRti::DtInetAddr const&, QORRti::DtInetAddr const&) override {}
  rti1516e::FederateAmbassador* fedAmb() override { return myFederate ? myFederate : DtConnectionMgr::fedAmb(); }
  unsigned long fedHandle() override { return myHandle ? myHandle : DtConnectionMgr::fedHandle(); }

 private:
  int taken(DtRtiMsg* m, QORRti::DtTransportType) override {
    delete m;
    return 0;
  }

  rti1516e::FederateAmbassador* myFederate;
  unsigned long myHandle;
};
