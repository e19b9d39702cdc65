#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "forwarderPort.h"

class DtRtiMsgForwarder;
class DtExtendedRtiMsgForwarder;
class DtFederateTrackingFilter;
class DtTcpMsgSocket;

// The node's port onto its own network: the federates and dorazads that connect to the LAN hub. Every message it
// returns carries the port's own key as sender; reliable sends go to every client, best effort by UDP.
class DtLanForwarderPort : public DtForwarderPort {
 public:
  using Creator = std::function<DtForwarderPort*(DtRIDParameters const*, std::shared_ptr<DtRouteMap> const&,
                                                 QORRti::DtInetAddr const&, int, QORRti::DtInetEndpoint const&)>;

  DtLanForwarderPort(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& routeMap,
                     QORRti::DtInetAddr const& address, int port, QORRti::DtInetEndpoint const& peer);
  ~DtLanForwarderPort() override;

  static DtForwarderPort* create(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& routeMap,
                                 QORRti::DtInetAddr const& address, int port, QORRti::DtInetEndpoint const& peer);
  static void setCreatorFunction(Creator creator);

  bool isReady() const override { return myPortReady; }
  Received getNextMsg() override;
  void sendByTransport(DtForwarderMsg const& msg) const override;
  void sendToAllReliable(DtForwarderMsg const& msg) const override;
  void sendToListReliable(DtForwarderMsg const& msg, std::vector<DtAddrPort> const& keys) const override;
  int flush() override;
  void selectParams(DtSelectParams& params) override;
  void updateRoutes() override {}
  int checkConnectionStatus(DtAddrPort const* key) override;
  void clearNeededConnections() override {}
  int abortPendingConnections() override { return 0; }
  unsigned pendingConnectionsAborted() const override { return 0; }
  std::vector<DtAddrPort> connections() const override;
  void listenToMulticastGroup(QORRti::DtInetAddr const& group) override;
  void dropMulticastGroup(QORRti::DtInetAddr const& group) override;
  void updateFederateConnectionId(unsigned long oldId, unsigned long newId) override;
  void setForwarderId(unsigned long id) override;

  virtual bool populateConnectionInformation(unsigned& count, unsigned& hasExec, std::vector<QORRti::DtString>& names,
                                             std::vector<QORRti::DtInetAddr>& addresses) const;
  DtRtiMsgForwarder* forwarder() const;
  // Whose connection handles the observers read.
  virtual DtFederateTrackingFilter* fedTrackingFilter() const;
  // Which messages read from the LAN the node takes (none set: all of them).
  void setWanInterest(std::function<bool(char const*, unsigned long)> interest);

 private:
  static Creator& creator();

  std::unique_ptr<DtExtendedRtiMsgForwarder> myForwarder;
  bool myPortReady = false;
};
