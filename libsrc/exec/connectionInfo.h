#pragma once

#include <QOR/qzutil/qzInetAddr.h>

#include <utility>

// What the assistant tells a component about the connection it is to serve: the forwarder port to
// reach and, optionally, a further forwarder that a started forwarder connects to.
class DtRtiConnectionInfo {
 public:
  explicit DtRtiConnectionInfo(int forwarderPort = 0) : myForwarderPort(forwarderPort) {}
  int forwarderPort() const { return myForwarderPort; }

 private:
  int myForwarderPort;
};

class DtRtiAssociatedConnectionData {
 public:
  DtRtiAssociatedConnectionData() : myForwarder(QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4)) {}
  explicit DtRtiAssociatedConnectionData(QORRti::DtInetAddr const& forwarder) : myForwarder(forwarder) {}
  QORRti::DtInetAddr const& optionalForwarderToConnectTo() const { return myForwarder; }

 private:
  QORRti::DtInetAddr myForwarder;
};

using DtRtiConnectionInfoDataPair = std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>;
