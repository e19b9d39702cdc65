/*
 * Holds the endpoints of one connection as a copyable value and declares the comparison, conflict,
 * validity and naming operations over them. The host name and TCP address sit together in one host
 * member, so their getters and setters work on two sides of the same object. Name and description
 * builders are static and take the parts as arguments, which lets a caller format a connection
 * without an object. The set of local IP addresses is static too and shared by all instances.
 */
#pragma once

// One RTI connection as the assistant knows it: a network served by a dorazad and its forwarder (host, TCP port,
// forwarder port), or a lightweight network without one (best-effort address, port and interface only). Order and
// equality decide what the connection store treats as one connection.

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hostNameAddress.h>

#include <ostream>
#include <set>

// Holds no owner, state or saved flag; those sit in DtRtiAssociatedConnectionData, which is paired
// with this type for display. A change of bookkeeping therefore leaves the order and equality of
// the connection itself untouched.
class DtRtiConnectionInfo {
 public:
  DtRtiConnectionInfo();
  // A dorazad connection; a non-empty host name is resolved when the address is the any-address.
  DtRtiConnectionInfo(QORRti::DtString const& hostName, QORRti::DtInetAddr const& publicAddress,
                      QORRti::DtInetAddr const& hostAddress, int tcpPort, QORRti::DtInetAddr const& udpAddress,
                      int udpPort, QORRti::DtInetAddr const& udpInterface, int forwarderPort);
  // Takes no host name, only an address. Four arguments share the address type and three are plain
  // ints, so a swapped pair still compiles; check the order at each call.
  DtRtiConnectionInfo(QORRti::DtInetAddr const& publicAddress, QORRti::DtInetAddr const& hostAddress, int tcpPort,
                      QORRti::DtInetAddr const& udpAddress, int udpPort, QORRti::DtInetAddr const& udpInterface,
                      int forwarderPort);
  // A lightweight connection: the host is (empty name, UDP interface), the TCP port equals the UDP port.
  DtRtiConnectionInfo(QORRti::DtInetAddr const& publicAddress, QORRti::DtInetAddr const& udpAddress, int udpPort,
                      QORRti::DtInetAddr const& udpInterface);
  // The one constructor with an explicit useDorazad, so it can describe either kind of connection.
  // The public address comes second here, after the host, not first as in the others.
  DtRtiConnectionInfo(DtHostNameAddress const& host, QORRti::DtInetAddr const& publicAddress, int tcpPort,
                      QORRti::DtInetAddr const& udpAddress, int udpPort, QORRti::DtInetAddr const& udpInterface,
                      bool useDorazad, int forwarderPort);
  // Copies each field as it is, unlike the assignment below, which may keep the target's host name
  // and address. Use this form when an exact duplicate is needed.
  DtRtiConnectionInfo(DtRtiConnectionInfo const& other) = default;
  virtual ~DtRtiConnectionInfo();

  // Must stay a strict weak ordering to serve as a key order in a standard container, where two
  // objects count as one when neither is less than the other. Keep it in step with operator== when
  // a field joins either.
  virtual bool operator<(DtRtiConnectionInfo const& other) const;
  virtual bool operator==(DtRtiConnectionInfo const& other) const;
  // Goes through the virtual operator==, so a derived class that overrides equality gets a
  // matching inequality.
  virtual bool operator!=(DtRtiConnectionInfo const& other) const { return !(*this == other); }
  // Merges host knowledge: a description of the same host keeps the name and address already known.
  virtual DtRtiConnectionInfo& operator=(DtRtiConnectionInfo const& other);
  virtual bool isEquivalentHost(DtRtiConnectionInfo const& other) const;
  virtual bool isEquivalentHostAllInterfaces(DtRtiConnectionInfo const& other) const;
  virtual bool isEquivalentLightweight(DtRtiConnectionInfo const& other) const;
  virtual bool isLocalHost() const;
  // True, with the reason, when both cannot be active at once; never for an equal description.
  virtual bool conflictsWith(DtRtiConnectionInfo const& other, QORRti::DtString& reason) const;
  // The listing of connections falls back on this text when the associated data carries no name.
  virtual QORRti::DtString defaultName() const;
  virtual QORRti::DtString description() const;
  virtual QORRti::DtString hostName() const { return myHost.hostName(); }
  // The flag is handed on unchanged to the host member, which does the name handling. The overload
  // below takes an address as its second argument instead of a bool.
  virtual void setHostName(QORRti::DtString const& name, bool noLookup) { myHost.setHostName(name, noLookup); }
  virtual void setHostName(QORRti::DtString const& name, QORRti::DtInetAddr const& address);
  // Refers to the live member, so it is valid only while this object exists and shows later
  // changes of name or address.
  virtual DtHostNameAddress const& hostNameAddress() const { return myHost; }
  virtual QORRti::DtInetAddr tcpAddress() const { return myHost.ip(); }
  // Writes the address inside the host member, so hostNameAddress() changes with it.
  virtual void setTcpAddress(QORRti::DtInetAddr const& address) { myHost.setIp(address); }
  virtual int tcpPort() const { return myTcpPort; }
  virtual void setTcpPort(int port) { myTcpPort = port; }
  virtual QORRti::DtInetAddr udpAddress() const { return myUdpAddress; }
  virtual void setUdpAddress(QORRti::DtInetAddr const& address) { myUdpAddress = address; }
  virtual int udpPort() const { return myUdpPort; }
  virtual void setUdpPort(int port) { myUdpPort = port; }
  virtual QORRti::DtInetAddr udpInterfaceAddr() const { return myUdpInterface; }
  virtual void setUdpInterfaceAddr(QORRti::DtInetAddr const& address) { myUdpInterface = address; }
  virtual bool useDorazad() const { return myUseDorazad; }
  virtual void setUseDorazad(bool on) { myUseDorazad = on; }
  virtual int forwarderPort() const { return myForwarderPort; }
  virtual void setForwarderPort(int port) { myForwarderPort = port; }
  virtual bool isValid() const;
  // Host name, ":" and forwarder port.
  virtual QORRti::DtString hostPort() const;
  virtual QORRti::DtInetAddr localTcpInterfaceAddr() const { return myLocalTcpInterface; }
  virtual void setLocalTcpInterfaceAddr(QORRti::DtInetAddr const& address);
  virtual QORRti::DtInetAddr localUdpInterfaceAddr() const { return myLocalUdpInterface; }
  virtual void setLocalUdpInterfaceAddr(QORRti::DtInetAddr const& address);
  virtual void setIsRoutesFileBased(bool on) { myRoutesFileBased = on; }
  virtual bool isRoutesFileBased() const { return myRoutesFileBased; }
  virtual void print(std::ostream& out) const;
  virtual void setPublicAddress(QORRti::DtInetAddr const& address) { myPublicAddress = address; }
  virtual QORRti::DtInetAddr publicAddress() const { return myPublicAddress; }

  bool localTcpInterfaceSet() const { return myLocalTcpInterfaceSet; }
  bool localUdpInterfaceSet() const { return myLocalUdpInterfaceSet; }

  // Static overload for any text and port; the member without arguments formats this object's own
  // host.
  static QORRti::DtString hostPort(QORRti::DtString const& text, int port);
  // Receives neither local interface address, so two descriptions that differ only in those get
  // the same name.
  static QORRti::DtString constructConnName(DtHostNameAddress const& host, int tcpPort,
                                            QORRti::DtInetAddr const& udpAddress, int udpPort,
                                            QORRti::DtInetAddr const& udpInterface, bool useDorazad,
                                            int forwarderPort);
  // Takes the two local interface addresses that the name builder lacks, but not the flags saying
  // whether they were set, so the text can depend only on the address values passed in.
  static QORRti::DtString constructConnDescription(DtHostNameAddress const& host, int tcpPort,
                                                   QORRti::DtInetAddr const& udpAddress, int udpPort,
                                                   QORRti::DtInetAddr const& udpInterface, bool useDorazad,
                                                   int forwarderPort, QORRti::DtInetAddr const& localTcpInterface,
                                                   QORRti::DtInetAddr const& localUdpInterface);
  // Passed as the UDP port of the lightweight constructor, 4000 also becomes the TCP port, so
  // tcpPort() then returns 4000 and not the dorazad default of 4001.
  static int defaultLightweightPort() { return 4000; }
  static int defaultDorazadPort() { return 4001; }
  static int defaultForwarderPort() { return 5000; }
  static QORRti::DtInetAddr const& defaultUdpAddress();
  static QORRti::DtString const& defaultHostName();
  static QORRti::DtInetAddr const& defaultTcpAddress();
  static QORRti::DtInetAddr const& defaultTcpInterfaceAddr();
  static QORRti::DtInetAddr const& defaultUdpInterfaceAddr();
  // Handed out as a const reference; copy it to get an object that can be changed.
  static DtRtiConnectionInfo const& invalidConn();
  static void setLocalIpAddresses(bool rescan);
  // Gives write access to the shared set itself, not a snapshot; localIpAddresses() is the
  // read-only view of the same set. Erasing an entry invalidates iterators to it.
  static std::set<QORRti::DtInetAddr>& theLocalIpAddresses();
  static std::set<QORRti::DtInetAddr> const& localIpAddresses() { return theLocalIpAddresses(); }
  static bool localSupportsIPv4(bool rescan);
  static bool localSupportsIPv6(bool rescan);

 private:
  DtHostNameAddress myHost;
  // The setter stores any int without a range check.
  int myTcpPort = 0;
  QORRti::DtInetAddr myUdpAddress;
  int myUdpPort = 0;
  QORRti::DtInetAddr myUdpInterface;
  // No constructor has a parameter for this address; it comes in through its setter, or from
  // another description by copying.
  QORRti::DtInetAddr myLocalTcpInterface;
  // Starts false, which tells an interface that was never given from one whose address happens to
  // equal the initial value.
  bool myLocalTcpInterfaceSet = false;
  QORRti::DtInetAddr myLocalUdpInterface;
  bool myLocalUdpInterfaceSet = false;
  // Decides which fields carry meaning: with a dorazad the host, TCP port and forwarder port
  // count; without one, the best-effort address, port and interface.
  bool myUseDorazad = false;
  int myForwarderPort = 0;
  bool myRoutesFileBased = false;
  QORRti::DtInetAddr myPublicAddress;
};
