#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hostNameAddress.h>

// One RTI connection as the assistant knows it: a network served by an dorazad and its forwarder (host, TCP port,
// forwarder port) or a lightweight one (best-effort address, port and interface). Ordering and equality decide what
// a store treats as the same connection; assignment merges what is known of the host.
class DtRtiConnectionInfo {
 public:
  DtRtiConnectionInfo();
  // An dorazad connection; the host name is kept as given (never looked up here).
  DtRtiConnectionInfo(QORRti::DtString const& hostName, QORRti::DtInetAddr const& publicAddress,
                      QORRti::DtInetAddr const& hostAddress, int tcpPort, QORRti::DtInetAddr const& udpAddress,
                      int udpPort, QORRti::DtInetAddr const& udpInterface, int forwarderPort);
  // A lightweight connection.
  DtRtiConnectionInfo(QORRti::DtInetAddr const& publicAddress, QORRti::DtInetAddr const& udpAddress, int udpPort,
                      QORRti::DtInetAddr const& udpInterface);
  DtRtiConnectionInfo(DtRtiConnectionInfo const& other);
  virtual ~DtRtiConnectionInfo();

  virtual bool operator<(DtRtiConnectionInfo const& other) const;
  virtual bool operator==(DtRtiConnectionInfo const& other) const;
  virtual bool operator!=(DtRtiConnectionInfo const& other) const;
  virtual DtRtiConnectionInfo& operator=(DtRtiConnectionInfo const& other);
  virtual bool isEquivalentHost(DtRtiConnectionInfo const& other) const;
  virtual bool isEquivalentHostAllInterfaces(DtRtiConnectionInfo const& other) const;
  virtual bool isLocalHost() const;
  virtual bool conflictsWith(DtRtiConnectionInfo const& other, QORRti::DtString& reason) const;
  virtual QORRti::DtString defaultName() const;
  virtual QORRti::DtString hostName() const;
  virtual void setHostName(QORRti::DtString const& name, bool noLookup);
  virtual DtHostNameAddress const& hostNameAddress() const;
  virtual QORRti::DtInetAddr tcpAddress() const;
  virtual void setTcpAddress(QORRti::DtInetAddr const& address);
  virtual int tcpPort() const;
  virtual void setTcpPort(int port);
  virtual QORRti::DtInetAddr udpAddress() const;
  virtual void setUdpAddress(QORRti::DtInetAddr const& address);
  virtual int udpPort() const;
  virtual void setUdpPort(int port);
  virtual QORRti::DtInetAddr udpInterfaceAddr() const;
  virtual void setUdpInterfaceAddr(QORRti::DtInetAddr const& address);
  virtual bool useDorazad() const;
  virtual void setUseDorazad(bool use);
  virtual int forwarderPort() const;
  virtual void setForwarderPort(int port);
  virtual QORRti::DtInetAddr localTcpInterfaceAddr() const;
  virtual void setLocalTcpInterfaceAddr(QORRti::DtInetAddr const& address);
  virtual QORRti::DtInetAddr localUdpInterfaceAddr() const;
  virtual void setLocalUdpInterfaceAddr(QORRti::DtInetAddr const& address);
  virtual bool isRoutesFileBased() const;
  virtual void setIsRoutesFileBased(bool on);
  virtual QORRti::DtInetAddr publicAddress() const;
  virtual void setPublicAddress(QORRti::DtInetAddr const& address);

  static QORRti::DtString constructConnName(DtHostNameAddress const& host, int tcpPort,
                                            QORRti::DtInetAddr const& udpAddress, int udpPort,
                                            QORRti::DtInetAddr const& udpInterface, bool useDorazad,
                                            int forwarderPort);

 private:
  DtHostNameAddress myHost;
  int myTcpPort = 0;
  QORRti::DtInetAddr myUdpAddress;
  int myUdpPort = 0;
  QORRti::DtInetAddr myUdpInterface;
  QORRti::DtInetAddr myLocalTcpInterface;
  bool myLocalTcpInterfaceSet = false;
  QORRti::DtInetAddr myLocalUdpInterface;
  bool myLocalUdpInterfaceSet = false;
  bool myUseDorazad = false;
  int myForwarderPort = 0;
  bool myRoutesFileBased = false;
  QORRti::DtInetAddr myPublicAddress;
};
