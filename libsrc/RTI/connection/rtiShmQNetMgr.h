#pragma once

#include <map>

#include "asyConMgr.h"

class DtSmConnectionMgr;

// The network side of the host's queue manager: an asynchronous connection manager on the network (run in
// processing model 0) paired with the queue manager's shared-memory side. What it receives from the network and
// does not consume itself goes into the queue, except reliable messages that came back from a federate of this
// host, which the host's federates have already read from the queue.
class DtRtiShmQNetMgr : public DtAsyncConnectionMgr {
 public:
  static DtRtiShmQNetMgr* create(DtRIDParameters* params);

  explicit DtRtiShmQNetMgr(DtRIDParameters* params);
  ~DtRtiShmQNetMgr() override;

  int init(DtRIDParameters* params) override;
  bool processConnection(DtRtiConnection* connection, QORRti::DtTransportType transport) override;
  int processMsg(DtRtiMsg const& message) override;

  virtual void setSmConnMgr(DtSmConnectionMgr* manager) { mySmConnMgr = manager; }
  virtual void enrollSmFederate(unsigned long federateHandle, int fedExHandle);
  virtual void dropSmFederate(unsigned long federateHandle, int fedExHandle);
  virtual void applyOutboundMsgFilters(DtRtiMsg*) {}
  // 7 (drop) for a reliable message of an enrolled federate of this host, else 0 (forward into the queue).
  virtual int filterReliableLoopbacks(DtRtiMsg const& message);
  virtual bool performMulticastDiscovery();

  // Writes a message a federate of the host put into the queue to the network as it stands: the header its
  // sender stamped is kept.
  int forward(DtRtiMsg const& message, QORRti::DtTransportType transport, QORRti::DtInetAddr const& destination);
  std::size_t enrolledCount() const { return myEnrolled.size(); }
  bool isEnrolled(unsigned long federateHandle, int fedExHandle) const;

 private:
  DtSmConnectionMgr* mySmConnMgr;
  std::multimap<unsigned long, int> myEnrolled;
};
