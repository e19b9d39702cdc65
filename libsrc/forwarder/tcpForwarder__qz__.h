#pragma once

#include <QOR/qzutil/qzClock.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <memory>

namespace QORRti {

// The plain star hub: every message read from one connection goes to every connection. Reads are bounded in time,
// per connection and per pass, and a pass over all connections takes up where the last one stopped, so that one busy
// connection cannot keep the others waiting.
class DtTcpForwarder__qz__ {
 public:
  // Listens on the port of the address's interface; messages of at most 20000 bytes, no queue limit.
  DtTcpForwarder__qz__(int port, DtInetAddr const& address);
  virtual ~DtTcpForwarder__qz__();
  DtTcpForwarder__qz__(DtTcpForwarder__qz__ const&) = delete;
  DtTcpForwarder__qz__& operator=(DtTcpForwarder__qz__ const&) = delete;

  virtual void sendToAll(char* msg, unsigned long size);
  // One pass over the connections for at most `total` seconds, at most `perConnection` seconds on each; the
  // connections found closed are deleted at its end.
  virtual void readAndForward(double total, double perConnection);
  // Reads the connection until the absolute time `endTime` of this forwarder's clock, or until it has nothing.
  virtual bool readAndForward(DtTcpMsgSocket* socket, double endTime);
  virtual DtTcpMsgSocketMgr* socketMgr() const { return mySocketMgr.get(); }
  // Where the next pass starts (null: at the first connection).
  DtTcpMsgSocket* nextSocket() const { return myNextSocket; }

 protected:
  // For a subclass that installs its own socket manager.
  DtTcpForwarder__qz__();
  // The per-connection read of a pass, until the absolute time given.
  virtual void readConnectionUntil(DtTcpMsgSocket* socket, double endTime) { readAndForward(socket, endTime); }

  std::unique_ptr<DtTcpMsgSocketMgr> mySocketMgr;
  DtClock myClock;
  DtTcpMsgSocket* myNextSocket = nullptr;
};

}  // namespace QORRti
