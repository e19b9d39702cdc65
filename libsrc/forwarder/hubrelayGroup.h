#pragma once

#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzString.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class DtPeerToPeerTcpSockMgr;
class DtTcpMsgSocket;

// A named set of forwarders of which some are portals: the members through which the group talks to others.
class DtHubrelayGroup {
 public:
  struct DtHubrelayGroupMember {
    DtHubrelayGroupMember(QORRti::DtString const& name, QORRti::DtInetAddr const& address,
                          QORRti::DtString const& hostName, unsigned int port, DtTcpMsgSocket* socket,
                          QORRti::DtString const& text, bool portal)
        : myName(name),
          myAddress(address),
          myHostName(hostName),
          myPort(port),
          mySocket(socket),
          myText(text),
          myPortal(portal) {}
    QORRti::DtString myName;
    QORRti::DtInetAddr myAddress;
    QORRti::DtString myHostName;
    unsigned int myPort;
    DtTcpMsgSocket* mySocket;  // not owned; a member is added without one
    QORRti::DtString myText;
    bool myPortal;
  };
  using SocketTable = std::map<DtTcpMsgSocket*, DtHubrelayGroupMember*>;
  // The members by name, owned by the group; name order is the order of every walk over them.
  using MemberTable = std::map<QORRti::DtString, DtHubrelayGroupMember*>;

  DtHubrelayGroup(QORRti::DtString const& name, int defaultPort);
  virtual ~DtHubrelayGroup() { dissolve(); }
  DtHubrelayGroup(DtHubrelayGroup const&) = delete;
  DtHubrelayGroup& operator=(DtHubrelayGroup const&) = delete;

  using Creator = std::function<DtHubrelayGroup*(QORRti::DtString const&, int)>;
  // A new group, or what the installed creator makes of the same arguments.
  static DtHubrelayGroup* create(QORRti::DtString const& name, int defaultPort);
  // Installing create itself changes nothing.
  static void setCreatorFunction(Creator creator);

  // False when the name is already a member; the first membership stays. A port of -1 is the group's default.
  virtual bool addForwarderToGroup(QORRti::DtString const& name, QORRti::DtInetAddr const& address,
                                   QORRti::DtString const& hostName, int port, QORRti::DtString const& text,
                                   bool portal);
  // A member whose address is the any address does not count.
  virtual bool isMember(QORRti::DtString const& name) const { return !getForwarderAddrByName(name).first.isAnyAddr(); }
  virtual bool isMember(std::pair<QORRti::DtInetAddr, int> const& pair) const;
  virtual bool isMember(DtTcpMsgSocket* socket) const { return mySockets.count(socket) != 0; }
  // The links between forwarders are made by the forwarder-to-forwarder port, not by a group: these connect and
  // take away nothing.
  virtual bool connectToPortal(QORRti::DtString const&, bool) { return false; }
  virtual bool connectToPortal(DtTcpMsgSocket*, bool) { return false; }
  virtual bool connectToForwarder(QORRti::DtString const&) { return false; }
  virtual bool connectToForwarder(DtTcpMsgSocket*) { return false; }
  virtual bool disconnectFromForwarder(DtTcpMsgSocket*) { return false; }
  virtual bool removeForwarder(QORRti::DtString const&) { return false; }
  virtual bool removeForwarder(DtTcpMsgSocket*) { return false; }
  virtual void setForwarderInfo(std::pair<QORRti::DtInetAddr, int> const&, QORRti::DtString const&, bool) {}
  virtual void setForwarderInfo(DtTcpMsgSocket*, QORRti::DtString const&, bool) {}
  // Deletes the sockets of connected members and empties the tables of connections.
  virtual void disconnectFromGroup();
  virtual SocketTable const& portalConnections() const { return myPortalConnections; }
  virtual SocketTable const& connections() const { return myConnections; }
  virtual std::size_t portalCount() const { return myPortalConnections.size(); }
  virtual std::size_t connectionCount() const { return myConnections.size(); }
  // The member's portal flag; false for a non-member.
  virtual bool forwarderIsAPortal(QORRti::DtString const& name) const;
  virtual std::size_t memberCount() const { return myMembers.size(); }
  // A copy of the member table; its records stay the group's.
  virtual MemberTable members() const { return myMembers; }
  virtual QORRti::DtString const& groupName() const { return myName; }
  // Portals dealt out in turn: the member at the cursor (the first member while it is unset), and the move to the
  // next member with the portal flag in name order, wrapping around; false only for a group without members.
  virtual QORRti::DtString nextAvailablePortal();
  virtual bool updateNextAvailablePortal();
  // Every member goes, and the portal cursor with them.
  virtual void dissolve();

  // The forwarder links' socket manager, handed over by the forwarder-to-forwarder port; not owned.
  virtual void setConnectionManager(DtPeerToPeerTcpSockMgr* manager) { myConnectionManager = manager; }
  DtPeerToPeerTcpSockMgr* connectionManager() const { return myConnectionManager; }
  virtual void setDefaultPort(int port) { myPort = static_cast<unsigned int>(port); }
  // The first member in name order at that address and port (empty when none), and a member's address and port
  // (the any-address with port 0 for a non-member).
  QORRti::DtString getForwarderNameByAddr(std::pair<QORRti::DtInetAddr, int> const& pair) const;
  std::pair<QORRti::DtInetAddr, int> getForwarderAddrByName(QORRti::DtString const& name) const;

 private:
  static Creator& creator();
  QORRti::DtString myName;
  unsigned int myPort;
  MemberTable myMembers;
  SocketTable mySockets;  // sockets of connected members, deleted by disconnectFromGroup
  std::map<QORRti::DtString, DtHubrelayGroupMember*> myConnectedByName;
  SocketTable myPortalConnections;
  SocketTable myConnections;
  DtHubrelayGroupMember* myCursor = nullptr;  // one of myMembers
  DtPeerToPeerTcpSockMgr* myConnectionManager = nullptr;
};
