#pragma once

#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/dtlObj.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "rtiMsgExtras.h"

class DtRIDParameters;
class DtHubrelayGroup;
namespace QORRti {
class DtWixEnvironment;
}

using DtAddrPort = std::pair<QORRti::DtInetAddr, int>;

// One forwarder node's picture of the forwarder network: the forwarders it knows by name and by address, the
// connections and routes among them, the forwarder groups and the node ids. Filled from the routes file when the
// settings ask for one, else grown at run time as peers connect.
class DtRouteMap {
 public:
  struct ConnectionList {
    std::vector<std::string> myNames;
    std::vector<DtAddrPort> myAddresses;
  };
  using Creator = std::function<std::shared_ptr<DtRouteMap>(DtRIDParameters const*, QORRti::DtInetEndpoint const&)>;

  DtRouteMap(DtRIDParameters const* params, QORRti::DtInetEndpoint const& endpoint);
  virtual ~DtRouteMap();
  DtRouteMap(DtRouteMap const&) = delete;
  DtRouteMap& operator=(DtRouteMap const&) = delete;

  static std::shared_ptr<DtRouteMap> create(DtRIDParameters const* params, QORRti::DtInetEndpoint const& endpoint);
  static void setCreatorFunction(Creator creator);

  virtual void rebuildRoutes();
  // Default groups for forwarders no statement grouped, the local group's mesh and, without manual connections,
  // the automatic interconnection of the groups (single-portal or load-balance).
  virtual void setupDefaultRoutes();
  virtual void setupSinglePortalRoutes();
  virtual void setupLoadBalanceRoutes();
  virtual bool addForeignPortalConnection(std::string const& portal);
  virtual bool addForeignForwarderConnection(std::string const& forwarder);
  virtual bool addLocalGroupConnection(std::string const& member);
  // The portal through which this node reaches a foreign node or group; the any-address with port 0 when none.
  virtual DtAddrPort locatePortal(DtAddrPort const& target) const;
  virtual DtAddrPort locatePortal(std::string const& group) const;
  virtual bool isConfiguredViaRoutesFile() const { return myConfiguredViaRoutesFile; }
  virtual bool isEmpty() const { return myForwarders.empty(); }
  virtual std::vector<std::string> nodeNames() const;
  virtual std::vector<DtAddrPort> nodeAddresses() const;

  // Node ids: every forwarder named in the network gets 1 + its place in name order, so that all nodes that read
  // one routes file agree without talking.
  virtual void setLocalNodeId(unsigned long long id);
  virtual unsigned long long localNodeId() const { return myLocalNodeId; }
  virtual unsigned long long consumeNextAvailableNodeId() { return myNextAvailableNodeId++; }
  virtual std::string nodeNameByAddress(DtAddrPort const& pair) const;
  virtual unsigned long long nodeIdByAddress(DtAddrPort const& pair) const;
  virtual unsigned long long nodeIdByName(std::string const& name) const;
  // The forwarder table's pair for the name; the any address with port 0 for a name it does not hold.
  virtual DtAddrPort nodeAddress(std::string const& name) const;
  // The lowest id of the forwarders learnt at run time and of this node (0 while this node has none).
  unsigned long long lowestNodeId() const;

  virtual std::string const& localNodeName() const { return myLocalNodeName; }
  virtual DtAddrPort localNodeAddress() const;
  virtual std::vector<DtHubrelayGroup*> forwarderGroups() const;
  virtual DtHubrelayGroup* localGroup() const { return myLocalGroup; }
  virtual void setForwarderPort(unsigned int port) { myForwarderPort = port; }
  virtual unsigned int forwarderPort() const { return myForwarderPort; }
  virtual void setForwarderInterfaceAddr(QORRti::DtInetAddr const& a) { myForwarderInterfaceAddr = a; }
  virtual QORRti::DtInetAddr forwarderInterfaceAddr() const { return myForwarderInterfaceAddr; }
  // The neighbours this node keeps links with.
  virtual std::vector<DtAddrPort> adjacencyList() const;
  // Every peer of that node: its link, foreign portal, foreign forwarder and local group connections.
  virtual std::vector<DtAddrPort> adjacencyList(DtAddrPort const& pair) const;
  // The same of a forwarder by name; empty for an unknown name.
  virtual std::vector<DtAddrPort> adjacencyList(std::string const& forwarder) const;
  virtual std::vector<std::string> adjacencyNames() const;
  // The next forwarder toward a destination: with manual connections the destination table's next hop (a route
  // that starts here, else the linked peer itself), with a warning for a destination it lacks; otherwise the
  // portal toward the destination's group. The any-address when none is known.
  virtual DtAddrPort nextForwarderOnRoute(DtAddrPort const& destination) const;
  // The next forwarder toward a forwarder group: its portal when there is no destination table, else toward its
  // first member; the any-address for the local group.
  virtual DtAddrPort nextForwarderOnRoute(std::string const& group) const;
  virtual std::set<QORRti::DtInetAddr> const& getInterfaceAddrs() const { return myInterfaceAddrs; }
  // Appends the destinations routed from the source through the link, repeats included. With a routes file only
  // routes relay: a message goes on from a forwarder it did not start at only where a route says so, so manual
  // connections that form a cycle never pass a message round. Links learnt at run time form a full mesh: what
  // came over a link goes on over none.
  virtual void destinationList(std::vector<DtAddrPort>& out, DtAddrPort const& source, DtAddrPort const& link) const;
  // By names: nothing unless both are forwarders of the table.
  virtual void destinationList(std::vector<DtAddrPort>& out, std::string const& source, std::string const& link) const;
  // That node's link, foreign portal, foreign forwarder or local group peers; by name nothing for an unknown name.
  virtual void allLinkDestinations(std::vector<DtAddrPort>& out, DtAddrPort const& pair) const;
  virtual void foreignPortalDestinations(std::vector<DtAddrPort>& out, DtAddrPort const& pair) const;
  virtual void foreignGroupConnections(std::vector<DtAddrPort>& out, DtAddrPort const& pair) const;
  virtual void localGroupDestinations(std::vector<DtAddrPort>& out, DtAddrPort const& pair) const;
  virtual void allLinkDestinations(std::vector<DtAddrPort>& out, std::string const& forwarder) const;
  virtual void foreignPortalDestinations(std::vector<DtAddrPort>& out, std::string const& forwarder) const;
  virtual void foreignGroupConnections(std::vector<DtAddrPort>& out, std::string const& forwarder) const;
  virtual void localGroupDestinations(std::vector<DtAddrPort>& out, std::string const& forwarder) const;
  virtual bool isLocalGroupMember(DtAddrPort const& pair) const;
  virtual bool isMulticastMonitoringAllowed() const;
  virtual bool forwardDorazadMsgs() const { return myGroupInterconnectMethod == 0; }
  // Appends the elements of in that out lacks, in in's order.
  static void concatAddressList(std::vector<DtAddrPort>& out, std::vector<DtAddrPort> const& in);

  virtual bool addForwarder(std::string const& name, QORRti::DtInetAddr const& address, int port);
  // Without a routes file: a forwarder learnt at run time, with the id the network gave it, linked to this node.
  // The records of the set that are not known yet are learnt with it.
  virtual void addKnownForwarder(DtAddrPort const& pair, unsigned long long id, std::string const& name,
                                 std::string const& hostName, std::set<DtForwarderNodeInfo> const& records);
  // What node information says of a forwarder: true when the record changed. Of two ids for one forwarder the
  // larger stays, so that an id handed out is not taken back by an older report.
  virtual bool updateForwarder(DtAddrPort const& pair, unsigned long long id, std::string const& name,
                               std::string const& hostName, std::set<DtForwarderNodeInfo> const& records);
  virtual void updateForwarderNodeId(DtAddrPort const& pair, unsigned long long id);
  // The host name of a forwarder: from the routes file its name, without one the local host's for this node and
  // the reported one for the others.
  virtual std::string nodeHostNameByAddress(DtAddrPort const& pair) const;
  // Records b as another address of the forwarder known as a (a node with several interfaces, a peer that
  // announces an address other than the one it connects from).
  virtual void addAddressAlias(QORRti::DtInetAddr const& a, QORRti::DtInetAddr const& b);
  // The address that an alias stands for, or the IPv4 any-address.
  QORRti::DtInetAddr addressAlias(QORRti::DtInetAddr const& address) const;
  // The first alias recorded for an address, or the address itself.
  QORRti::DtInetAddr privateAddress(QORRti::DtInetAddr const& address) const;
  // The pair itself (public) and the same port at the address's private address.
  std::pair<DtAddrPort, DtAddrPort> publicPrivatePairByPublicAddress(DtAddrPort const& pair) const {
    return {pair, {privateAddress(pair.first), pair.second}};
  }
  // The forwarders learnt at run time, as node information carries them.
  virtual void knownForwarderNodes(std::set<DtForwarderNodeInfo>& out) const;
  virtual bool removeForwarder(DtAddrPort const& pair);
  virtual bool addForwarderConnection(std::string const& a, std::string const& b);
  virtual bool addForwarderRoute(std::string const& link, std::string const& source, std::string const& destination);
  virtual bool addInterfaceAddr(QORRti::DtInetAddr const& address) { return myInterfaceAddrs.insert(address).second; }
  virtual DtHubrelayGroup* addForwarderGroup(std::string const& name);
  virtual bool addForwarderToGroup(std::string const& group, std::string const& forwarder, std::string const& text,
                                   int portal);
  virtual bool enableDistributedUdpForwarding(std::string const& name);
  virtual bool enableCompression(std::string const& name, int level);
  virtual bool enableBundling(std::string const& name, int size);
  // The value entered for the name at that pair; 0 when the pair or the value is missing.
  virtual int compressionLevel(DtAddrPort const& pair) const;
  virtual int bundleSize(DtAddrPort const& pair) const;
  virtual int setGroupInterconnectMethod(std::string text);
  virtual void print() const;

  int groupInterconnectMethod() const { return myGroupInterconnectMethod; }
  std::vector<std::string> const& multicastForwardingNames() const { return myMulticastForwardingNames; }
  QORRti::DtFilename const& routesFilePath() const { return myRoutesFilePath; }
  std::map<DtAddrPort, ConnectionList> const& linkConnections() const { return myLinkConnections; }
  std::map<DtAddrPort, std::multimap<DtAddrPort, DtAddrPort>> const& routeTable() const { return myRouteTable; }
  void setDorazadConnectionId(unsigned long long id) { myDorazadConnectionId = id; }
  unsigned long long dorazadConnectionId() const { return myDorazadConnectionId; }

  // The route map whose routes file is being evaluated; the statements act on it.
  static DtRouteMap* theParent;

 protected:
  virtual void registerRoutesFileParams();
  virtual void openRoutesFile();
  virtual void initializeInterfaceList();
  virtual void setupNodeName();
  // Fills the destination table: each route starting at this node (destination to link), then each linked peer
  // to itself; an entry is never replaced.
  virtual void setupDestinationsMap();
  bool loadFile(QORRti::DtFilename const& located);

 private:
  // The known record with that pair, or the set's end.
  std::set<DtForwarderNodeInfo>::const_iterator knownRecordAt(DtAddrPort const& pair) const;
  static Creator& creator();
  bool addPeerConnection(std::map<DtAddrPort, ConnectionList>& table, std::string const& peer, char const* unknown,
                         std::string const& duplicate, char const* verbose);
  static std::vector<DtAddrPort> const& listOf(std::map<DtAddrPort, ConnectionList> const& table,
                                               DtAddrPort const& pair);

  DtRIDParameters const* myParams;
  QORRti::DtFilename myRoutesFilePath;
  std::unique_ptr<QORRti::DtWixEnvironment> myEnvironment;
  // The routes file's two variables, registered in the environment, which holds their addresses for its life.
  QORRti::DtString myInterconnectMethodText;
  QORRti::DtString myInterfaceAddrText;
  std::string myLocalNodeName;
  unsigned long long myLocalNodeId = 0;
  unsigned long long myNextAvailableNodeId = 2;
  bool myLocalNodeIdSet = false;
  bool myConfiguredViaRoutesFile;
  unsigned long long myDorazadConnectionId = 0;
  unsigned int myForwarderPort;
  QORRti::DtInetAddr myForwarderInterfaceAddr;
  int myGroupInterconnectMethod = 1;
  std::vector<std::string> myMulticastForwardingNames;
  std::map<std::string, DtAddrPort> myForwarders;
  std::map<DtAddrPort, std::string> myAddresses;
  std::map<DtAddrPort, ConnectionList> myLinkConnections;
  std::map<DtAddrPort, ConnectionList> myForeignPortalConnections;
  std::map<DtAddrPort, ConnectionList> myForeignForwarderConnections;
  std::map<DtAddrPort, ConnectionList> myLocalGroupConnections;
  std::map<DtAddrPort, std::multimap<DtAddrPort, DtAddrPort>> myRouteTable;
  std::map<DtAddrPort, DtAddrPort> myDestinations;
  std::set<QORRti::DtInetAddr> myInterfaceAddrs;
  DtHubrelayGroup* myLocalGroup = nullptr;
  std::vector<std::unique_ptr<DtHubrelayGroup>> myGroups;
  std::map<std::string, DtHubrelayGroup*> myGroupsByName;
  std::map<DtAddrPort, DtHubrelayGroup*> myGroupByMember;
  std::map<std::string, int> myCompressionLevels;
  std::map<std::string, int> myBundleSizes;
  // Without a routes file: the forwarders learnt at run time, ordered and made unique by their pair alone.
  std::set<DtForwarderNodeInfo> myKnownForwarderNodes;
  std::map<QORRti::DtInetAddr, QORRti::DtInetAddr> myAliases;         // alias -> the address it stands for
  std::map<QORRti::DtInetAddr, QORRti::DtInetAddr> myReverseAliases;  // address -> its first alias
};

// The routes-file statements (configuration-language functions); each returns its first argument.
QORRti::DtlObjPtr DtAddForwarderFunction(QORRti::DtlObjPtr const& args, QORRti::DtlObjPtr const& env);
QORRti::DtlObjPtr DtAddForwarderConnectionFunction(QORRti::DtlObjPtr const& args, QORRti::DtlObjPtr const& env);
QORRti::DtlObjPtr DtAddForwarderRouteFunction(QORRti::DtlObjPtr const& args, QORRti::DtlObjPtr const& env);
QORRti::DtlObjPtr DtAddForwarderGroupFunction(QORRti::DtlObjPtr const& args, QORRti::DtlObjPtr const& env);
QORRti::DtlObjPtr DtAddForwarderToGroupFunction(QORRti::DtlObjPtr const& args, QORRti::DtlObjPtr const& env);
QORRti::DtlObjPtr DtAllowMulticastForwardingFunction(QORRti::DtlObjPtr const& args, QORRti::DtlObjPtr const& env);
QORRti::DtlObjPtr DtEnableCompressionFunction(QORRti::DtlObjPtr const& args, QORRti::DtlObjPtr const& env);
QORRti::DtlObjPtr DtEnableBundlingFunction(QORRti::DtlObjPtr const& args, QORRti::DtlObjPtr const& env);
