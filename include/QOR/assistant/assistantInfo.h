#pragma once

#include <QOR/assistant/assistantToAssistantConnectionMsg.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/hostNameAddress.h>

#include <set>

// Unsigned order of 128-bit values, high word first.
bool DtAssistantU128Less(QORRti::DtU128 const& a, QORRti::DtU128 const& b);

// The nil uuid: no link id assigned yet.
extern QORRti::DtNetU128 const DtAssistantUuidNIL;

// What an assistant knows of another assistant; its identity is the uuid.
class DtAssistantInfo {
 public:
  static DtAssistantInfo const DtDefaultAssistantInfo;

  DtAssistantInfo();
  explicit DtAssistantInfo(QORRti::DtNetU128 const& uuid);
  DtAssistantInfo(DtAssistantInfo const& other) = default;
  DtAssistantInfo& operator=(DtAssistantInfo const& other) = default;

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
  QORRti::DtInetAddr address() const { return myForeign ? myPublicAddress : myHost.ip(); }
  bool isValid() const;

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

// Order of the store's set of links: links with ids by id; links without one (which sort first) by the remote
// assistant's address. (The link record is the one the handshake message describes; its remote address is the
// address under which the other assistant is reached.)
struct DtAssistantCmpByConnectionIdThenPublicAddress {
  bool operator()(DtAssistantConnectionStruct const& a, DtAssistantConnectionStruct const& b) const;
};
