#pragma once

// What an assistant knows of another assistant (its uuid is its identity) and of one assistant-to-assistant link.

#include <QOR/assistant/assistantToAssistantConnectionMsg.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hostNameAddress.h>

#include <set>

class DtRtiConnectionInfo;

// Unsigned 128-bit order, high word first.
inline bool DtAssistantU128Less(QORRti::DtU128 const& a, QORRti::DtU128 const& b) {
  return a.myHigh < b.myHigh || (a.myHigh == b.myHigh && a.myLow < b.myLow);
}

class DtAssistantInfo {
 public:
  // The "no assistant" value, and the uuid (0) of an invalid record.
  static DtAssistantInfo const DtDefaultAssistantInfo;
  static QORRti::DtNetU128 const DtInvalidAssistantInfo;

  DtAssistantInfo();
  // The host is built from name and address without resolving the name; connected starts false.
  DtAssistantInfo(QORRti::DtNetU128 const& uuid, int id, QORRti::DtString const& hostName,
                  QORRti::DtInetAddr const& hostAddress, QORRti::DtInetAddr const& publicAddress,
                  std::set<QORRti::DtInetAddr> const& interfaces, QORRti::DtInetAddr const& localInterface,
                  bool foreign);
  DtAssistantInfo(QORRti::DtNetU128 const& uuid, int id, DtHostNameAddress const& host,
                  QORRti::DtInetAddr const& publicAddress, std::set<QORRti::DtInetAddr> const& interfaces,
                  QORRti::DtInetAddr const& localInterface, bool foreign);
  explicit DtAssistantInfo(QORRti::DtNetU128 const& uuid);
  DtAssistantInfo(DtAssistantInfo const& other) = default;
  DtAssistantInfo& operator=(DtAssistantInfo const& other) = default;

  // Equality and order are by uuid alone.
  bool operator==(DtAssistantInfo const& other) const;
  bool operator!=(DtAssistantInfo const& other) const { return !(*this == other); }
  bool operator<(DtAssistantInfo const& other) const;

  int id() const { return myId; }
  void setId(int id) { myId = id; }
  QORRti::DtNetU128 const& uuid() const { return myUuid; }
  void setUuid(QORRti::DtNetU128 const& uuid) { myUuid = uuid; }
  DtHostNameAddress const& host() const { return myHost; }
  void setHost(DtHostNameAddress const& host) { myHost = host; }
  QORRti::DtString hostName() const { return myHost.hostName(); }
  // Resolves the name and fills the host address when that is still the any-address.
  void setHostName(QORRti::DtString const& name) { myHost.setHostName(name, false); }
  void setAddress(QORRti::DtInetAddr const& address) { myHost.setIp(address); }
  QORRti::DtInetAddr const& publicAddress() const { return myPublicAddress; }
  void setPublicAddress(QORRti::DtInetAddr const& address) { myPublicAddress = address; }
  std::set<QORRti::DtInetAddr> const& networkInterfaces() const { return myInterfaces; }
  void setNetworkInterfaces(std::set<QORRti::DtInetAddr> const& interfaces) { myInterfaces = interfaces; }
  QORRti::DtInetAddr const& localInterface() const { return myLocalInterface; }
  void setLocalInterface(QORRti::DtInetAddr const& address) { myLocalInterface = address; }
  bool isForeign() const { return myForeign; }
  void setIsForeign(bool foreign) { myForeign = foreign; }
  bool isConnected() const { return myConnected; }
  void setIsConnected(bool connected) { myConnected = connected; }

  // The public address of a foreign assistant, else the host address.
  QORRti::DtInetAddr address() const;
  bool isValid() const;
  bool isThisAssistant() const;
  static void setThisAssistantId(int id);
  static int thisAssistantId();

  // Erases every record of the set with exactly this host name.
  void removeMatchingHostName(std::set<DtAssistantInfo>& set) const;
  std::set<DtAssistantInfo>::const_iterator findMatchingHostInfo(std::set<DtAssistantInfo> const& set);
  // Records whose host name equals the name (any when empty) and, unless the address is the any-address, whose
  // address() equals it, inserted into `into`; returns its size.
  static int collectMatching(QORRti::DtString const& hostName, QORRti::DtInetAddr const& address,
                             std::set<DtAssistantInfo> const& from, std::set<DtAssistantInfo>& into);
  // The same with the host name and TCP address of a connection through a dorazad; a lightweight connection
  // matches none.
  static int collectMatching(DtRtiConnectionInfo const& connection, std::set<DtAssistantInfo> const& from,
                             std::set<DtAssistantInfo>& into);

 private:
  DtHostNameAddress myHost;
  QORRti::DtInetAddr myPublicAddress;
  std::set<QORRti::DtInetAddr> myInterfaces;
  QORRti::DtInetAddr myLocalInterface;
  int myId = 0;
  bool myForeign = false;
  bool myConnected = false;
  QORRti::DtNetU128 myUuid;
};

// The orderings of the sets that hold assistant-to-assistant links (DtAssistantConnectionStruct, with the message
// of kind 244): links with ids by id; links without by their remote (public) address; a link without id sorts
// before every link with one.
struct DtAssistantConnectionOrder {
  static bool cmpByConnectionIdThenPublicAddress(DtAssistantConnectionStruct const& a,
                                                 DtAssistantConnectionStruct const& b);
  static bool cmpByPublicAddress(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b);
  static bool cmpByConnectionId(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b);
};

// The first ordering as the comparator of a set (the connection store's links).
struct DtAssistantCmpByConnectionIdThenPublicAddress {
  bool operator()(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b) const {
    return DtAssistantConnectionOrder::cmpByConnectionIdThenPublicAddress(a, b);
  }
};
