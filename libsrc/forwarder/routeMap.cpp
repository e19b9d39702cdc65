/*
 * Keeps one forwarder's picture of the forwarder network: which forwarders exist, how they are
 * grouped, which of them connect to each other, and through which neighbour a destination is
 * reached. Construction gathers the local interfaces, runs the routes file, whose statements call
 * back into the map through theParent, then finds this node's own entry and fills in default
 * groups and connections. Each of these steps reads what the earlier ones stored, so their order
 * matters. Statements speak of names, while the connection and route tables are keyed by address
 * and port; myForwarders and myAddresses translate between the two. Forwarders learnt while
 * running are kept as records beside these tables and also decide which node ids are free.
 */
#include "routeMap.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/dtlLists.h>
#include <QOR/wix/wixEnvironment.h>

#include <algorithm>
#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "hubrelayGroup.h"
#include "rtiMsgs.h"

using QORRti::DtInetAddr;
using QORRti::DtlObjPtr;

// Set only while a routes file is being loaded, since the statement functions are plain functions
// with no object of their own. Being shared by all maps, it allows one load at a time.
DtRouteMap* DtRouteMap::theParent = nullptr;

namespace {

std::string pairText(DtAddrPort const& p) { return addrAndPortToString(p).stdString(); }

// Argument checks of the statements: each argument from the first on, stopping at the first that fails.
struct DtArgReader {
  // The arguments not yet taken. It is a copy of the list pointer, so the statement's own args
  // still start at the first argument when firstArg reads them.
  DtlObjPtr rest;
  char const* error;
  // Takes the first remaining argument. The list is checked before DtcCar, so a statement with too
  // few arguments ends with its own error text; the code after each DtcHaltAndCatchFire here is
  // written for that call not to return.
  DtlObjPtr next() {
    if (!DtcListp(rest) || DtcNull(rest)) QORRti::DtcHaltAndCatchFire(error);
    DtlObjPtr value = DtcCar(rest);
    rest = DtcCdr(rest);
    return value;
  }
  std::string string() {
    DtlObjPtr v = next();
    if (!DtcStringp(v)) QORRti::DtcHaltAndCatchFire(error);
    // A string object may carry a null pointer, from which a std::string must not be built.
    return v->string() ? v->string() : "";
  }
  int number() {
    DtlObjPtr v = next();
    if (!DtcNumberp(v)) QORRti::DtcHaltAndCatchFire(error);
    // A real is truncated toward zero; values beyond int are refused rather than wrapped.
    if (v->tag() == QORRti::DtlFlonumTag) {
      double d = v->flonum();
      // Written as a negated range so that a NaN, for which both comparisons are false, is refused
      // too. 2147483647.9 passes and becomes 2147483647, while 2147483648.0 is refused.
      if (!(d > -2147483648.0 && d < 2147483648.0)) QORRti::DtcHaltAndCatchFire(error);
      return static_cast<int>(d);
    }
    return v->fixnum();
  }
};

// The map being loaded. A statement evaluated at another time, when theParent is null, is stopped
// here rather than dereferencing it.
DtRouteMap& parent() {
  if (DtRouteMap::theParent == nullptr) QORRti::DtcHaltAndCatchFire("routes file statement outside a routes file");
  return *DtRouteMap::theParent;
}

// The value each statement function returns: its first argument, or the empty list itself when
// there is none.
DtlObjPtr firstArg(DtlObjPtr const& args) { return DtcNull(args) ? args : DtcCar(args); }

}  // namespace

DtlObjPtr DtAddForwarderFunction(DtlObjPtr const& args, DtlObjPtr const&) {
  DtArgReader r{args, "RTI-addForwarder: need 2 strings and an integer"};
  std::string name = r.string();
  std::string address = r.string();
  int port = r.number();
  DtInetAddr addr(address.c_str());
  // A loopback address would lead every other host back to itself, so the forwarder is registered
  // under the address of the default interface, which others can use.
  if (addr.isLoopback()) addr = DtDefaultInterfaceAddr();
  parent().addForwarder(name, addr, port);
  return firstArg(args);
}

DtlObjPtr DtAddForwarderConnectionFunction(DtlObjPtr const& args, DtlObjPtr const&) {
  DtArgReader r{args, "RTI-addForwarderConnection: need 2 strings"};
  std::string a = r.string();
  std::string b = r.string();
  parent().addForwarderConnection(a, b);
  return firstArg(args);
}

DtlObjPtr DtAddForwarderRouteFunction(DtlObjPtr const& args, DtlObjPtr const&) {
  DtArgReader r{args, "RTI-addForwarderRoute: need 3 strings"};
  std::string link = r.string();
  std::string source = r.string();
  std::string destination = r.string();
  parent().addForwarderRoute(link, source, destination);
  return firstArg(args);
}

DtlObjPtr DtAddForwarderGroupFunction(DtlObjPtr const& args, DtlObjPtr const&) {
  DtArgReader r{args, "RTI-addForwarderGroup: need a Forwarder Group name"};
  std::string name = r.string();
  parent().addForwarderGroup(name);
  return firstArg(args);
}

DtlObjPtr DtAddForwarderToGroupFunction(DtlObjPtr const& args, DtlObjPtr const&) {
  DtArgReader r{args, "RTI-addForwarderToGroup: need 3 strings and a 0/1"};
  std::string group = r.string();
  std::string forwarder = r.string();
  std::string text = r.string();
  // Any value other than 0 marks the forwarder as a portal of its group.
  int portal = r.number();
  parent().addForwarderToGroup(group, forwarder, text, portal);
  return firstArg(args);
}

DtlObjPtr DtAllowMulticastForwardingFunction(DtlObjPtr const& args, DtlObjPtr const&) {
  DtArgReader r{args, "RTI-allowMulticastForwarding: missing forwarder name"};
  parent().enableDistributedUdpForwarding(r.string());
  return firstArg(args);
}

DtlObjPtr DtEnableCompressionFunction(DtlObjPtr const& args, DtlObjPtr const&) {
  DtArgReader r{args, "RTI-enableCompression: need a string and a number 1-9"};
  std::string name = r.string();
  int level = r.number();
  parent().enableCompression(name, level);
  return firstArg(args);
}

DtlObjPtr DtEnableBundlingFunction(DtlObjPtr const& args, DtlObjPtr const&) {
  DtArgReader r{args, "RTI-enableBundling: need a string and a number"};
  std::string name = r.string();
  int size = r.number();
  parent().enableBundling(name, size);
  return firstArg(args);
}

// A static inside the function is built at the first call, so a creator can be installed while
// other static objects are still being initialized.
DtRouteMap::Creator& DtRouteMap::creator() {
  static Creator theCreator;
  return theCreator;
}

// An installed creator decides which class is made; without one it is DtRouteMap itself.
std::shared_ptr<DtRouteMap> DtRouteMap::create(DtRIDParameters const* params, QORRti::DtInetEndpoint const& endpoint) {
  if (creator()) return creator()(params, endpoint);
  return std::make_shared<DtRouteMap>(params, endpoint);
}

void DtRouteMap::setCreatorFunction(Creator c) {
  // Installing create itself keeps whatever creator was installed before.
  auto* fn = c.target<std::shared_ptr<DtRouteMap> (*)(DtRIDParameters const*, QORRti::DtInetEndpoint const&)>();
  // With create installed as its own creator, create would call itself without end. An empty
  // function passes this test, as target then gives null, and brings back the default class.
  if (fn != nullptr && *fn == &DtRouteMap::create) return;
  creator() = std::move(c);
}

DtRouteMap::DtRouteMap(DtRIDParameters const* params, QORRti::DtInetEndpoint const&)
    : myParams(params),
      myEnvironment(std::make_unique<QORRti::DtWixEnvironment>()),
      myConfiguredViaRoutesFile(params->useRoutesFile()),
      myForwarderPort(static_cast<unsigned int>(params->distributedForwarderPort())) {
  // With a routes file this address is taken from the file's RTI_forwarderInterfaceAddr setting
  // instead, once the load has ended.
  if (!myConfiguredViaRoutesFile) myForwarderInterfaceAddr = params->tcpForwarderAddr();
  // The interfaces must be known before the file runs, because addForwarderToGroup recognizes the
  // local group by them. The node name comes after the load, because it is looked up among the
  // forwarders the file registered.
  initializeInterfaceList();
  registerRoutesFileParams();
  setupNodeName();
  if (myConfiguredViaRoutesFile) {
    // The id is the node's place in the list of names, or 0 when none of its addresses was
    // registered.
    setLocalNodeId(nodeIdByName(myLocalNodeName));
    // Without manual connections myDestinations stays empty, and nextForwarderOnRoute takes that
    // as the sign to look for portals instead.
    if (!myLinkConnections.empty()) setupDestinationsMap();
  }
  // Comes last: it needs the local name and the local group, and it must see whether the file made
  // manual connections, which switch off the automatic ones.
  setupDefaultRoutes();
  if (QORRti::DtNotifyLevel >= 3) print();
}

DtRouteMap::~DtRouteMap() {
  // Another map may be loading by now, so only this map's own entry is cleared.
  if (theParent == this) theParent = nullptr;
}

// Collects the addresses that count as this node. They decide later which registered forwarder is
// this one, which group is local and which routes start here, so an address missing here would
// make the node fail to recognize itself.
void DtRouteMap::initializeInterfaceList() {
  std::vector<DtInetAddr> all;
  DtEnumerateInterfaces(all, false);
  DtInetAddr tcp = myParams->tcpForwarderAddr();
  // Only interfaces of the same address family as the configured TCP forwarder address are taken.
  bool v6 = tcp.isIPv6();
  for (auto const& a : all)
    if (!a.isAnyAddr() && !a.isLoopback() && a.isIPv6() == v6) myInterfaceAddrs.insert(a);
  // The loop above leaves loopback out, so it enters only when the TCP or else the UDP setting
  // names it, or as a last resort when no other interface was found. A configured loopback is
  // added to the real interfaces and does not replace them.
  if (tcp.isLoopback()) {
    myInterfaceAddrs.insert(tcp);
  } else if (myParams->udpNetworkInterfaceAddr().isLoopback()) {
    myInterfaceAddrs.insert(myParams->udpNetworkInterfaceAddr());
  } else if (myInterfaceAddrs.empty()) {
    QORRti::DtWarn << "No active network interfaces: using loopback device" << '\n';
    myInterfaceAddrs.insert(DtInetAddr("127.0.0.1"));
  }
}

// Runs the routes file with this map as the target of its statements. Variables and functions have
// to be registered before openRoutesFile, and the two text settings are turned into their final
// form only after it, since the file may have changed them.
void DtRouteMap::registerRoutesFileParams() {
  if (!myConfiguredViaRoutesFile) return;
  theParent = this;
  // Registered, so the file's settings come back here when the load ends (also after a failed statement).
  myInterconnectMethodText = "single-portal";
  // An empty text stands for no interface chosen in the file.
  myInterfaceAddrText = "";
  myEnvironment->registerVar("RTI_forwarderGroupInterconnectMethod", &myInterconnectMethodText);
  myEnvironment->registerVar("RTI_forwarderInterfaceAddr", &myInterfaceAddrText);
  static struct {
    char const* name;
    QORRti::DtlFcnType fn;
  } const statements[] = {
      {"RTI_addForwarder", DtAddForwarderFunction},
      {"RTI_addForwarderConnection", DtAddForwarderConnectionFunction},
      {"RTI_addForwarderRoute", DtAddForwarderRouteFunction},
      {"RTI-addForwarderGroup", DtAddForwarderGroupFunction},
      {"RTI-addForwarderToGroup", DtAddForwarderToGroupFunction},
      {"RTI-allowMulticastForwarding", DtAllowMulticastForwardingFunction},
      {"RTI-enableCompression", DtEnableCompressionFunction},
      {"RTI-enableBundling", DtEnableBundlingFunction},
  };
  for (auto const& s : statements) myEnvironment->setFunction(QORRti::DtString(s.name), s.fn);
  openRoutesFile();
  // Read only now, so the method is the one in force at the end of the file; it is used later, by
  // setupDefaultRoutes.
  myGroupInterconnectMethod = setGroupInterconnectMethod(myInterconnectMethodText.stdString());
  myForwarderInterfaceAddr = DtInetAddr(myInterfaceAddrText, QORRti::DtString(""));
  // From here on a statement is refused by parent() again.
  theParent = nullptr;
}

// Loads a file already located. A null value means that it failed or held no expressions; the path
// is remembered only after success, so myRoutesFilePath never names a file that was not loaded.
bool DtRouteMap::loadFile(QORRti::DtFilename const& located) {
  DtlObjPtr value = myEnvironment->loadLispFile(located.c_str(), 0);
  if (value.isNull()) return false;
  myRoutesFilePath = located;
  QORRti::DtInfo << "Loaded routes file: " << located.c_str() << '\n';
  return true;
}

// Chooses and loads the routes file. None of the failures stops the forwarder: it goes on with the
// forwarders registered so far, and the message says that forwarding is centralized. A missing
// default file is ordinary and only noted, whereas a file the user configured and did not get is
// shown as a warning popup.
void DtRouteMap::openRoutesFile() {
  std::string configured = myParams->forwarderRoutesFile().stdString();
  std::string path;
  // The configured name is tried first in the directory of the RID file, so the two can be kept
  // together.
  if (char const* rid = std::getenv("RTI_RID_FILE")) {
    QORRti::DtFilename dir(rid);
    dir.stripFilename();
    path = dir.stdString() + configured;
  }
  // Falls back to the name as configured when no such file lies beside the RID file. The test for
  // an empty name matters, because otherwise path would be the bare directory, which exists.
  if (configured.empty() || !QORRti::DtFilename(path.c_str()).exists()) path = configured;
  char const* centralized = "Forwarding is centralized. The forwarder will not connect to any other forwarders.";
  QORRti::DtFilename located;
  if (path.empty()) {
    if (!DtLocateConfigFile(QORRti::DtFilename("routes.wix"), located)) {
      QORRti::DtInfo << "Default routes file not found.\n" << centralized << '\n';
    } else if (!loadFile(located)) {
      QORRti::DtInfo << "Default routes file not loaded or it has no expressions.\n" << centralized << '\n';
    }
    return;
  }
  if (!DtLocateConfigFile(QORRti::DtFilename(path.c_str()), located)) {
    std::string text = "DtRouteMap:: Failed to locate Forwarder Routes file (  " + path +
                       "  )\nForwarding is centralized. The Forwarder will not connect to any other Forwarders.\n";
    DtAssistantPopupHelper::popupAssistantMessage(QORRti::DtString(text.c_str()), QORRti::DtWarn);
  } else if (!loadFile(located)) {
    std::string text = "DtRouteMap:: Failed to load Forwarder Routes file or it has no expressions ( " +
                       located.stdString() +
                       "  )\nForwarding is centralized. The Forwarder will not connect to any other Forwarders.\n";
    DtAssistantPopupHelper::popupAssistantMessage(QORRti::DtString(text.c_str()), QORRti::DtWarn);
  }
}

// Gives 0 for manual, 1 for single-portal and 2 for load-balance. Any other text, a misspelt or
// differently capitalized one included, means single-portal, the same as the default set before
// the load.
int DtRouteMap::setGroupInterconnectMethod(std::string text) {
  if (text == "manual") return 0;
  if (text == "load-balance") return 2;
  return 1;
}

// Finds this node among the registered forwarders and makes its other addresses lead to the same
// name. If none matches, the name stays as it was and the node may remain unnamed, a case the
// lookups by local name allow for.
void DtRouteMap::setupNodeName() {
  // This node is the registered forwarder on one of our addresses at our forwarder port; its other interfaces are
  // aliases of that address.
  int port = static_cast<int>(myForwarderPort);
  for (auto const& i : myInterfaceAddrs) {
    auto hit = myAddresses.find({i, port});
    if (hit == myAddresses.end()) continue;
    // A name found earlier is kept, so calling this again through rebuildRoutes does not rename
    // the node.
    if (myLocalNodeName.empty()) myLocalNodeName = hit->second;
    for (auto const& j : myInterfaceAddrs) {
      myAddresses[{j, port}] = myLocalNodeName;
      if (j != i) addAddressAlias(i, j);
    }
    // The first matching interface settles the matter; later ones are not looked at.
    return;
  }
}

// Records that b is another address of a, the registered one: myAliases leads from b to a,
// myReverseAliases from a back to b.
void DtRouteMap::addAddressAlias(DtInetAddr const& a, DtInetAddr const& b) {
  if (b.isAnyAddr()) return;
  myAliases.emplace(b, a);
  myReverseAliases.emplace(a, b);
}

// The registered address behind an alias. The any-address means that there is none, so callers
// test isAnyAddr before using the result.
DtInetAddr DtRouteMap::addressAlias(DtInetAddr const& address) const {
  auto it = myAliases.find(address);
  return it == myAliases.end() ? DtInetAddr() : it->second;
}

// The opposite direction of addressAlias; an address without an entry is returned unchanged, so
// this result can be used without a test.
DtInetAddr DtRouteMap::privateAddress(DtInetAddr const& address) const {
  auto it = myReverseAliases.find(address);
  return it == myReverseAliases.end() ? address : it->second;
}

// Can be repeated after forwarders were added: those already in a group are passed over, and
// addPeerConnection refuses peers already connected. The name is set first, since every default
// connection starts from the local node.
void DtRouteMap::rebuildRoutes() {
  setupNodeName();
  setupDefaultRoutes();
}

// Returns a reference in either case. The static empty list lets callers loop without testing for
// a missing entry; a list found belongs to the table and lasts only as long as its entry.
std::vector<DtAddrPort> const& DtRouteMap::listOf(std::map<DtAddrPort, ConnectionList> const& table,
                                                  DtAddrPort const& pair) {
  static std::vector<DtAddrPort> const none;
  auto it = table.find(pair);
  return it == table.end() ? none : it->second.myAddresses;
}

// Completes what the routes file left open: groups for single forwarders, connections inside the
// local group, and connections between groups unless the file made its own.
void DtRouteMap::setupDefaultRoutes() {
  for (auto const& [name, pair] : myForwarders) {
    // Only forwarders without a group get one of their own, so that the interconnect methods can
    // work on groups alone. A forwarder A outside any group becomes the only member, and the
    // portal, of a group named A.
    if (myGroupByMember.count(pair)) continue;
    if (addForwarderGroup(name) == nullptr) {
      QORRti::DtWarn << "Could not create Forwarder Group " << name.c_str()
                     << " for unassociated forwarder of the same name. A group by that name already exists." << '\n';
      // When the name is taken by a real group, the forwarder stays without a group and gets no
      // automatic connection between groups.
      continue;
    }
    QORRti::DtVerbose << "Created group " << name.c_str() << " for unassociated forwarder of the same name" << '\n';
    addForwarderToGroup(name, name, "", 1);
    if (name == myLocalNodeName) myLocalGroup = myGroupsByName[name];
  }
  // This node connects to each other member directly. In a group of A, B and C, node A makes A-B
  // and A-C, and B-C is made by the others in their own maps.
  if (myLocalGroup != nullptr && myLocalGroup->memberCount() > 1) {
    QORRti::DtInfo << "Setting up local Forwarder Group connections." << '\n';
    for (auto const& [member, record] : myLocalGroup->members())
      if (member.stdString() != myLocalNodeName) addLocalGroupConnection(member.stdString());
  }
  // One manual connection is enough to turn off the automatic interconnection altogether. The
  // connections within the local group, made above, remain.
  if (!myLinkConnections.empty()) return;
  if (myGroupInterconnectMethod == 1)
    setupSinglePortalRoutes();
  else if (myGroupInterconnectMethod == 2)
    setupLoadBalanceRoutes();
  else
    QORRti::DtWarn << "Group interconnect method set to manual but no connections manually configured" << '\n';
}

// Connects this node to one portal in each foreign group. If it is itself the marked portal of its
// group, it also expects connections from every member of the foreign groups, because each of
// those picks it as their portal.
void DtRouteMap::setupSinglePortalRoutes() {
  QORRti::DtInfo << "Setting up default single-portal connections to all foreign Forwarder Groups." << '\n';
  std::string localPortal;
  for (auto const& g : myGroups) {
    if (g->members().empty()) continue;
    std::string portal;
    // The first member marked as portal is taken, in the group's member order. Further marked
    // members are ignored by this method.
    for (auto const& [name, m] : g->members())
      if (m->myPortal) {
        portal = name.stdString();
        break;
      }
    bool flagged = !portal.empty();
    // A group without a marked portal is represented by its first member.
    if (!flagged) portal = g->members().begin()->first.stdString();
    if (g.get() == myLocalGroup) {
      if (flagged) localPortal = portal;
    } else {
      addForeignPortalConnection(portal);
    }
  }
  if (!localPortal.empty() && localPortal == myLocalNodeName) {
    QORRti::DtInfo << "Setting up default single-portal connections to portal for local forwarder group" << '\n';
    // Take group X with portal a and member b, and group Y with portal c and member d. Node b
    // connects to c only. Node a connects to c as well and then adds c and d as inbound, so c
    // stands in both of its tables; adjacencyList merges such repeats.
    for (auto const& g : myGroups)
      if (g.get() != myLocalGroup)
        for (auto const& [name, m] : g->members()) addForeignForwarderConnection(name.stdString());
  }
}

// Spreads the members of each smaller group over the portals of each larger one. Every node works
// through the whole assignment, not only its own part, and keeps just the pairs it takes part in,
// so that nodes with the same file arrive at the same pairs.
void DtRouteMap::setupLoadBalanceRoutes() {
  QORRti::DtInfo << "Setting up default load-balanced connections to all foreign Forwarder Groups." << '\n';
  std::vector<DtHubrelayGroup*> order;
  for (auto const& g : myGroups) order.push_back(g.get());
  // The stable sort keeps groups of equal size in the order they were created. With an unstable
  // one, nodes could disagree on which of two groups is the smaller.
  std::stable_sort(order.begin(), order.end(),
                   [](DtHubrelayGroup* a, DtHubrelayGroup* b) { return a->memberCount() < b->memberCount(); });
  if (order.size() < 2) return;
  for (std::size_t s = 0; s + 1 < order.size(); ++s) {
    // Reset for each smaller group, not for each larger one: it notes that this node already has a
    // portal connection back into that smaller group.
    bool marker = false;
    for (std::size_t l = s + 1; l < order.size(); ++l) {
      for (auto const& [member, record] : order[s]->members()) {
        // Suppose the larger group offers p and then q to members a and b of the smaller one. Node
        // a then connects to p and node b to q, while p records a and q records b.
        std::string portal = order[l]->nextAvailablePortal().stdString();
        if (member.stdString() == myLocalNodeName) {
          addForeignPortalConnection(portal);
        } else if (portal == myLocalNodeName) {
          if (!marker) {
            marker = true;
            // The first member assigned to this node also serves as the way back into its group;
            // further members from there are recorded as inbound only.
            addForeignPortalConnection(member.stdString());
          } else {
            addForeignForwarderConnection(member.stdString());
          }
        }
        // Moved on for every member, including pairs that do not concern this node. Skipping it
        // for them would shift the later assignments against those of the other nodes.
        order[l]->updateNextAvailablePortal();
      }
    }
  }
}

// Adds a connection between this node and a registered peer to one of the automatic tables. It is
// entered under both addresses, so the table can also be asked from the peer's side. Returns
// false, with nothing added to the lists, for an unregistered peer, an unnamed local node or a
// duplicate.
bool DtRouteMap::addPeerConnection(std::map<DtAddrPort, ConnectionList>& table, std::string const& peer,
                                   char const* unknown, std::string const& duplicate, char const* verbose) {
  auto p = myForwarders.find(peer);
  if (p == myForwarders.end()) {
    QORRti::DtWarn << unknown << peer.c_str() << '\n';
    return false;
  }
  auto self = myForwarders.find(myLocalNodeName);
  if (self == myForwarders.end()) return false;
  ConnectionList& mine = table[self->second];
  // Both directions are written together, so looking at the local side is enough to find a
  // duplicate.
  if (std::find(mine.myNames.begin(), mine.myNames.end(), peer) != mine.myNames.end()) {
    QORRti::DtInfo << duplicate.c_str() << '\n';
    return false;
  }
  if (verbose != nullptr) QORRti::DtVerbose << verbose << '\n';
  mine.myNames.push_back(peer);
  mine.myAddresses.push_back(p->second);
  // mine stays valid although this may insert an entry, because a std::map does not move its
  // elements.
  ConnectionList& theirs = table[p->second];
  theirs.myNames.push_back(myLocalNodeName);
  theirs.myAddresses.push_back(self->second);
  return true;
}

bool DtRouteMap::addForeignPortalConnection(std::string const& portal) {
  return addPeerConnection(myForeignPortalConnections, portal,
                           "DtRouteMap:: Attempted to create connection to unregistered portal: ",
                           "DtRouteMap:: Ignoring duplicate connection to portal " + portal, nullptr);
}

// Records a foreign forwarder that uses this node as its portal; print shows such a link as
// inbound only, unless the same forwarder is also a portal of ours.
bool DtRouteMap::addForeignForwarderConnection(std::string const& forwarder) {
  std::string from = "DtRouteMap::addForeignForwarderConnection from " + forwarder + " to " + myLocalNodeName;
  return addPeerConnection(myForeignForwarderConnections, forwarder,
                           "DtRouteMap:: Attempted to create connection with unregistered forwarder: ",
                           "DtRouteMap::addForeignForwarderConnection Ignoring duplicate connection from " + forwarder +
                               " to " + myLocalNodeName,
                           from.c_str());
}

bool DtRouteMap::addLocalGroupConnection(std::string const& member) {
  return addPeerConnection(myLocalGroupConnections, member,
                           "DtRouteMap:: Attempted to create connection to unregistered group forwarder: ",
                           "DtRouteMap:: Ignoring duplicate connection to group member " + member, nullptr);
}

// Finds the portal through which a node in another group is reached: first the foreign group that
// has the target as a member, then the member of that group with which this node has a portal
// connection. The any-address with port 0 means that there is none, which is also the answer for
// members of the local group.
DtAddrPort DtRouteMap::locatePortal(DtAddrPort const& target) const {
  DtAddrPort none{DtInetAddr(), 0};
  DtAddrPort result = none;
  auto self = myForwarders.find(myLocalNodeName);
  // listOf gets a temporary table here but answers with its own static empty list, so the
  // reference does not outlive what it points to.
  std::vector<DtAddrPort> const& portals =
      self == myForwarders.end() ? listOf({}, none) : listOf(myForeignPortalConnections, self->second);
  // A forwarder may be known by another of its addresses.
  DtInetAddr alias = addressAlias(target.first);
  DtAddrPort lookup = alias.isAnyAddr() ? target : DtAddrPort{alias, target.second};
  for (auto const& g : myGroups) {
    if (g.get() == myLocalGroup || !g->isMember(lookup)) continue;
    for (auto const& [name, m] : g->members()) {
      auto f = myForwarders.find(name.stdString());
      // The search goes on after a match, so with several connected portals in the group the last
      // in member order is returned.
      if (f != myForwarders.end() && std::find(portals.begin(), portals.end(), f->second) != portals.end()) {
        result = f->second;
        QORRti::DtVerbose << "DtRouteMap:: located portal " << pairText(result).c_str() << " for target node "
                          << pairText(lookup).c_str() << '\n';
      }
    }
    // A target found in one group without a connected portal does not end the search; only a
    // portal does.
    if (!result.first.isAnyAddr()) break;
  }
  // One of this node's own addresses finds no portal either, but that is expected and gives no
  // warning.
  if (result.first.isAnyAddr() && !myInterfaceAddrs.count(target.first))
    QORRti::DtWarn << "Unrecognized node address " << pairText(target).c_str() << " in call to locatePortal()." << '\n';
  return result;
}

// The same search starting from a group's name. The local group gives no portal and no warning,
// because its members are connected directly.
DtAddrPort DtRouteMap::locatePortal(std::string const& group) const {
  DtAddrPort none{DtInetAddr(), 0};
  auto g = myGroupsByName.find(group);
  if (g == myGroupsByName.end()) {
    QORRti::DtWarn << "Unrecognized group name: " << group.c_str() << " in call to locatePortal()." << '\n';
    return none;
  }
  if (g->second == myLocalGroup) return none;
  // An unnamed node has no foreign portals.
  auto self = myForwarders.find(myLocalNodeName);
  std::vector<DtAddrPort> const& portals =
      self == myForwarders.end() ? listOf({}, none) : listOf(myForeignPortalConnections, self->second);
  DtAddrPort result = none;
  for (auto const& [name, m] : g->second->members()) {
    auto f = myForwarders.find(name.stdString());
    if (f == myForwarders.end() || std::find(portals.begin(), portals.end(), f->second) == portals.end()) continue;
    // As in the search by address, the last connected member wins.
    result = f->second;
    QORRti::DtVerbose << "DtRouteMap:: located portal " << pairText(result).c_str() << " in Forwarder Group "
                      << group.c_str() << '\n';
  }
  if (result.first.isAnyAddr()) QORRti::DtWarn << "No portal found in Group " << group.c_str() << '\n';
  return result;
}

// The key under which this node stands in the connection tables. An unregistered node uses its
// configured interface address, or the default interface when that is unset or loopback, because
// other hosts could not use either of these.
DtAddrPort DtRouteMap::localNodeAddress() const {
  auto it = myForwarders.find(myLocalNodeName);
  if (it != myForwarders.end()) return it->second;
  DtInetAddr a = myForwarderInterfaceAddr;
  if (a.isAnyAddr() || a.isLoopback()) a = DtDefaultInterfaceAddr();
  return {a, static_cast<int>(myForwarderPort)};
}

std::vector<std::string> DtRouteMap::nodeNames() const {
  std::vector<std::string> out;
  for (auto const& e : myForwarders) out.push_back(e.first);
  return out;
}

// Can be longer than nodeNames, since setupNodeName also enters each further interface of this
// node.
std::vector<DtAddrPort> DtRouteMap::nodeAddresses() const {
  std::vector<DtAddrPort> out;
  for (auto const& e : myAddresses) out.push_back(e.first);
  return out;
}

void DtRouteMap::setLocalNodeId(unsigned long long id) {
  if (!myLocalNodeIdSet)
    QORRti::DtVerbose << "Setting Node ID to " << id << '\n';
  else if (id != myLocalNodeId)
    QORRti::DtVerbose << "Remapping Node ID from " << myLocalNodeId << " to " << id << '\n';
  myLocalNodeId = id;
  // Kept apart from the id, because 0 is a value the constructor can pass for a node that is not
  // registered.
  myLocalNodeIdSet = true;
  // An id this node carries is never handed out again: a forwarder that became root after the one that gave it its
  // id was lost would otherwise give the next joiner its own id (two forwarders of one id, a plainly wrong result).
  if (id >= myNextAvailableNodeId) myNextAvailableNodeId = id + 1;
}

// An empty name means that the pair is not known.
std::string DtRouteMap::nodeNameByAddress(DtAddrPort const& pair) const {
  auto it = myAddresses.find(pair);
  return it == myAddresses.end() ? std::string() : it->second;
}

// The id is the place in myForwarders, counted from 1. With A, B and C registered, B has id 2, and
// 0 is left for an unknown name. Nodes therefore agree on ids only when they hold the same
// forwarders, and adding a name ahead of another shifts the later ones.
unsigned long long DtRouteMap::nodeIdByName(std::string const& name) const {
  unsigned long long id = 1;
  for (auto const& e : myForwarders) {
    if (e.first == name) return id;
    ++id;
  }
  return 0;
}

// Two sources of ids: the records learnt from other forwarders when there is no routes file,
// otherwise the place in the list of names. Either way 0 means unknown.
unsigned long long DtRouteMap::nodeIdByAddress(DtAddrPort const& pair) const {
  if (!myConfiguredViaRoutesFile) {
    auto known = knownRecordAt(pair);
    return known == myKnownForwarderNodes.end() ? 0 : known->nodeId;
  }
  auto it = myAddresses.find(pair);
  return it == myAddresses.end() ? 0 : nodeIdByName(it->second);
}

// An unknown name gives the any-address with port 0.
DtAddrPort DtRouteMap::nodeAddress(std::string const& name) const {
  auto it = myForwarders.find(name);
  return it == myForwarders.end() ? DtAddrPort(DtInetAddr(), 0) : it->second;
}

unsigned long long DtRouteMap::lowestNodeId() const {
  // Computed afresh: a cached value would miss forwarders learnt since (their records do not make it stale), and the
  // root elected from it after a loss would be the wrong one.
  unsigned long long lowest = 999999;
  // With records of ids 4 and 7 and a local id of 5 the answer is 4; without records it is the
  // local id.
  for (DtForwarderNodeInfo const& known : myKnownForwarderNodes)
    if (known.nodeId < lowest) lowest = known.nodeId;
  return std::min(lowest, myLocalNodeId);
}

std::vector<DtHubrelayGroup*> DtRouteMap::forwarderGroups() const {
  std::vector<DtHubrelayGroup*> out;
  for (auto const& g : myGroups) out.push_back(g.get());
  return out;
}

std::vector<DtAddrPort> DtRouteMap::adjacencyList() const { return adjacencyList(localNodeAddress()); }

// Gathers the neighbours from all four connection tables, manual links first. The same peer may
// stand in more than one of them, and concatAddressList lets it through once.
std::vector<DtAddrPort> DtRouteMap::adjacencyList(DtAddrPort const& pair) const {
  std::vector<DtAddrPort> out;
  for (auto const* table :
       {&myLinkConnections, &myForeignPortalConnections, &myForeignForwarderConnections, &myLocalGroupConnections})
    concatAddressList(out, listOf(*table, pair));
  return out;
}

std::vector<DtAddrPort> DtRouteMap::adjacencyList(std::string const& forwarder) const {
  auto it = myForwarders.find(forwarder);
  return it == myForwarders.end() ? std::vector<DtAddrPort>() : adjacencyList(it->second);
}

// Names from the manual links only, unlike adjacencyList, which also covers the automatic
// connections.
std::vector<std::string> DtRouteMap::adjacencyNames() const {
  auto it = myLinkConnections.find(localNodeAddress());
  return it == myLinkConnections.end() ? std::vector<std::string>() : it->second.myNames;
}

// The neighbour to which a message for the destination goes next. With manual routing it is read
// from myDestinations, otherwise it is the portal of the destination's group. The any-address with
// port 0 means that no way is known.
DtAddrPort DtRouteMap::nextForwarderOnRoute(DtAddrPort const& destination) const {
  DtAddrPort none{DtInetAddr(), 0};
  if (myDestinations.empty()) {
    // Groups interconnected automatically: the portal toward the node's group.
    DtInetAddr alias = addressAlias(destination.first);
    return locatePortal(alias.isAnyAddr() ? destination : DtAddrPort{alias, destination.second});
  }
  auto hop = myDestinations.find(destination);
  if (hop != myDestinations.end()) return hop->second;
  QORRti::DtWarn << "Unrecognized node address " << pairText(destination).c_str()
                 << " in call to nextForwarderOnRoute()." << '\n';
  return none;
}

// Appends without repeating what is already in out, and keeps the order of arrival; callers rely
// on this when they collect from several tables.
void DtRouteMap::concatAddressList(std::vector<DtAddrPort>& out, std::vector<DtAddrPort> const& in) {
  for (auto const& p : in)
    if (std::find(out.begin(), out.end(), p) == out.end()) out.push_back(p);
}

// Derives this node's next hops from the manual configuration: first the routes that start at one
// of its own addresses, then its direct peers, each of which is its own next hop.
void DtRouteMap::setupDestinationsMap() {
  // A route with link B, source A and destination C gives node A the entry C through B. Routes
  // with another source say nothing about where this node sends and are passed over.
  for (auto const& [link, routes] : myRouteTable)
    for (auto const& [source, destination] : routes)
      if (myInterfaceAddrs.count(source.first) && source.second == static_cast<int>(myForwarderPort))
        myDestinations.emplace(destination, link);
  // Connections are stored under the registered address only, so each interface is tried to find
  // the one that carries them.
  for (auto const& address : myInterfaceAddrs) {
    auto links = myLinkConnections.find({address, static_cast<int>(myForwarderPort)});
    if (links == myLinkConnections.end()) continue;
    for (auto const& peer : links->second.myAddresses) myDestinations.emplace(peer, peer);
  }
}

// Tells where the link node passes on what came from source. Results are added to out, which is
// not cleared.
void DtRouteMap::destinationList(std::vector<DtAddrPort>& out, DtAddrPort const& source, DtAddrPort const& link) const {
  // A message that starts at the link node (its LAN's, which carry the node's own key) goes to each of its manual
  // peers. Mends a plainly wrong result: the requests every forwarder must answer (the dorazad handshake, pings,
  // counts) would reach no manually connected neighbour, and a route naming the node itself as its source, the only
  // other way, makes the node its own next hop toward that destination (setupDestinationsMap).
  if (source == link) {
    auto links = myLinkConnections.find(link);
    if (links != myLinkConnections.end()) concatAddressList(out, links->second.myAddresses);
  }
  auto routes = myRouteTable.find(link);
  if (routes == myRouteTable.end()) return;
  // A route has its link as the outer key and its source as the inner one. After a route with link
  // B, source A and destination C, asking for source A at link B yields C.
  auto range = routes->second.equal_range(source);
  for (auto it = range.first; it != range.second; ++it) out.push_back(it->second);
}

void DtRouteMap::allLinkDestinations(std::vector<DtAddrPort>& out, DtAddrPort const& pair) const {
  auto links = myLinkConnections.find(pair);
  if (links != myLinkConnections.end()) concatAddressList(out, links->second.myAddresses);
}

// Portal connections of a node that may be given by one of its other addresses. The pair is tried
// as it stands, and the registered address behind it only when that finds nothing and an alias
// exists.
void DtRouteMap::foreignPortalDestinations(std::vector<DtAddrPort>& out, DtAddrPort const& pair) const {
  std::vector<DtAddrPort> const& direct = listOf(myForeignPortalConnections, pair);
  if (!direct.empty() || addressAlias(pair.first).isAnyAddr()) {
    concatAddressList(out, direct);
    return;
  }
  concatAddressList(out, listOf(myForeignPortalConnections, {addressAlias(pair.first), pair.second}));
}

void DtRouteMap::localGroupDestinations(std::vector<DtAddrPort>& out, DtAddrPort const& pair) const {
  concatAddressList(out, listOf(myLocalGroupConnections, pair));
}

// The foreign forwarders that have this pair as their portal, in contrast to the portals the pair
// itself connects to.
void DtRouteMap::foreignGroupConnections(std::vector<DtAddrPort>& out, DtAddrPort const& pair) const {
  concatAddressList(out, listOf(myForeignForwarderConnections, pair));
}

// The forms that take names translate them and call the ones above. A name that is not registered
// leaves out unchanged and gives no warning.
void DtRouteMap::destinationList(std::vector<DtAddrPort>& out, std::string const& source,
                                 std::string const& link) const {
  auto from = myForwarders.find(source);
  auto through = myForwarders.find(link);
  if (from != myForwarders.end() && through != myForwarders.end()) destinationList(out, from->second, through->second);
}

void DtRouteMap::allLinkDestinations(std::vector<DtAddrPort>& out, std::string const& forwarder) const {
  auto it = myForwarders.find(forwarder);
  if (it != myForwarders.end()) allLinkDestinations(out, it->second);
}

void DtRouteMap::foreignPortalDestinations(std::vector<DtAddrPort>& out, std::string const& forwarder) const {
  auto it = myForwarders.find(forwarder);
  if (it != myForwarders.end()) foreignPortalDestinations(out, it->second);
}

void DtRouteMap::foreignGroupConnections(std::vector<DtAddrPort>& out, std::string const& forwarder) const {
  auto it = myForwarders.find(forwarder);
  if (it != myForwarders.end()) foreignGroupConnections(out, it->second);
}

void DtRouteMap::localGroupDestinations(std::vector<DtAddrPort>& out, std::string const& forwarder) const {
  auto it = myForwarders.find(forwarder);
  if (it != myForwarders.end()) localGroupDestinations(out, it->second);
}

// Without a routes file there is no list to consult and monitoring is allowed; with one, the local
// node has to be named in an RTI-allowMulticastForwarding statement.
bool DtRouteMap::isMulticastMonitoringAllowed() const {
  if (!myConfiguredViaRoutesFile) return true;
  return std::find(myMulticastForwardingNames.begin(), myMulticastForwardingNames.end(), myLocalNodeName) !=
         myMulticastForwardingNames.end();
}

bool DtRouteMap::isLocalGroupMember(DtAddrPort const& pair) const {
  auto it = myGroupByMember.find(pair);
  // The test for null keeps a node without a local group from claiming members.
  return myLocalGroup != nullptr && it != myGroupByMember.end() && it->second == myLocalGroup;
}

// The next hop toward a group as a whole. The local group gives none without a warning, since
// nothing has to leave it.
DtAddrPort DtRouteMap::nextForwarderOnRoute(std::string const& group) const {
  DtAddrPort none{DtInetAddr(), 0};
  if (myDestinations.empty()) return locatePortal(group);
  auto g = myGroupsByName.find(group);
  if (g == myGroupsByName.end()) {
    QORRti::DtWarn << "Unrecognized group name: " << group.c_str() << " in call to nextForwarderOnRoute()." << '\n';
    return none;
  }
  if (g->second == myLocalGroup) return none;
  if (g->second->members().empty()) {
    QORRti::DtWarn << "Group name: " << group.c_str() << " contained no forwarders in call to nextForwarderOnRoute()."
                   << '\n';
    return none;
  }
  // Manual routes lead to forwarders, not groups, so the first member stands for the group and the
  // route to it is used.
  auto f = myForwarders.find(g->second->members().begin()->first.stdString());
  return f == myForwarders.end() ? none : nextForwarderOnRoute(f->second);
}

namespace {
DtForwarderNodeInfo nodeRecord(DtAddrPort const& pair, unsigned long long id, std::string const& name,
                               std::string const& hostName) {
  DtForwarderNodeInfo record;
  record.name = QORRti::DtString(name.c_str());
  record.hostName = QORRti::DtString(hostName.c_str());
  record.destination = pair;
  record.nodeId = static_cast<unsigned long>(id);
  return record;
}
}  // namespace

// The probe carries nothing but the destination, so this relies on records being ordered by
// destination alone. It is also why the set holds one record for each address and port.
std::set<DtForwarderNodeInfo>::const_iterator DtRouteMap::knownRecordAt(DtAddrPort const& pair) const {
  DtForwarderNodeInfo probe;
  probe.destination = pair;
  return myKnownForwarderNodes.find(probe);
}

// Enters a newly met forwarder together with those it reports. myNextAvailableNodeId is kept above
// every id seen here, so that a node joining later is not given one in use: after an id of 5 the
// next free one is at least 6.
void DtRouteMap::addKnownForwarder(DtAddrPort const& pair, unsigned long long id, std::string const& name,
                                   std::string const& hostName, std::set<DtForwarderNodeInfo> const& records) {
  // A forwarder known already keeps its record: what changes it is updateForwarder. One learnt goes by its name
  // in the forwarder table too, unless the name or the pair is taken there.
  auto learn = [this](DtForwarderNodeInfo const& record) {
    if (!myKnownForwarderNodes.insert(record).second) return false;
    std::string const named = record.name.stdString();
    // Both must be free, so that the two tables keep leading to each other. Otherwise the
    // forwarder is known by its record only.
    if (!myAddresses.count(record.destination) && !myForwarders.count(named)) {
      myForwarders[named] = record.destination;
      myAddresses[record.destination] = named;
    }
    return true;
  };
  for (DtForwarderNodeInfo const& r : records)
    if (learn(r) && r.nodeId >= myNextAvailableNodeId) myNextAvailableNodeId = r.nodeId + 1;
  // Comes after the reported records, so if one of them describes this same pair, that record
  // stands and this call changes nothing.
  learn(nodeRecord(pair, id, name, hostName));
  if (id >= myNextAvailableNodeId) myNextAvailableNodeId = id + 1;
}

// Brings a forwarder's record up to date with newly received node information, and adds the
// forwarder if it is new. Returns whether the record was added or replaced; the reported records
// are used only for a new forwarder.
bool DtRouteMap::updateForwarder(DtAddrPort const& pair, unsigned long long id, std::string const& name,
                                 std::string const& hostName, std::set<DtForwarderNodeInfo> const& records) {
  bool changed = true;
  DtForwarderNodeInfo record = nodeRecord(pair, id, name, hostName);
  auto known = knownRecordAt(pair);
  if (known == myKnownForwarderNodes.end()) {
    addKnownForwarder(pair, id, name, hostName, records);
  } else if (!(*known == record)) {
    known->print();
    // Of two differing ids the higher one is kept. A known 3 with a received 5 becomes 5; a known
    // 5 with a received 3 stays 5, while the name and host name are still taken from the new
    // information.
    if (known->nodeId != 0 && known->nodeId < id)
      QORRti::DtVerbose << "Replace Node ID " << known->nodeId << " with " << id << '\n';
    else if (id < known->nodeId)
      record.nodeId = known->nodeId;
    record.print();
    // Elements of a set cannot be altered in place, so the old record goes and the new one is
    // inserted. known must not be used after this line.
    myKnownForwarderNodes.erase(known);
    myKnownForwarderNodes.insert(record);
  } else {
    changed = false;
  }
  // The forwarder table follows the name node information gives, also where the record had it already (learnt
  // from another forwarder's records while the table held the pair under its address).
  std::string const oldName = nodeNameByAddress(pair);
  // A name in use by another forwarder is not taken over; the pair then keeps its old name.
  if (!name.empty() && oldName != name && !myForwarders.count(name)) {
    // Without this the old name would go on leading to the same address, and the forwarder would
    // be counted twice in nodeNames and nodeIdByName.
    if (!oldName.empty()) myForwarders.erase(oldName);
    myForwarders[name] = pair;
    myAddresses[pair] = name;
  }
  if (id >= myNextAvailableNodeId) myNextAvailableNodeId = id + 1;
  // Speaks of the record alone: a change of name in the forwarder table only is not reported.
  return changed;
}

// Sets the id as given, even when it is lower than the known one, unlike updateForwarder. A pair
// without a record gets one with only its address and id.
void DtRouteMap::updateForwarderNodeId(DtAddrPort const& pair, unsigned long long id) {
  DtForwarderNodeInfo record = nodeRecord(pair, id, std::string(), std::string());
  auto known = knownRecordAt(pair);
  if (known != myKnownForwarderNodes.end()) {
    // Copied before the erase, which ends the life of the record known points to.
    record.name = known->name;
    record.hostName = known->hostName;
    record.externalAddresses = known->externalAddresses;
    myKnownForwarderNodes.erase(known);
  }
  myKnownForwarderNodes.insert(record);
  if (id >= myNextAvailableNodeId) myNextAvailableNodeId = id + 1;
}

// A name to show for the node at this pair. With a routes file that is its configured name;
// otherwise it is this host's own name, or the host name another forwarder reported, and empty
// when nothing is known.
std::string DtRouteMap::nodeHostNameByAddress(DtAddrPort const& pair) const {
  if (myConfiguredViaRoutesFile) return nodeNameByAddress(pair);
  if (pair == localNodeAddress()) {
    std::string host = DtGetLocalHostName().stdString();
    // A host without a name is shown by its address.
    return host.empty() ? pair.first.toDtString().stdString() : host;
  }
  auto known = knownRecordAt(pair);
  return known == myKnownForwarderNodes.end() ? std::string() : known->hostName.stdString();
}

void DtRouteMap::knownForwarderNodes(std::set<DtForwarderNodeInfo>& out) const { out = myKnownForwarderNodes; }

// Registers a name and its address in both tables, which must stay each other's inverse. The first
// registration wins: a name or an address already in use is refused. Repeating the same
// registration also returns false, but without a message.
bool DtRouteMap::addForwarder(std::string const& name, DtInetAddr const& address, int port) {
  // Port 0 asks for the common forwarder port from the parameters.
  if (port == 0) port = myParams->distributedForwarderPort();
  DtAddrPort pair{address, port};
  auto byName = myForwarders.find(name);
  if (byName != myForwarders.end()) {
    if (byName->second != pair)
      QORRti::DtInfo << "DtRouteMap:: Forwarder name: " << name.c_str()
                     << " already assigned to: " << pairText(byName->second).c_str()
                     << " attempted to re-assign to: " << pairText(pair).c_str() << '\n';
    return false;
  }
  auto byAddr = myAddresses.find(pair);
  if (byAddr != myAddresses.end()) {
    if (byAddr->second != name)
      QORRti::DtInfo << "DtRouteMap:: Forwarder Address: " << pairText(pair).c_str()
                     << " already named: " << byAddr->second.c_str()
                     << " discard attempt to re-name to: " << name.c_str() << '\n';
    return false;
  }
  myForwarders[name] = pair;
  myAddresses[pair] = name;
  return true;
}

bool DtRouteMap::removeForwarder(DtAddrPort const& pair) {
  // The known record goes even when the pair names no registered forwarder: one learnt only through another's
  // records (its name taken) would otherwise keep the lowest node id after it left the network.
  auto known = knownRecordAt(pair);
  if (known != myKnownForwarderNodes.end()) myKnownForwarderNodes.erase(known);
  auto byAddr = myAddresses.find(pair);
  if (byAddr == myAddresses.end()) return false;
  // A copy, because the erase of byAddr below destroys the string it refers to.
  std::string name = byAddr->second;
  // Several addresses of the local node share one name, so the name may already have gone with
  // another of them.
  if (!myForwarders.count(name)) {
    QORRti::DtWarn << "DtRouteMap:: Attempt to remove unknown Forwarder: " << name.c_str() << " ( "
                   << pairText(pair).c_str() << " )" << '\n';
    return false;
  }
  myForwarders.erase(name);
  myAddresses.erase(byAddr);
  return true;
}

// Makes a manual, two-way connection between two forwarders, neither of which has to be this node.
// Both must be registered earlier in the file, since the names are resolved at once.
bool DtRouteMap::addForwarderConnection(std::string const& a, std::string const& b) {
  auto ia = myForwarders.find(a);
  auto ib = myForwarders.find(b);
  if (ia == myForwarders.end())
    QORRti::DtWarn << "DtRouteMap:: Attempted to assign connection to unregistered forwarder: " << a.c_str() << " from "
                   << b.c_str() << '\n';
  if (ib == myForwarders.end())
    QORRti::DtWarn << "DtRouteMap:: Attempted to assign connection to unregistered forwarder: " << b.c_str() << " from "
                   << a.c_str() << '\n';
  // Tested after both warnings, so that one run reports both unknown names.
  if (ia == myForwarders.end() || ib == myForwarders.end()) return false;
  ConnectionList& la = myLinkConnections[ia->second];
  // Each connection is written on both sides, so B to A after A to B is recognized as a duplicate
  // too.
  for (auto const& n : la.myNames) {
    if (n == b) {
      QORRti::DtInfo << "DtRouteMap::addForwarderConnection Ignoring duplicate connection from " << a.c_str() << " to "
                     << b.c_str() << '\n';
      return false;
    }
  }
  la.myNames.push_back(b);
  la.myAddresses.push_back(ib->second);
  ConnectionList& lb = myLinkConnections[ib->second];
  lb.myNames.push_back(a);
  lb.myAddresses.push_back(ia->second);
  return true;
}

// Records that traffic from s arriving at l goes on to d. A source may have several destinations
// through the same link, but the same three names are accepted once only.
bool DtRouteMap::addForwarderRoute(std::string const& l, std::string const& s, std::string const& d) {
  auto il = myForwarders.find(l), is = myForwarders.find(s), id = myForwarders.find(d);
  if (il == myForwarders.end())
    QORRti::DtWarn << "DtRouteMap:: Attempted to create route from: " << s.c_str()
                   << " through unregistered forwarder link " << l.c_str() << " to " << d.c_str() << '\n';
  if (is == myForwarders.end())
    QORRti::DtWarn << "DtRouteMap:: Attempted to create route from unregistered forwarder: " << s.c_str() << " through "
                   << l.c_str() << " to " << d.c_str() << '\n';
  if (id == myForwarders.end())
    QORRti::DtWarn << "DtRouteMap:: Attempted to create route to unregistered forwarder: " << d.c_str() << " through "
                   << l.c_str() << " from " << s.c_str() << '\n';
  if (il == myForwarders.end() || is == myForwarders.end() || id == myForwarders.end()) return false;
  auto& routes = myRouteTable[il->second];
  auto range = routes.equal_range(is->second);
  for (auto it = range.first; it != range.second; ++it) {
    if (it->second == id->second) {
      QORRti::DtWarn << "DtRouteMap:: Attempted to create multiple routes from " << s.c_str() << " through "
                     << l.c_str() << " to " << d.c_str() << '\n';
      return false;
    }
  }
  routes.emplace(is->second, id->second);
  return true;
}

// Null means that the name is taken, and the existing group is left alone. myGroups owns the
// groups; the plain pointers in myGroupsByName, myGroupByMember and myLocalGroup refer to these
// objects, so a group has to live as long as the map.
DtHubrelayGroup* DtRouteMap::addForwarderGroup(std::string const& name) {
  if (myGroupsByName.count(name)) return nullptr;
  myGroups.emplace_back(DtHubrelayGroup::create(QORRti::DtString(name.c_str()), forwarderPort()));
  myGroupsByName[name] = myGroups.back().get();
  return myGroups.back().get();
}

// Puts a registered forwarder into an existing group. Both lookups happen at once, so the file has
// to name the group and the forwarder before this statement.
bool DtRouteMap::addForwarderToGroup(std::string const& group, std::string const& forwarder, std::string const& text,
                                     int portal) {
  auto g = myGroupsByName.find(group);
  if (g == myGroupsByName.end()) {
    QORRti::DtWarn << "DtRouteMap::addForwarderToGroup(): Unrecognized Forwarder Group " << group.c_str()
                   << "\nYou must add the group in the routes file prior to adding forwarders to it." << '\n';
    return false;
  }
  auto f = myForwarders.find(forwarder);
  if (f == myForwarders.end()) {
    QORRti::DtWarn << "DtRouteMap::addForwarderToGroup(): Unrecognized Forwarder " << forwarder.c_str()
                   << "\nYou must add the forwarder (by name) in the routes file before adding it to a Forwarder "
                      "Group."
                   << '\n';
    return false;
  }
  // The local group is recognized by address and port, because the node's name is not determined
  // until the file has been read.
  if (myInterfaceAddrs.count(f->second.first) && f->second.second == static_cast<int>(myForwarderPort))
    myLocalGroup = g->second;
  bool result =
      g->second->addForwarderToGroup(QORRti::DtString(forwarder.c_str()), f->second.first, QORRti::DtString(""),
                                     f->second.second, QORRti::DtString(text.c_str()), portal != 0);
  // Keyed by the registered pair. A forwarder put into a second group counts here as belonging to
  // the last one, and its entry also keeps setupDefaultRoutes from giving it a group of its own.
  myGroupByMember[f->second] = g->second;
  return result;
}

bool DtRouteMap::enableDistributedUdpForwarding(std::string const& name) {
  // The name is not checked against the forwarders, so the statement may stand before the one that
  // registers it.
  myMulticastForwardingNames.push_back(name);
  return true;
}

bool DtRouteMap::enableCompression(std::string const& name, int level) {
  // The first level given for a name stays; a second one is ignored and returns false. Bundle
  // sizes below follow the same rule.
  return myCompressionLevels.emplace(name, level).second;
}

bool DtRouteMap::enableBundling(std::string const& name, int size) { return myBundleSizes.emplace(name, size).second; }

// Settings are stored by name, so the pair is translated first, and any of the local node's
// addresses finds the same value. 0 stands for no setting, here and in bundleSize.
int DtRouteMap::compressionLevel(DtAddrPort const& pair) const {
  auto it = myCompressionLevels.find(nodeNameByAddress(pair));
  return it == myCompressionLevels.end() ? 0 : it->second;
}

int DtRouteMap::bundleSize(DtAddrPort const& pair) const {
  auto it = myBundleSizes.find(nodeNameByAddress(pair));
  return it == myBundleSizes.end() ? 0 : it->second;
}

// Writes the whole map to the information stream. Text is gathered in o, and what has to appear in
// between is written directly, so the order of the flushes shapes the output.
void DtRouteMap::print() const {
  std::ostringstream o;
  char const* rule = "\n_____________________________________________\n";
  o << "Forwarding Port: " << myForwarderPort << '\n';
  o << "Forwarder Routing Table:\n" << rule << "Forwarder List: \n";
  o << std::setw(15) << "Forwarder Name" << std::setw(15) << "Forwarder IP" << '\n';
  for (auto const& [pair, name] : myAddresses)
    o << std::setw(15) << name << std::setw(15) << pair.first.toDtString().stdString() << ":" << pair.second << '\n';
  o << rule << '\n' << "My Forwarder" << '\n';
  // The text so far has to go out before the records print themselves, or they would appear ahead
  // of their headings. The buffer is then emptied, so that it is not written a second time at the
  // end.
  QORRti::DtInfo << o.str().c_str();
  QORRti::DtInfo.flush();
  o.str("");
  // The records print themselves.
  DtForwarderNodeInfo self;
  self.name = QORRti::DtString(myLocalNodeName.c_str());
  self.hostName = DtGetLocalHostName();
  auto mine = myForwarders.find(myLocalNodeName);
  if (mine != myForwarders.end()) self.destination = mine->second;
  self.nodeId = static_cast<unsigned long>(myLocalNodeId);
  self.print();
  QORRti::DtInfo << '\n' << "All other Known Forwarders" << '\n';
  QORRti::DtInfo.flush();
  std::set<DtForwarderNodeInfo> known;
  knownForwarderNodes(known);
  for (auto const& node : known) node.print();
  o << rule << "Forwarder Connections:\n  [ legend: endpointA <-> endpointB ]" << '\n';
  if (myLinkConnections.empty()) o << "No manually configured interconnections" << '\n';
  for (auto const& [pair, list] : myLinkConnections) {
    std::string from = nodeNameByAddress(pair);
    for (auto const& n : list.myNames) o << (from.empty() ? "unknown Name" : from) << " <-> " << n << '\n';
  }
  if (!myRouteTable.empty()) {
    o << rule << "Forwarder Routes: \n  [ legend: startpoint -> link -> endpoint ]" << '\n';
    for (auto const& [link, routes] : myRouteTable) {
      std::string l = nodeNameByAddress(link);
      for (auto const& [s, d] : routes) {
        std::string sn = nodeNameByAddress(s), dn = nodeNameByAddress(d);
        o << (sn.empty() ? "Unknown endpoint" : sn) << " -> " << (l.empty() ? "Unknown link" : l) << " -> "
          << (dn.empty() ? "Unknown endpoint" : dn) << '\n';
      }
    }
  }
  DtAddrPort const self_ = localNodeAddress();
  // Whether n stands among the names connected to the given address in one of the tables.
  auto inList = [](std::map<DtAddrPort, ConnectionList> const& table, DtAddrPort const& at, QORRti::DtString const& n) {
    std::vector<std::string> const& names = [&]() -> std::vector<std::string> const& {
      // Static, because the inner function returns a reference that must outlast it; its return
      // type is spelled out, as the deduced one would be a copy.
      static std::vector<std::string> const none;
      auto it = table.find(at);
      return it == table.end() ? none : it->second.myNames;
    }();
    return std::find(names.begin(), names.end(), n.stdString()) != names.end();
  };
  // The links within the group are drawn from the member list, leaving out this node itself.
  if (myLocalGroup != nullptr && !myLocalGroupConnections.empty()) {
    o << rule << "Local Forwarder Group Connections: \n" << myLocalGroup->groupName().stdString() << '\n';
    for (auto const& [member, info] : myLocalGroup->members())
      if (member.stdString() != myLocalNodeName) o << myLocalNodeName << " <-> " << member.stdString() << '\n';
  }
  char const* const twoLegends =
      "  [ legend: '<->' indicates bidirectional connection to foreign portal\n"
      "            '<-' indicates inbound messages only from foreign forwarders ]";
  char const* const method = myGroupInterconnectMethod == 1   ? "Single-portal interconnects (automatic)"
                             : myGroupInterconnectMethod == 2 ? "load balanced interconnects (automatic)"
                                                              : "manual interconnects";
  std::string const localGroupName = myLocalGroup ? myLocalGroup->groupName().stdString() : std::string();
  // With inbound connections present, both kinds of links are listed member by member. The other
  // branch has portal connections only and shows one line for each group.
  if (!myForeignForwarderConnections.empty()) {
    o << rule << "Foreign Forwarder Group Connections: " << '\n' << method << '\n' << twoLegends << '\n';
    for (auto const& g : myGroups) {
      if (g->groupName().stdString() == localGroupName) continue;
      o << g->groupName().stdString() << '\n';
      for (auto const& [member, info] : g->members()) {
        // The portal table is asked first because a foreign portal may stand in both tables and
        // should appear as two-way. In the example of portals a and c, node a prints c with a
        // two-way arrow and d as inbound.
        if (inList(myForeignPortalConnections, self_, member))
          o << myLocalNodeName << " <-> " << member.stdString() << '\n';
        else if (inList(myForeignForwarderConnections, self_, member))
          o << myLocalNodeName << " <-  " << member.stdString() << '\n';
      }
    }
  } else if (!myForeignPortalConnections.empty()) {
    o << rule << "Foreign Forwarder Group Connections: " << '\n'
      << method << '\n'
      << (myGroupInterconnectMethod == 1 ? "  [ legend: '->' indicates outbound messages only to foreign portal ]"
                                         : twoLegends)
      << '\n';
    // The arrow depends on whether this node is a portal of its own group: two-way if so, outbound
    // only if not.
    bool const localPortal =
        myLocalGroup != nullptr && myLocalGroup->forwarderIsAPortal(QORRti::DtString(myLocalNodeName.c_str()));
    for (auto const& g : myGroups) {
      if (g->groupName().stdString() == localGroupName) continue;
      o << g->groupName().stdString() << '\n';
      bool found = false;
      for (auto const& [member, info] : g->members()) {
        if (!inList(myForeignPortalConnections, self_, member)) continue;
        o << myLocalNodeName << (localPortal ? " <-> " : "  -> ") << member.stdString() << '\n';
        found = true;
        // One connected portal is enough for the line of this group.
        break;
      }
      // Goes straight to the warning stream, so it comes before the table, which is still held in
      // o.
      if (!found) QORRti::DtWarn << "Failed to find a portal connection to this group!" << '\n';
    }
  }
  o << rule;
  QORRti::DtInfo << o.str().c_str() << '\n';
}
