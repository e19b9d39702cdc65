#pragma once

// A connection manager for tests and fuzz targets that drive the LRC's managers without a network: every send
// that hands its message over (stamped, anonymous or directed, to a federate or a mask) ends in taken(), which
// owns the message and answers what the send returns; a send in place (the sender keeps its message, as the
// object manager does with its updates) hands taken() a copy.
#include "connectMgr.h"

class FunnelConnectionMgr : public DtConnectionMgr {
 public:
  explicit FunnelConnectionMgr(DtRIDParameters* params) : DtConnectionMgr(params, true, nullptr) {}
  int sendStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, QORRti::DtInetAddr const&) override {
    return taken(m, t);
  }
  int sendStampedAnonymousAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, QORRti::DtInetAddr const&) override {
    return taken(m, t);
  }
  int sendDirectedStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, unsigned long,
                                   QORRti::DtInetAddr const&) override {
    return taken(m, t);
  }
  int sendDirectedStampedAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, DtBitMask*,
                                   QORRti::DtInetAddr const&) override {
    return taken(m, t);
  }
  int sendDirectedStampedAnonymousAndDelete(DtRtiMsg* m, QORRti::DtTransportType t, unsigned long,
                                            QORRti::DtInetAddr const&) override {
    return taken(m, t);
  }
  int sendStamped(DtRtiMsg& m, QORRti::DtTransportType t, QORRti::DtInetAddr const&) override {
    return taken(m.clone(true), t);
  }
  int sendStampedAnonymous(DtRtiMsg& m, QORRti::DtTransportType t, QORRti::DtInetAddr const&) override {
    return taken(m.clone(true), t);
  }

 protected:
  virtual int taken(DtRtiMsg* message, QORRti::DtTransportType transport) = 0;
};

// Drops every message handed over and joins no multicast group.
class QuietConnectionMgr : public FunnelConnectionMgr {
 public:
  using FunnelConnectionMgr::FunnelConnectionMgr;
  void listenToMulticastGroup(QORRti::DtInetAddr const&, QORRti::DtInetAddr const&) override {}
  void dropMulticastGroup(QORRti::DtInetAddr const&, QORRti::DtInetAddr const&) override {}

 protected:
  int taken(DtRtiMsg* m, QORRti::DtTransportType) override {
    delete m;
    return 1;
  }
};
