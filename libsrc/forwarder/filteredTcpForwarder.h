#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/tcpMsgSocketMgr.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "messageFilter.h"
#include "tcpForwarder__qz__.h"

class DtRtiMsgForwarder;
class DtFederateTrackingFilter;

// The LAN star hub: relays each message read from one connection to the connections its kind's filters leave, and
// disconnects a federate whose send queue fills up, after relaying a QueueFull on its behalf.
class DtFilteredTcpForwarder : public QORRti::DtTcpForwarder__qz__ {
 public:
  // A queue level to report: percent of the queue limit in use, federation execution handle, federate handle.
  struct QueueState {
    int percent;
    int fedex;
    int federate;
  };
  DtFilteredTcpForwarder(int port, QORRti::DtInetAddr const& address, DtMsgHeaderReaderPtr const& reader,
                         unsigned long bufferSize, int maxQueue, unsigned long recvBufferSize,
                         unsigned long sendBufferSize);
  ~DtFilteredTcpForwarder() override;

  // Reads one connection for at most the given seconds and, unless 0, about byteBudget bytes (whole messages);
  // budgetUsedUp tells whether it stopped at a bound rather than for want of data. False when the connection is
  // no longer connected.
  virtual bool readAndForward(DtTcpMsgSocket* socket, double seconds, std::uint64_t byteBudget, bool* budgetUsedUp);
  bool readAndForward(DtTcpMsgSocket* socket, double seconds) override {
    return readAndForward(socket, seconds, 0, nullptr);
  }
  // A pass over all connections, always from the first; bundled output is flushed after it.
  void readAndForward(double total, double perConnection) override;
  // The bytes of whole messages the last readAndForward took.
  std::uint64_t lastReadBytes() const { return myLastReadBytes; }
  virtual void filterAndSend(DtTcpMsgSocket* source, char* msg, unsigned long length);
  void sendToAll(char* msg, unsigned long length) override;
  // Sends to every connection of the list but the one excepted (the sender, when relaying).
  virtual void sendToList(char* msg, unsigned long length, DtSocketMap const& destinations,
                          DtTcpMsgSocket const* except = nullptr);
  virtual void addPacketFilter(DtMessageFilter* filter);
  virtual void removePacketFilter(DtMessageFilter* filter);
  void updateQueuedSockets();
  void setEnablePacketBundling(unsigned size);
  void setEnableCompression(unsigned level);
  void setForwarder(DtRtiMsgForwarder* forwarder) { myForwarder = forwarder; }
  // A filter refuses the message it is running on: it then goes to no other forwarder either.
  void refuseCurrentMessage() { myRefused = true; }
  bool currentMessageRefused() const { return myRefused; }
  // Decides, before any filter, whether a message read from a LAN connection enters the hub at all.
  void setGate(std::function<bool(DtTcpMsgSocket*, char*, unsigned long)> gate) { myGate = std::move(gate); }
  // Whether the message that the gate let in goes on to a destination; without a scope it goes to all.
  using Scope = std::function<bool(DtTcpMsgSocket const* destination)>;
  void setScope(Scope scope) { myScope = std::move(scope); }
  // The scope's destinations, when it names them (true, the list filled): the relay then looks at those alone.
  using Reachable = std::function<bool(std::vector<DtTcpMsgSocket*>& destinations)>;
  void setReachable(Reachable reachable) { myReachable = std::move(reachable); }
  // Whether the message being filtered is the one just read from a LAN connection (not one the forwarder made).
  bool isReadFromLan(char const* msg) const { return msg != nullptr && msg == myLanMsg; }

 private:
  void readConnectionUntil(DtTcpMsgSocket* socket, double endTime) override;
  void filter(DtTcpMsgSocket* source, char* msg, unsigned long length);
  void addDestination(DtSocketMap& destinations, DtSocketMap::value_type const& entry);
  void spare(DtSocketMap::node_type node);

  std::vector<std::vector<DtMessageFilter*>> myFiltersByKind;
  unsigned myBundleSize = 0;
  int myMaxQueue;
  DtRtiMsgForwarder* myForwarder = nullptr;
  DtFederateTrackingFilter* myFederateTrackingFilter = nullptr;  // the last one added; not owned
  std::set<std::pair<DtTcpMsgSocket*, unsigned long>> myQueuedSockets;
  std::function<bool(DtTcpMsgSocket*, char*, unsigned long)> myGate;
  Scope myScope;
  Reachable myReachable;
  std::vector<DtTcpMsgSocket*> myReached;
  std::vector<DtSocketMap::node_type> mySpareNodes;  // entries of destination maps, kept for the next message
  bool myRefused = false;
  char const* myLanMsg = nullptr;
  std::uint64_t myLastReadBytes = 0;
};
