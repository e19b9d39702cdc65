#pragma once

#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hlaVersionId.h>

#include <map>
#include <string>
#include <utility>

#include "messageFilter.h"

// Learns from the join traffic which federate sits behind which LAN connection: keeps a join request's details
// until the federate confirms its join, then files the connection under the federate's handles and announces
// it; follows an accepted reconnect to the new connection and forgets a federate when it resigns. A refused
// join (a confirmation carrying an error) files nothing. Destinations are never changed.
class DtFederateTrackingFilter : public DtMessageFilter {
 public:
  struct DtPendingJoinInfo {
    QORRti::DtString myFedExName;
    QORRti::DtString myFederateName;
    QORRti::DtString myHostName;
    QORRti::DtString myFederateType;
    DtHlaVersionId myHlaVersion = DtHlaVersionNone;
  };
  DtFederateTrackingFilter(DtRtiMsgForwarder* forwarder, DtConnectionMap const& connections);

  void doFilter(DtTcpMsgSocket* source, DtSocketMap const& all, DtSocketMap& destinations, char* msg,
                unsigned long length) override;
  // The handles of the federate on a connection; false (outputs unchanged) when none joined on it.
  bool getConnectionHandleInfo(unsigned long connectionId, unsigned long& federate, unsigned long& fedex) const;
  // The connection id of a LAN connection; false (output unchanged) for a socket that is none of the forwarder's.
  bool getConnectionIdFromSocket(DtTcpMsgSocket const* socket, unsigned long& connectionId) const;
  DtRtiMsgForwarder* getRtiMsgForwarder() const { return myForwarder; }
  // A federate that a lost bridge carried: its record is forgotten.
  void carriedLost(DtRtiMsgForwarder::ConnectionInfo const& carried);

 protected:
  virtual void handleJoinMsg(DtTcpMsgSocket* source, char* msg);
  virtual void handleJoinResponseMsg(DtTcpMsgSocket* source, char* msg);
  virtual void handleJoinConfirmMsg(DtTcpMsgSocket* source, char* msg, unsigned long length);
  virtual void handleReconnectMsg(DtTcpMsgSocket* source, char* msg);
  virtual void handleResignMsg(char* msg);

 private:
  using Key = std::pair<unsigned long, unsigned long>;  // federation execution handle, federate handle
  DtRtiMsgForwarder* myForwarder;
  DtConnectionMap const& myConnections;
  std::map<Key, std::shared_ptr<DtRtiMsgForwarder::ConnectionInfo>> myFederates;
  std::map<unsigned long, DtPendingJoinInfo> myPendingJoins;
  std::map<unsigned long, Key> myHandlesByConnection;
};
