#include "stewarddPeer.h"

#include <QOR/assistant/assistantDeleteFederateMsg.h>
#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/assistantQueryMsg.h>
#include <QOR/assistant/assistantRemovalMsg.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>

#include "stewardHost.h"

char const* const theStewarddPeerUsage =
    "      --peerPort <port>        also link to the assistants of other hosts on this port\n"
    "      --peerId <id>            this assistant's id among them (1-65535); default 1\n"
    "      --peerGroup <address>    the IPv4 multicast group of the assistants; default 239.192.35.1\n"
    "      --peerGroup6 <address>   the IPv6 multicast group; default ff15::2301\n"
    "      --noMulticast            reach other assistants only over explicit links\n"
    "      --acceptRemoteCommands   carry out commands from other hosts' assistants\n";

bool stewarddNumber(char const* text, long low, long high, long& value) {
  if (text == nullptr || *text == '\0') return false;
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (errno != 0 || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

namespace {

// A group given as text must be a multicast address of its family; it is never looked up as a name.
bool group(char const* text, bool ipv6, std::string& out) {
  if (text == nullptr) return false;
  if (ipv6 ? !QORRti::DtInetUtils::isIpv6AddrString(text) : !QORRti::DtInetUtils::isIpv4AddrString(text)) return false;
  if (!QORRti::DtInetUtils::isMulticastAddrString(text)) return false;
  out = text;
  return true;
}

QORRti::DtNetU128 freshUuid() {
  std::random_device random;
  QORRti::DtU128 value;
  value.myHigh = (static_cast<std::uint64_t>(random()) << 32) | random();
  value.myLow = (static_cast<std::uint64_t>(random()) << 32) | random();
  return QORRti::DtNetU128(value);
}

}  // namespace

int stewarddPeerArgument(int argc, char** argv, int& i, StewarddPeerOptions& options, std::string& why) {
  std::string arg = argv[i];
  char const* value = i + 1 < argc ? argv[i + 1] : nullptr;
  bool ok = true;
  if (arg == "--peerPort") {
    ok = stewarddNumber(value, 1, 65535, options.port);
  } else if (arg == "--peerId") {
    ok = stewarddNumber(value, 1, 65535, options.id);
  } else if (arg == "--peerGroup") {
    ok = group(value, false, options.group);
  } else if (arg == "--peerGroup6") {
    ok = group(value, true, options.group6);
  } else if (arg == "--noMulticast") {
    options.disableMulticast = true;
    return 1;
  } else if (arg == "--acceptRemoteCommands") {
    options.acceptRemoteCommands = true;
    return 1;
  } else {
    return 0;
  }
  if (!ok) {
    why = arg + " needs " +
          (arg == "--peerPort" ? "a port number (1-65535)"
           : arg == "--peerId" ? "an id (1-65535)"
                               : "a multicast address of its family");
    return -1;
  }
  ++i;
  return 1;
}

StewarddPeer::StewarddPeer(StewarddPeerOptions const& options, DtStewardServer& server, DtStewardHost& host)
    : myOptions(options),
      myServer(server),
      myHost(host),
      myPeer(static_cast<int>(options.id), static_cast<int>(options.port),
             QORRti::DtInetAddr(options.group.c_str(), nullptr), QORRti::DtInetAddr(options.group6.c_str(), nullptr), 1,
             options.disableMulticast, freshUuid()) {
  myPeer.setUuid(myPeer.uuid());
  // The records of this host's dorazads that this assistant announces are its own.
  DtAssistantInfo::setThisAssistantId(static_cast<int>(options.id));
  myPeer.setAcceptRemoteCommands(options.acceptRemoteCommands);
  myServer.setAcceptRemoteCommands(options.acceptRemoteCommands);
  myPeer.addMsgCallback(DtAssistantQueryMsgKind, &StewarddPeer::onQuery, this);
  myPeer.addMsgCallback(DtAssistantInfoMsgKind, &StewarddPeer::onInfo, this);
  myPeer.addMsgCallback(DtAssistantRemovalMsgKind, &StewarddPeer::onRemoval, this);
  myPeer.addMsgCallback(DtAssistantDeleteFederateMsgKind, &StewarddPeer::onDeleteFederate, this);
  myPeer.addInterfaceFoundCallback(&StewarddPeer::onInterfaceFound, this);
  myHost.commands().setRemoteResign(
      [this](QORRti::DtString const& tcpAddress, int tcpPort, unsigned long federation, unsigned long federate) {
        return resignAt(tcpAddress, tcpPort, federation, federate);
      });
  myPeer.sendQueryMsg();
  announce();
}

StewarddPeer::~StewarddPeer() { myHost.commands().setRemoteResign(nullptr); }

void StewarddPeer::tick() {
  myPeer.tick(1.0);
  double const now = myClock.absRealTime();
  for (auto it = myRemotes.begin(); it != myRemotes.end();) {
    if (it->second.forgetAt > now) {
      ++it;
      continue;
    }
    QORRti::DtInfo << "The assistant on " << it->second.info.hostName().c_str() << " ("
                   << it->second.info.address().toDtString(false).c_str() << ") has not been heard from; forgotten\n";
    it = myRemotes.erase(it);
  }
  if (now >= myNextAnnouncement || localDorazads() != myAnnounced) announce();
}

void StewarddPeer::leave() { myPeer.sendRemovalMsg(); }

std::vector<StewarddPeer::Listed> StewarddPeer::localDorazads() const {
  std::vector<Listed> listed;
  for (auto const& [id, c] : myHost.commands().components()) {
    if (c.type == DtStewardCommandResponder::Dorazad && c.hasConnection)
      listed.push_back({c.tcpAddress, c.tcpPort, id});
  }
  return listed;
}

void StewarddPeer::announce() {
  myAnnounced = localDorazads();
  myNextAnnouncement = myClock.absRealTime() + theMemoryPeriod / 2.0;
  DtRtiConnectionAndConfiguration store;
  auto const& components = myHost.commands().components();
  for (Listed const& listed : myAnnounced) {
    int const id = listed.compId;
    DtStewardCommandResponder::Component const& c = components.at(id);
    try {
      QORRti::DtInetAddr const tcp(c.tcpAddress.c_str(), nullptr);
      QORRti::DtInetAddr const tcpInterface(c.tcpInterface.c_str(), nullptr);
      DtRtiConnectionInfo info(DtHostNameAddress(c.hostName, tcp, true), QORRti::DtInetAddr(), c.tcpPort,
                               QORRti::DtInetAddr(c.udpAddress.c_str(), nullptr), c.udpPort,
                               QORRti::DtInetAddr(c.udpInterface.c_str(), nullptr), true, c.forwarderPort);
      info.setLocalTcpInterfaceAddr(tcpInterface);
      // This assistant, on the address the dorazad serves (its interface when it serves every address).
      QORRti::DtInetAddr const own = tcp.isAnyAddr() ? tcpInterface : tcp;
      DtRtiAssociatedConnectionData data;
      data.setDorazadCompId(id);
      data.setDorazadsAssistant(DtAssistantInfo(myPeer.uuid(), static_cast<int>(myOptions.id),
                                                DtHostNameAddress(DtGetLocalHostName(), own, true), own,
                                                DtRtiConnectionInfo::localIpAddresses(), own, false));
      data.setOwnerHost(DtGetLocalHostName());
      DtRtiConnectionConfigurationInfo const configuration(c.fullCompliance);
      store.addConnection({info, data});
      store.addConfiguration({configuration, DtRtiAssociatedConfigurationData()});
      store.setConnectionConfigMapping(info, configuration);
    } catch (QORRti::DtException const& e) {
      QORRti::DtWarn << "The dorazad " << id << " is not announced: " << e.what() << "\n";
    }
  }
  myPeer.sendInfoMsg(store, theMemoryPeriod, myOptions.acceptRemoteCommands, false);
}

StewarddPeer::Remote* StewarddPeer::sender(DtAssistantMsg const& msg) {
  auto found = myRemotes.find(DtAssistantInfoOfSender(msg, myPeer));
  // Known by its uuid, and sending from an address it announced itself from.
  if (found == myRemotes.end() || found->second.bySource.count(msg.sourceAddr()) == 0) return nullptr;
  return &found->second;
}

bool StewarddPeer::resignAt(QORRti::DtString const& tcpAddress, int tcpPort, unsigned long federation,
                            unsigned long federate) {
  // A connection on a loopback or the any-address reaches this host only, whatever another host announces.
  if (DtStewardCommandResponder::reachesItsOwnHost(tcpAddress)) return false;
  QORRti::DtInetAddr address;
  try {
    address = QORRti::DtInetAddr(tcpAddress.c_str(), nullptr);
  } catch (QORRti::DtException const&) {
    return false;
  }
  for (auto const& [key, remote] : myRemotes) {
    // A dorazad that listens on every address serves that host's addresses only.
    bool const onThatHost = remote.info.networkInterfaces().count(address) != 0 || remote.info.address() == address;
    for (auto const& [from, announced] : remote.bySource) {
      for (Listed const& l : announced.dorazads) {
        if (!DtStewardCommandResponder::servesConnection(l.tcpAddress, l.tcpPort, tcpAddress, tcpPort, onThatHost))
          continue;
        // Sent to the assistant as reached where it announced the dorazad.
        DtAssistantInfo const& to = announced.sender;
        QORRti::DtInfo << "Asking the assistant on " << to.hostName().c_str() << " ("
                       << to.address().toDtString(false).c_str() << ") to resign federate " << federate
                       << " of federation " << federation << " at its dorazad " << l.compId << "\n";
        myPeer.sendFederateResignMsg(to, l.compId, static_cast<int>(federation), static_cast<int>(federate));
        return true;
      }
    }
  }
  return false;
}

std::string StewarddPeer::refusal(DtAssistantMsg const& msg) {
  auto const& resign = static_cast<DtAssistantDeleteFederateMsg const&>(msg);
  if (!msg.isAssistantToAssistantMessage()) return "it names no component";
  if (!sender(msg)) return "it comes from no assistant this one is connected to";
  int const id = msg.compId();
  auto const& components = myHost.commands().components();
  auto found = components.find(id);
  if (found == components.end() || found->second.type != DtStewardCommandResponder::Dorazad)
    return "component " + std::to_string(id) + " is no dorazad of this host";
  for (auto const& [name, federation] : myHost.records().federations()) {
    if (static_cast<unsigned long>(federation.federationHandle()) != resign.federationHandle() ||
        myHost.records().federationReporter(name) != id)
      continue;
    if (federation.federateInfo(static_cast<int>(resign.federateHandle())) != nullptr) return std::string();
    return "federation " + std::to_string(resign.federationHandle()) + " of that dorazad has no federate " +
           std::to_string(resign.federateHandle());
  }
  return "that dorazad runs no federation " + std::to_string(resign.federationHandle());
}

void StewarddPeer::onDeleteFederate(DtAssistantMsg const& msg, void* self) {
  auto* me = static_cast<StewarddPeer*>(self);
  auto const& resign = static_cast<DtAssistantDeleteFederateMsg const&>(msg);
  std::string const why = me->refusal(msg);
  if (!why.empty()) {
    QORRti::DtWarn << "Refused to resign federate " << resign.federateHandle() << " of federation "
                   << resign.federationHandle() << " at component " << msg.compId() << " for the assistant on "
                   << msg.sourceHost().c_str() << " (" << msg.sourceAddr().toDtString(false).c_str() << "): " << why
                   << "\n";
    return;
  }
  QORRti::DtInfo << "Resigning federate " << resign.federateHandle() << " of federation " << resign.federationHandle()
                 << " at dorazad " << msg.compId() << " for the assistant on " << msg.sourceHost().c_str() << "\n";
  // The server's relay writes the message on the dorazad's link; it takes a message of its own.
  std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
  if (copy) me->myServer.forwardMsg(*copy);
}

void StewarddPeer::onQuery(DtAssistantMsg const& msg, void* self) {
  auto* host = static_cast<StewarddPeer*>(self);
  QORRti::DtInfo << "Assistant query from " << msg.sourceHost().c_str() << " ("
                 << host->myPeer.currentReceivedEndpoint().address().toDtString(false).c_str() << ")\n";
  host->announce();
}

void StewarddPeer::onInfo(DtAssistantMsg const& msg, void* self) {
  auto* host = static_cast<StewarddPeer*>(self);
  auto const& info = static_cast<DtAssistantInfoMsg const&>(msg);
  QORRti::DtInfo << "Assistant info from " << msg.sourceHost().c_str() << " ("
                 << host->myPeer.currentReceivedEndpoint().address().toDtString(false).c_str() << ")\n";
  std::set<QORRti::DtInetAddr> interfaces;
  info.getInterfaces(interfaces);
  DtAssistantInfo const who = DtAssistantInfoOfSender(msg, host->myPeer, interfaces);
  if (!who.isValid()) return;
  DtRtiConnectionAndConfiguration entries;
  info.getDorazadsAndForwarders(entries, QORRti::DtInetAddr(), true);
  std::vector<Listed> listed;
  // A received entry's dorazad id is -1 unless its dorazad runs under the sender.
  for (auto const& [connection, data] : entries.connections()) {
    if (data.dorazadCompId() >= 0)
      listed.push_back({connection.tcpAddress().toDtString(false), connection.tcpPort(), data.dorazadCompId()});
  }
  if (info.isRemoval()) {
    // The dorazads listed are no longer that assistant's.
    auto known = host->myRemotes.find(who);
    if (known == host->myRemotes.end()) return;
    for (auto& [from, announced] : known->second.bySource) {
      std::vector<Listed>& held = announced.dorazads;
      for (Listed const& gone : listed) held.erase(std::remove(held.begin(), held.end(), gone), held.end());
    }
    return;
  }
  Remote& remote = host->myRemotes[who];
  Announcement& announced = remote.bySource[msg.sourceAddr()];
  announced.sender = who;
  std::vector<Listed>& held = announced.dorazads;
  remote.info = who;
  unsigned int const period = info.assistantInfoMemoryPeriod();
  remote.forgetAt = host->myClock.absRealTime() + (period > 0 ? period : theMemoryPeriod);
  std::sort(listed.begin(), listed.end());
  for (Listed const& l : listed) {
    if (std::find(held.begin(), held.end(), l) != held.end()) continue;
    QORRti::DtInfo << "Dorazad " << l.compId << " of the assistant on " << who.hostName().c_str() << " ("
                   << who.address().toDtString(false).c_str() << ") serves " << l.tcpAddress.c_str() << ":" << l.tcpPort
                   << "\n";
  }
  held = listed;
}

void StewarddPeer::onRemoval(DtAssistantMsg const& msg, void* self) {
  auto* host = static_cast<StewarddPeer*>(self);
  auto found = host->myRemotes.find(DtAssistantInfoOfSender(msg, host->myPeer));
  if (found == host->myRemotes.end()) return;
  QORRti::DtInfo << "The assistant on " << msg.sourceHost().c_str() << " has gone\n";
  host->myRemotes.erase(found);
}

void StewarddPeer::onInterfaceFound(void* self) {
  auto* host = static_cast<StewarddPeer*>(self);
  host->myPeer.sendQueryMsg();
  host->announce();
}
