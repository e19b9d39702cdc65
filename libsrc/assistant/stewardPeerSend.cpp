// The peer's routing primitives and the messages it builds for other assistants.

#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantFomReportParts.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/udpMsgSocket.h>

#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

// The wildcard passed as destination when a message is meant for no particular assistant. sendMsg
// tests the destination with isAnyAddr(), and this value is what selects its multicast branch. It
// is IPv4 even when the socket is IPv6; the address written into the message is chosen by the
// socket's family there.
QORRti::DtInetAddr anyV4() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// Guards the trace calls in sendMsg, so that the clock text and the printed message are produced
// only at notify levels above 3 and an ordinary send does not pay for them.
bool tracing() { return QORRti::DtNotifyLevel > 3; }

// The announcements' name lists are ";"-separated: a text holding a ";" would shift every later entry's text, and
// refusing it would keep the whole announcement (every other connection of this host) from the other assistants.
// Such a text alone goes out empty, which the receivers read as not set; each is warned about once.
QORRti::DtString listable(QORRti::DtString const& text, char const* what) {
  // The usual case leaves before the lock is taken, so clean texts cost one scan and no
  // contention.
  if (!std::strchr(text.c_str(), ';')) return text;
  // Both statics are shared by every call in the process, whichever text is being checked. The
  // lock is held through the warning as well as the insertion, so two threads announcing the same
  // text cannot both find it new.
  static std::mutex guard;
  static std::set<std::string> warned;
  std::lock_guard<std::mutex> lock(guard);
  // The key joins the kind of text with the text itself, and insert().second is true only for a
  // key not seen before. A host name "a;b" gives the key "host name:a;b" and warns once; the same
  // "a;b" as an owner host gives another key and warns once more. The text is blanked on every
  // call, warned about or not.
  if (warned.insert(std::string(what) + ":" + text.c_str()).second) {
    QORRti::DtWarn << "The " << what << " \"" << text.c_str()
                   << "\" holds a ';', which the assistant announcements cannot carry: it is announced without it.\n";
  }
  return QORRti::DtString("");
}

// The connection as it can be announced: each text the lists cannot carry left out.
DtRtiConnectionPair announceable(DtRtiConnectionPair connection) {
  // The parameter is a copy, so the caller's store keeps its full texts. The returned pair can
  // differ from the stored one in its host name, and for that reason the callers use the returned
  // first element, not the stored connection, when they map a configuration to it.
  connection.first.setHostName(listable(connection.first.hostName(), "host name"), true);
  connection.second.setName(listable(connection.second.name(false), "connection name"));
  connection.second.setOwnerHost(listable(connection.second.ownerHost(), "owner host"));
  return connection;
}

// Narrows a message fresh from make() to its concrete class and takes ownership of it. Null input
// gives an empty pointer, since dynamic_cast of null is null; a message of another class also
// gives an empty pointer and is destroyed here. Callers therefore need a single null test for "no
// factory", "kind not made" and "wrong class".
template <class Msg>
std::unique_ptr<Msg> madeAs(DtAssistantMsg* made) {
  std::unique_ptr<DtAssistantMsg> owned(made);
  Msg* msg = dynamic_cast<Msg*>(owned.get());
  // Ownership is given up only once the cast has succeeded. Without this release two unique_ptrs
  // would delete the same message; releasing before the cast was checked would leak a message of
  // the wrong class.
  if (msg) owned.release();
  return std::unique_ptr<Msg>(msg);
}

// A FOM report too large for one message goes to the assistant as parts; true when it went so, or when it could
// not go at all (with a warning naming what).
template <class Build, class Send>
bool sentAsParts(char const* what, int componentId, Build build, Send send) {
  // Three outcomes. If build throws, the warning is printed and true is returned, so the caller
  // does not try the single message either. If build returns no parts, false tells the caller to
  // build the ordinary single message. Otherwise the parts are sent in list order and true is
  // returned. Only build runs inside the try: an exception from send passes on to the caller.
  DtAssistantFomReportParts::Parts parts;
  try {
    parts = build();
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << what << " not sent: " << e.what() << "\n";
    return true;
  }
  for (auto const& part : parts) {
    // The builders are given the handles and names but no component id, so it has to be put on
    // each part here, before the part is sent.
    part->setCompId(componentId);
    send(*part);
  }
  // With three parts this is true after three sends; with none the loop did nothing and false
  // hands the work back to the caller.
  return !parts.empty();
}

}  // namespace

// Null when there is no factory. The raw pointer belongs to the caller, and the callers here put
// it straight into a unique_ptr or into madeAs.
DtAssistantMsg* DtStewardPeer::make(DtAssistantMsgKind kind) const {
  return myMsgFactory ? myMsgFactory->create(kind, nullptr) : nullptr;
}

// The format has to take exactly four arguments in this order: an unsigned number, then three
// strings for place, message kind and time. The number is the total before the present message is
// counted, because sendMsg advances the counters after tracing.
void DtStewardPeer::traceSent(char const* format, QORRti::DtString const& where, DtAssistantMsg const& msg) const {
  QORRti::DtInfo << "<-------------------------------------------------\n";
  QORRti::DtInfo(format, mySent.myTotalCount, where.c_str(), DtAssistantMsg::kindToString(msg.msgKind()),
                 timeString(myClock).c_str());
  msg.print();
}

// The same layout as traceSent, but with both ends of the route named and the format fixed. It
// reads the total counter and does not advance it.
void DtStewardPeer::traceSentTo(QORRti::DtString const& from, QORRti::DtString const& to,
                                DtAssistantMsg const& msg) const {
  QORRti::DtInfo << "<-------------------------------------------------\n";
  QORRti::DtInfo("Peer Sent #%u [%s->%s] %s at time %s\n", mySent.myTotalCount, from.c_str(), to.c_str(),
                 DtAssistantMsg::kindToString(msg.msgKind()), timeString(myClock).c_str());
  msg.print();
}

// Writes the fields that identify this peer and this particular transmission. sendMsg calls it for
// each socket, so one message object sent on three sockets carries a different source address and
// its own sequence number each time, for example 7, 8 and 9.
void DtStewardPeer::stamp(DtAssistantMsg& msg, QORRti::DtInetAddr const& source) {
  msg.setSourceAddr(source);
  msg.setSourceId(myId);
  // The message field takes 32 bits, so only the low half of a larger counter travels: 0x100000005
  // goes out as 5. Receivers see the number wrap round to 0 after 0xFFFFFFFF.
  msg.setSequence(static_cast<unsigned int>(mySequence & 0xFFFFFFFFu));
  // The number is used up here, before sendMsg decides on a route. A message that is then held
  // back, for its size or because multicast is disabled, still leaves a gap in the sequence.
  ++mySequence;
  msg.setSourceUuid(myUuid);
}

// Every send method in this group ends here, once per socket. A wildcard destination is multicast
// and, if forward is set, also handed to the foreign links. A particular address gets a direct
// datagram when the message is not flagged foreign, or when it is an assistant-to-assistant
// connection message. Other messages go through the foreign connection. The message itself is
// changed on the way, so a caller that must keep the original passes a clone.
void DtStewardPeer::sendMsg(UdpSockets::iterator socket, DtAssistantMsg& msg, QORRti::DtInetAddr const& destination,
                            int port, bool forward) {
  // The end() test has to come before isOpen(), since an end iterator must not be dereferenced.
  // Nothing is logged or counted in these cases.
  if (myIgnoreAll || socket == myUdpSockets.end() || !socket->second->isOpen()) return;
  try {
    // A host name already in the message is left alone; only an empty one is filled with this
    // host's. Setting it may throw, as may the stamping, and then the message is dropped for this
    // socket with a warning while sendMsgToAll goes on with the next one.
    if (msg.sourceHost().isEmpty()) msg.setSourceHost(myHostName);
    stamp(msg, socket->first);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << DtAssistantMsg::kindToString(msg.msgKind()) << " not sent: " << e.what() << "\n";
    return;
  }
  // A datagram over the limit every peer reads with is dropped by the receivers: it goes only over the TCP links,
  // which carry it.
  bool const fitsUdp = DtAssistantMsgFitsLink(msg, theMaxUdpMsgSize, "DtStewardPeer");
  if (destination.isAnyAddr()) {
    // A disabled multicast or an oversized message skips the datagram only. The forwarding step
    // below is outside this block and still runs.
    if (!myDisableMulticast && fitsUdp) {
      // A multicast goes out unflagged whatever the caller had set. The flag also has to be
      // written on each pass, because the same message object comes round again for the next
      // socket.
      msg.setIsForeign(false);
      // The destination stored in the message follows the family of the sending socket, while
      // sendMessage below is handed the IPv4 wildcard in both cases.
      msg.setDestAddr(QORRti::DtInetAddr::inaddrAny(socket->first.isIPv6() ? QORRti::DtInetUtils::DtInetAddrIPv6
                                                                           : QORRti::DtInetUtils::DtInetAddrIPv4));
      // Tracing comes after the last header change, so the printed message shows the source,
      // sequence and destination that are about to be sent.
      if (tracing()) traceSent("Peer Sent #%u [%s] %s at time %s\n", socket->first.toDtString(false), msg);
      socket->second->sendMessage(reinterpret_cast<char*>(msg.netRep()), static_cast<unsigned long>(msg.length()),
                                  false, anyV4(), port);
      if (tracing()) QORRti::DtInfo << "------------------------------------------------->\n";
    }
    // With forward false the message stays on the local network. With it true the foreign links
    // get the message whether or not a multicast was sent, which is how an oversized message still
    // reaches the assistants behind them.
    if (forward) sendToForeignConnection(socket, msg, anyV4(), port);
  } else if (!msg.isForeign() || msg.msgKind() == DtAssistantToAssistantConnectionMsgKind) {
    // This branch sends nothing but a datagram, so a message that does not fit ends here without
    // being sent or counted.
    if (!fitsUdp) return;
    // A flag that is already set survives; otherwise it is set when the destination is one of the
    // known foreign UDP connections. An unflagged message to an address outside that set stays
    // unflagged.
    msg.setIsForeign(msg.isForeign() || myForeignUdpConnections.count(destination) != 0);
    msg.setDestAddr(destination);
    if (tracing()) traceSent("Peer Sent #%u [%s] %s at time %s\n", socket->first.toDtString(false), msg);
    // The bytes and the length are asked for after the setters above, so that the datagram
    // includes the flag and destination just written.
    socket->second->sendMessage(reinterpret_cast<char*>(msg.netRep()), static_cast<unsigned long>(msg.length()), false,
                                destination, port);
    if (tracing()) QORRti::DtInfo << "------------------------------------------------->\n";
  } else {
    // Reached by a foreign-flagged message with a particular destination. Neither the forward
    // argument nor the datagram limit is consulted for this route.
    sendToForeignConnection(socket, msg, destination, port);
  }
  // Messages over the datagram limit are left out of the counters. The others count once per
  // socket, so a sendMsgToAll over three open sockets adds 3 to both the period count and the
  // total.
  if (!fitsUdp) return;
  ++mySent.myPeriodCount;
  ++mySent.myTotalCount;
}

// Reuses one message object for all sockets. Its source address and sequence are renewed on each
// pass, but other fields that sendMsg changes, such as the foreign flag, carry over into the next
// pass unless they are written again.
void DtStewardPeer::sendMsgToAll(DtAssistantMsg& msg, QORRti::DtInetAddr const& destination, int port, bool forward) {
  for (auto it = myUdpSockets.begin(); it != myUdpSockets.end(); ++it) sendMsg(it, msg, destination, port, forward);
}

// Prefers the one socket bound to the given interface and falls back to all sockets when the
// interface is the wildcard or has no socket. An interface that has since disappeared thus widens
// the send instead of losing the message. Forwarding is on in both cases.
void DtStewardPeer::sendMsgOnInterface(QORRti::DtInetAddr const& localInterface, DtAssistantMsg& msg,
                                       QORRti::DtInetAddr const& destination, int port) {
  // The wildcard is turned into end() directly, without a lookup, so it cannot match a socket by
  // accident and takes the fallback below.
  auto socket = localInterface.isAnyAddr() ? myUdpSockets.end() : myUdpSockets.find(localInterface);
  if (socket != myUdpSockets.end())
    sendMsg(socket, msg, destination, port, true);
  else
    sendMsgToAll(msg, destination, port, true);
}

// Chooses between telling everyone and addressing one assistant. An assistant whose host is the
// wildcard, or which runs on this host, is reached by multicast on all sockets, and the address
// and id of the assistant are then not filled in here. Other assistants get a message carrying
// their address and id, sent on the interface through which they are known.
void DtStewardPeer::sendMsgToAssistant(DtAssistantInfo const& assistant, DtAssistantMsg& msg) {
  DtHostNameAddress const& host = assistant.host();
  if (host.isAnyAddress() || host == myHostNameAddress) {
    sendMsgToAll(msg, anyV4(), 0, true);
    return;
  }
  // The message carries the assistant's own address while the send below uses its public address.
  // The two can differ, so they must not be merged.
  msg.setDestAddr(assistant.address());
  // An id the message refuses stops the send: without it the receivers could not tell for whom the
  // message is meant.
  try {
    msg.setDestId(assistant.id());
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << DtAssistantMsg::kindToString(msg.msgKind()) << " not sent: " << e.what() << "\n";
    return;
  }
  // Has to be set before the send, because sendMsg reads it to choose the route: unflagged gives a
  // direct datagram, flagged gives the foreign connection.
  msg.setIsForeign(assistant.isForeign());
  sendMsgOnInterface(assistant.localInterface(), msg, assistant.publicAddress(), 0);
}

// Takes the message over and destroys it on return. A null message is ignored, so a caller may
// pass on what the factory gave without testing it.
void DtStewardPeer::sendMadeToAssistant(DtAssistantInfo const& assistant, std::unique_ptr<DtAssistantMsg> msg) {
  if (msg) sendMsgToAssistant(assistant, *msg);
}

// Asks every assistant that can be reached: multicast on each socket, then the foreign links.
void DtStewardPeer::sendQueryMsg() {
  std::unique_ptr<DtAssistantMsg> msg(make(DtAssistantQueryMsgKind));
  if (msg) sendMsgToAll(*msg, anyV4(), 0, true);
}

// Bypasses sendMsgToAssistant, which could turn the query into a multicast or send it to the
// public address. Here the assistant's own address is used for both the message and the send, and
// no destination id is given.
void DtStewardPeer::sendForeignQueryMsg(DtAssistantInfo const& assistant) {
  std::unique_ptr<DtAssistantMsg> msg(make(DtAssistantQueryMsgKind));
  if (!msg) return;
  msg->setDestAddr(assistant.address());
  msg->setSourceHost(myHostName);
  // With this flag and a particular address, sendMsg takes the foreign connection and not a direct
  // datagram.
  msg->setIsForeign(true);
  if (assistant.localInterface().isAnyAddr())
    sendMsgToAll(*msg, assistant.address(), 0, true);
  else
    sendMsgOnInterface(assistant.localInterface(), *msg, assistant.address(), 0);
}

// The form for a configured connection, used when there is only an address and port to go by.
// Connections of other types than UDP are ignored without a warning. It goes out through every
// socket, as the structure is not asked for a local interface.
void DtStewardPeer::sendForeignQueryMsg(DtAssistantConnectionStruct const& connection) {
  if (connection.connectionType != DtAssistantUdpConnection) return;
  std::unique_ptr<DtAssistantMsg> msg(make(DtAssistantQueryMsgKind));
  if (!msg) return;
  msg->setDestAddr(connection.publicAddress);
  msg->setSourceHost(myHostName);
  msg->setIsForeign(true);
  sendMsgToAll(*msg, connection.publicAddress, static_cast<int>(connection.port), true);
}

void DtStewardPeer::sendForeignBreakMsg(DtAssistantInfo const&) {}

// Sorts the connections by the interface they are reached on, then sends each socket a message
// listing only its own. A connection is announced if it uses a dorazad, this assistant looks after
// its dorazad or its forwarder, a configuration is mapped to it, and one of its addresses matches
// an interface with a socket. The store is only read.
void DtStewardPeer::sendInfoMsg(DtRtiConnectionAndConfiguration const& store, unsigned int memoryPeriod,
                                bool remoteCommandsAccepted, bool removal) {
  auto msg = madeAs<DtAssistantInfoMsg>(make(DtAssistantInfoMsgKind));
  if (!msg) return;
  msg->setAssistantInfoMemoryPeriod(memoryPeriod);
  msg->setRemoteCmdsAccepted(remoteCommandsAccepted);
  msg->setRemoval(removal);
  msg->setInterfaces(DtRtiConnectionInfo::localIpAddresses());
  std::map<QORRti::DtInetAddr, DtRtiConnectionAndConfiguration> perInterface;
  // Creates an entry for each socket before any connection is sorted. interfaceOf searches just
  // these entries, so an address without a socket finds nothing, and an interface without
  // connections still sends its message, with an empty list.
  for (auto const& entry : myUdpSockets) perInterface[entry.first];
  // Addresses of a connection compare with the interfaces without IPv6 scope.
  auto interfaceOf = [&](QORRti::DtInetAddr const& address) {
    // The pointer returned leads into the map. It stays valid while connections are added, since a
    // std::map does not move its elements and no key is inserted during the loop.
    for (auto& entry : perInterface)
      if (entry.first.family() == address.family() && entry.first.toU128() == address.toU128()) return &entry.second;
    // The cast is needed because both returns of the lambda must have the same type; a plain
    // nullptr would not compile beside the pointer above.
    return static_cast<DtRtiConnectionAndConfiguration*>(nullptr);
  };
  for (auto const& connection : store.connections()) {
    DtRtiConnectionInfo const& info = connection.first;
    DtRtiAssociatedConnectionData const& data = connection.second;
    bool dorazadHere = data.dorazadsAssistant().isThisAssistant();
    // Either role is enough. If this assistant has the forwarder but not the dorazad, the
    // connection is still announced, provided its TCP address is on one of our interfaces.
    if (!info.useDorazad() || !(dorazadHere || data.forwardersAssistant().isThisAssistant())) continue;
    DtRtiConfigurationPair configuration;
    if (!store.findConfigMapping(info, configuration)) continue;
    DtRtiConnectionAndConfiguration* target = interfaceOf(info.tcpAddress());
    // The local TCP interface is a second chance only when the dorazad belongs to this assistant.
    // For a forwarder alone, a TCP address that matches no interface leaves the connection out.
    if (!target && dorazadHere) target = interfaceOf(info.localTcpInterfaceAddr());
    if (!target) continue;
    DtRtiConnectionPair const announced = announceable(connection);
    target->addConnection(announced);
    target->addConfiguration(configuration);
    // The key must be the announced connection just added, not the one from the store: if its host
    // name was blanked, a mapping under the stored one would not belong to the connection in the
    // list.
    target->setConnectionConfigMapping(announced.first, configuration.first);
  }
  for (auto it = myUdpSockets.begin(); it != myUdpSockets.end(); ++it) {
    try {
      // Replaces the list left from the previous socket, since one message serves them all. If a
      // list is refused, the continue below skips this interface only; going on to sendMsg would
      // risk sending contents meant for another.
      msg->setDorazadsAndForwarders(perInterface[it->first]);
    } catch (QORRti::DtException const& e) {
      QORRti::DtWarn << "Info message for " << it->first.toDtString(false).c_str() << " not sent: " << e.what() << "\n";
      continue;
    }
    sendMsg(it, *msg, anyV4(), 0, true);
  }
}

// The counterpart of sendInfoMsg for connections that do without a dorazad. They are matched by
// UDP interface address and have no fallback address, and the message carries neither interfaces
// nor a removal flag.
void DtStewardPeer::sendLightweightInfoMsg(DtRtiConnectionAndConfiguration const& store, unsigned int memoryPeriod) {
  auto msg = madeAs<DtAssistantLightweightInfoMsg>(make(DtAssistantLightweightInfoMsgKind));
  if (!msg) return;
  msg->setLightweightMemoryPeriod(memoryPeriod);
  std::map<QORRti::DtInetAddr, DtRtiConnectionAndConfiguration> perInterface;
  for (auto const& connection : store.connections()) {
    DtRtiConnectionInfo const& info = connection.first;
    DtRtiConfigurationPair configuration;
    // Without a local federate this host has nothing to announce for the connection. The lookup
    // comes last because it fills configuration, which is used only if all three tests pass.
    if (info.useDorazad() || connection.second.numLocalFederates() == 0 ||
        !store.findConfigMapping(info, configuration))
      continue;
    DtRtiConnectionPair const announced = announceable(connection);
    // Family and address value are compared, so an IPv6 scope does not prevent a match. A
    // connection whose UDP interface has no socket matches nothing and is not announced.
    for (auto const& entry : myUdpSockets)
      if (entry.first.family() == info.udpInterfaceAddr().family() &&
          entry.first.toU128() == info.udpInterfaceAddr().toU128()) {
        // The entry is created by the first connection that lands on this interface; later ones
        // join it.
        DtRtiConnectionAndConfiguration& target = perInterface[entry.first];
        target.addConnection(announced);
        target.addConfiguration(configuration);
        target.setConnectionConfigMapping(announced.first, configuration.first);
      }
  }
  for (auto it = myUdpSockets.begin(); it != myUdpSockets.end(); ++it) {
    try {
      // Indexing creates an empty entry for an interface that got no connection above, so that
      // socket still sends a message, with an empty list.
      msg->setLightweightConns(perInterface[it->first]);
    } catch (QORRti::DtException const& e) {
      QORRti::DtWarn << "Lightweight info message for " << it->first.toDtString(false).c_str()
                     << " not sent: " << e.what() << "\n";
      continue;
    }
    sendMsg(it, *msg, anyV4(), 0, true);
  }
}

void DtStewardPeer::sendForwarderConnectMsg(int componentId, QORRti::DtString const& hostName,
                                            QORRti::DtInetAddr const& address, int port,
                                            DtAssistantInfo const& assistant) {
  auto msg = madeAs<DtAssistantForwarderConnectMsg>(make(DtAssistantForwarderConnectMsgKind));
  if (!msg) return;
  try {
    // sendMsgToAssistant fills in the id itself only for an assistant on another host. On its
    // multicast route the id set here stays in the message and still says which assistant is
    // meant.
    msg->setDestAddr(assistant.address());
    msg->setDestId(assistant.id());
    msg->setCompId(componentId);
    msg->setHostName(hostName);
    msg->setIpAddress(address);
    msg->setPort(port);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Forwarder connect message not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}

// Uses the same message kind as the federation and hubrelay observations below; the log request
// flag is what tells it apart. No connection is set, so the component id alone names the target.
void DtStewardPeer::sendObserveDorAzadLogMsg(DtAssistantInfo const& assistant, int componentId, bool observe) {
  auto msg = madeAs<DtAssistantStateObserveMsg>(make(DtAssistantStateObserveMsgKind));
  if (!msg) return;
  msg->setCompId(componentId);
  msg->setIsObserved(observe);
  msg->setIsLogRequest(true);
  msg->setIsSingleView(false);
  msg->setTimeStateUpdateInterval(0);
  msg->setTargetType(DtAssistantObserveDorazad);
  sendMadeToAssistant(assistant, std::move(msg));
}

void DtStewardPeer::sendObserveDorazadRspMsg(int notifyLevel, int componentId, DtAssistantInfo const& assistant) {
  auto msg = madeAs<DtAssistantExecObserveRspMsg>(make(DtAssistantExecObserveRspMsgKind));
  if (!msg) return;
  try {
    // The level is the one value here that is guarded: if the message refuses it, the response is
    // dropped with a warning.
    msg->setNotifyLevel(notifyLevel);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Dorazad observe response not sent: " << e.what() << "\n";
    return;
  }
  msg->setCompId(componentId);
  sendMadeToAssistant(assistant, std::move(msg));
}

// Both handles arrive as int and travel as unsigned. The casts convert without checking, so
// callers must pass non-negative handles; -1 would go out as 4294967295.
void DtStewardPeer::sendFederateResignMsg(DtAssistantInfo const& assistant, int componentId, int federationHandle,
                                          int federateHandle) {
  auto msg = madeAs<DtAssistantDeleteFederateMsg>(make(DtAssistantDeleteFederateMsgKind));
  if (!msg) return;
  msg->setCompId(componentId);
  msg->setFederateHandle(static_cast<unsigned int>(federateHandle));
  msg->setFederationHandle(static_cast<unsigned int>(federationHandle));
  sendMadeToAssistant(assistant, std::move(msg));
}

// Addresses a whole federation, so unlike the resign message it carries no federate handle.
void DtStewardPeer::sendFederationDestroyMsg(DtAssistantInfo const& assistant, int componentId, int federationHandle) {
  auto msg = madeAs<DtAssistantDeleteFederationMsg>(make(DtAssistantDeleteFederationMsgKind));
  if (!msg) return;
  msg->setCompId(componentId);
  msg->setFederationHandle(static_cast<unsigned int>(federationHandle));
  sendMadeToAssistant(assistant, std::move(msg));
}

void DtStewardPeer::sendRidParamsRequestMsg(DtAssistantInfo const& assistant, int componentId) {
  auto msg = madeAs<DtAssistantRidParamsMsg>(make(DtAssistantRidParamsMsgKind));
  if (!msg) return;
  msg->setCompId(componentId);
  // Marks the message as a question; the same class has the flag for both directions, so leaving
  // it out would change what the receiver understands.
  msg->setIsRequest(true);
  sendMadeToAssistant(assistant, std::move(msg));
}

void DtStewardPeer::sendLogRequestMsg(DtAssistantInfo const& assistant, int componentId, unsigned int maxLogSize) {
  auto msg = madeAs<DtAssistantLogRequestMsg>(make(DtAssistantLogRequestMsgKind));
  if (!msg) return;
  msg->setCompId(componentId);
  msg->setMaxLogSize(maxLogSize);
  sendMadeToAssistant(assistant, std::move(msg));
}

// The result is true on both paths, also when no message could be made, so it tells a caller
// nothing about delivery.
bool DtStewardPeer::sendLatencyTestRequestMsg(DtAssistantInfo const& assistant, int componentId, int federationHandle,
                                              int initiatingFederateHandle, bool runTest, bool continuousUpdate,
                                              bool haltContinuous, bool observingResults,
                                              unsigned int interactionPeriod, unsigned int numInteractions,
                                              unsigned int payloadBytes) {
  auto msg = madeAs<DtAssistantChangeLatencyTestModeMsg>(make(DtAssistantChangeLatencyTestModeMsgKind));
  if (!msg) return true;
  msg->setRunTest(runTest);
  msg->setContinuousUpdate(continuousUpdate);
  msg->setShouldHaltContinuous(haltContinuous);
  msg->setObservingResults(observingResults);
  msg->setInteractionPeriod(interactionPeriod);
  msg->setNumInteractions(numInteractions);
  msg->setPayloadBytes(payloadBytes);
  msg->setFederationHandle(static_cast<unsigned int>(federationHandle));
  msg->setInitFedHandle(static_cast<unsigned int>(initiatingFederateHandle));
  msg->setCompId(componentId);
  sendMadeToAssistant(assistant, std::move(msg));
  return true;
}

void DtStewardPeer::sendNetworkTestEnableMsg(DtAssistantInfo const& assistant, int componentId, int federationHandle,
                                             bool enable) {
  auto msg = madeAs<DtAssistantNetworkTestEnableMsg>(make(DtAssistantNetworkTestEnableMsgKind));
  if (!msg) return;
  msg->setEnableTesting(enable);
  msg->setFederationHandle(static_cast<unsigned int>(federationHandle));
  msg->setCompId(componentId);
  sendMadeToAssistant(assistant, std::move(msg));
}

void DtStewardPeer::sendDorazadExitMsg(DtAssistantInfo const& assistant, int componentId) {
  // The component id is set through the base class, so the message needs no narrowing with madeAs.
  // The same holds for the query and removal messages.
  std::unique_ptr<DtAssistantMsg> msg(make(DtAssistantExitMsgKind));
  if (!msg) return;
  msg->setCompId(componentId);
  sendMadeToAssistant(assistant, std::move(msg));
}

// Sent to all assistants, not to one, so there is no component id or destination to fill in.
void DtStewardPeer::sendNotifyObserveMsg(bool observe) {
  auto msg = madeAs<DtAssistantNotifyObserveMsg>(make(DtAssistantNotifyObserveMsgKind));
  if (!msg) return;
  msg->setIsObserved(observe);
  sendMsgToAll(*msg, anyV4(), 0, true);
}

// The three setters share one try: if a text or the level is refused, the whole notification is
// dropped, and no half-filled message goes out.
void DtStewardPeer::sendNotifyMsg(QORRti::DtString const& text, QORRti::DtNotifyLevelType level,
                                  QORRti::DtString const& sourceName) {
  auto msg = madeAs<DtAssistantNotifyMsg>(make(DtAssistantNotifyMsgKind));
  if (!msg) return;
  try {
    msg->setText(text);
    msg->setNotifyLevel(level);
    msg->setSourceName(sourceName);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Notify message not sent: " << e.what() << "\n";
    return;
  }
  sendMsgToAll(*msg, anyV4(), 0, true);
}

void DtStewardPeer::sendRemovalMsg() {
  std::unique_ptr<DtAssistantMsg> msg(make(DtAssistantRemovalMsgKind));
  if (msg) sendMsgToAll(*msg, anyV4(), 0, true);
}

void DtStewardPeer::sendNetStatsObservationRequestMsg(DtAssistantInfo const& assistant, DtAssistantObservationType type,
                                                      int componentId, bool observe, unsigned int interval) {
  auto msg = madeAs<DtAssistantNetStatsObserveReqMsg>(make(DtAssistantNetStatsObserveReqMsgKind));
  if (!msg) return;
  msg->setObservationType(type);
  msg->setInterval(interval);  // saturated, with a warning, past 16 bits (issue 35)
  msg->setCompId(componentId);
  msg->setObserve(observe);
  sendMadeToAssistant(assistant, std::move(msg));
}

// Mirrors the observation request without its interval. sendFedDisconnectNetStatsObsRespMsg builds
// the same message with observe false.
void DtStewardPeer::sendNetStatsObservationResponseMsg(DtAssistantInfo const& assistant,
                                                       DtAssistantObservationType type, int componentId, bool observe) {
  auto msg = madeAs<DtAssistantNetStatsObserveRspMsg>(make(DtAssistantNetStatsObserveRspMsgKind));
  if (!msg) return;
  msg->setObservationType(type);
  msg->setCompId(componentId);
  msg->setObserve(observe);
  sendMadeToAssistant(assistant, std::move(msg));
}

void DtStewardPeer::sendNetStatsInitStateRequestMsg(DtAssistantInfo const& assistant, DtAssistantObservationType type,
                                                    int componentId) {
  auto msg = madeAs<DtAssistantNetStatsInitStateRequestMsg>(make(DtAssistantNetStatsInitStateRequestMsgKind));
  if (!msg) return;
  msg->setCompId(componentId);
  msg->setNetStatsType(type);
  sendMadeToAssistant(assistant, std::move(msg));
}

// Sends one multicast per local interface instead of one message per observer: five observers
// known through two interfaces cause two sends, and those sharing an interface read the same one.
void DtStewardPeer::forwardNetStatsUpdate(DtAssistantMsg const& msg, std::set<DtAssistantInfo> const& observers) {
  std::set<QORRti::DtInetAddr> served;
  for (DtAssistantInfo const& observer : observers) {
    // An observer that is this assistant needs no copy over the network. The exception is an entry
    // whose host is the wildcard, which must still be sent. The test comes before the insertion
    // below, so a skipped entry does not mark its interface as served.
    if (observer.isThisAssistant() && !observer.host().isAnyAddress()) continue;
    if (!served.insert(observer.localInterface()).second) continue;
    // The original is const and sendMsg writes to what it sends, so each interface gets its own
    // clone.
    std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
    if (!copy) continue;
    copy->setIsForeign(observer.isForeign());
    sendMsgOnInterface(observer.localInterface(), *copy, anyV4(), 0);
  }
}

// Tells the observers that an observation is over, choosing interfaces in the same way as
// forwardNetStatsUpdate. There is no message to clone here, so a new one is built for each
// interface.
void DtStewardPeer::sendFedDisconnectNetStatsObsRespMsg(DtAssistantObservationType type, int componentId,
                                                        std::set<DtAssistantInfo> const& observers) {
  std::set<QORRti::DtInetAddr> served;
  for (DtAssistantInfo const& observer : observers) {
    if (observer.isThisAssistant() && !observer.host().isAnyAddress()) continue;
    if (!served.insert(observer.localInterface()).second) continue;
    auto msg = madeAs<DtAssistantNetStatsObserveRspMsg>(make(DtAssistantNetStatsObserveRspMsgKind));
    // Leaves the whole loop, since the kind asked of the factory is the same for each observer.
    if (!msg) return;
    msg->setObservationType(type);
    msg->setCompId(componentId);
    msg->setObserve(false);
    msg->setIsForeign(observer.isForeign());
    sendMsgOnInterface(observer.localInterface(), *msg, anyV4(), 0);
  }
}

// Passes a received message on under the component id that the next assistant knows. The work is
// done on a clone, as both the id and the routing fields are overwritten.
void DtStewardPeer::forwardMsg(DtAssistantMsg const& msg, int componentId, DtAssistantInfo const& assistant) {
  std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
  if (!copy) return;
  copy->setCompId(componentId);
  sendMsgToAssistant(assistant, *copy);
}

// Builds the start request for both kinds, which share one message class. The factory must make an
// object of DtAssistantStartDorazadMsg, or of a class derived from it, for the given kind;
// otherwise madeAs returns nothing and no request is sent. All values come from the connection and
// its configuration, so the receiver can start the process without looking them up.
void DtStewardPeer::sendStartDorazadOrForwarderMsg(
    DtAssistantMsgKind kind, std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
    DtRtiConnectionConfigurationInfo const& configuration, DtAssistantInfo const& assistant) {
  auto msg = madeAs<DtAssistantStartDorazadMsg>(make(kind));
  if (!msg) return;
  DtRtiConnectionInfo const& info = connection.first;
  try {
    msg->setHostName(info.hostName());
    msg->setTcpAddress(info.tcpAddress());
    msg->setTcpPort(info.tcpPort());
    msg->setTcpInterfaceAddress(info.tcpAddress());
    msg->setUdpAddress(info.udpAddress());
    msg->setUdpPort(info.udpPort());
    msg->setUdpInterfaceAddress(info.udpInterfaceAddr());
    msg->setForwarderToConnectTo(connection.second.optionalForwarderToConnectTo());
    msg->setForwarderPort(info.forwarderPort());
    msg->setFullCompliance(configuration.forceFullCompliance());
    msg->setIsRidPreconfigured(configuration.ridIsPreconfigured());
    msg->setRidConfigurationName(configuration.ridConfigurationName());
    msg->setRidLisp(configuration.ridLisp());
    msg->setIsForeign(assistant.isForeign());
    // An unnamed connection leaves the field as the factory made it, so that no substitute name is
    // sent as if it had been given.
    if (connection.second.isNamed()) msg->setConnectionName(connection.second.name(false));
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << DtAssistantMsg::kindToString(kind) << " not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}

// This and sendStartDorazadMsg differ in the message kind alone; a new field belongs in the shared
// builder.
void DtStewardPeer::sendStartHubrelayMsg(
    std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
    DtRtiConnectionConfigurationInfo const& configuration, DtAssistantInfo const& assistant) {
  sendStartDorazadOrForwarderMsg(DtAssistantStartHubrelayMsgKind, connection, configuration, assistant);
}

void DtStewardPeer::sendStartDorazadMsg(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
                                        DtRtiConnectionConfigurationInfo const& configuration,
                                        DtAssistantInfo const& assistant) {
  sendStartDorazadOrForwarderMsg(DtAssistantStartDorazadMsgKind, connection, configuration, assistant);
}

// Starts or stops the observation of a connection's federations, depending on observe. Unlike the
// log request above it carries the connection itself, which is what identifies the target when
// there is no component id.
void DtStewardPeer::sendObserveFederationsMsg(DtRtiConnectionInfo const& connection, bool observe,
                                              DtAssistantInfo const& assistant, int componentId) {
  auto msg = madeAs<DtAssistantStateObserveMsg>(make(DtAssistantStateObserveMsgKind));
  if (!msg) return;
  try {
    // Without a component id (a lightweight connection, asked of every assistant) the trailer is left unaddressed.
    if (componentId >= 0) {
      // Here a negative component id means "none". An id of 0 counts as given and is sent.
      msg->setDestAddr(assistant.address());
      msg->setDestId(assistant.id());
      msg->setCompId(componentId);
    }
    msg->setIsObserved(observe);
    msg->setIsSingleView(false);
    msg->setConnection(connection);
    msg->setTargetType(DtAssistantObserveDorazad);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Observation request not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}

// Differs from the federation observation in its target type, and in that the component id is set
// without a test, so the caller must have a real one.
void DtStewardPeer::sendObserveHubrelayMsg(DtRtiConnectionInfo const& connection, bool observe,
                                           DtAssistantInfo const& assistant, int componentId) {
  auto msg = madeAs<DtAssistantStateObserveMsg>(make(DtAssistantStateObserveMsgKind));
  if (!msg) return;
  try {
    msg->setConnection(connection);
    msg->setCompId(componentId);
    msg->setIsObserved(observe);
    msg->setIsSingleView(false);
    msg->setTargetType(DtAssistantObservePersistent);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Observation request not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}

// Describes one federation in full and sends it to all assistants, whoever asked. The component id
// and the connection say where the federation lives; removal true reports that it has gone.
void DtStewardPeer::sendFederationStateMsg(
    std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection,
    DtAssistantFederationInfo const& federation, bool removal) {
  auto msg = madeAs<DtAssistantFederationStateMsg>(make(DtAssistantFederationStateMsgKind));
  if (!msg) return;
  try {
    msg->setNoFederations(false);
    msg->setCompId(connection.second.dorazadCompId());
    msg->setIsRemoval(removal);
    msg->setFederationName(federation.federationName());
    msg->setFederationHandle(static_cast<unsigned int>(federation.federationHandle()));
    msg->setIsTestEnabled(federation.testingEnabled());
    // The message has a single file name besides the module list, and the first module fills it.
    // The test is needed because front() of an empty list is undefined; without modules the field
    // is left untouched.
    if (!federation.fomModules().empty()) msg->setFedFileName(federation.fomModules().front());
    msg->setFomModules(federation.fomModules());
    msg->setFederateStates(federation.federates());
    msg->setConnection(connection.first);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Federation state not sent: " << e.what() << "\n";
    return;
  }
  sendMsgToAll(*msg, anyV4(), 0, true);
}

// Uses the federation state kind with the no-federations flag set. Only the connection and
// component id accompany it, so a receiver has to read the flag before the federation fields.
void DtStewardPeer::sendNoFederationMsg(
    std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const& connection) {
  auto msg = madeAs<DtAssistantFederationStateMsg>(make(DtAssistantFederationStateMsgKind));
  if (!msg) return;
  try {
    msg->setCompId(connection.second.dorazadCompId());
    msg->setNoFederations(true);
    msg->setConnection(connection.first);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Federation state not sent: " << e.what() << "\n";
    return;
  }
  sendMsgToAll(*msg, anyV4(), 0, true);
}

namespace {

// A port cut to its 16 bits would ask about another connection: refused (DtException naming it; issue 35), which
// the sender reports.
unsigned short port16(int port, char const* field) {
  // 0 and 65535 pass. 65536 is refused, where a plain cast would have made it 0, and so is -1,
  // which would have become 65535.
  if (port < 0 || port > 0xFFFF) {
    throw QORRti::DtException((QORRti::DtString("Value too wide for assistant message field ") + field).c_str());
  }
  return static_cast<unsigned short>(port);
}

// Fills the connection fields that the federate request and response have in common; it is a
// template because the two classes are used only through setters of the same names. port16 may
// throw, so the call has to stand inside the caller's try. By then some fields may be set, and the
// caller must drop the message.
template <class Msg>
void setConnectionBlock(Msg& msg, DtRtiConnectionInfo const& connection) {
  msg.setTcpAddress(connection.tcpAddress());
  msg.setUdpAddress(connection.udpAddress());
  msg.setUdpIfAddress(connection.udpInterfaceAddr());
  msg.setUdpPort(port16(connection.udpPort(), "UdpPort"));
  msg.setTcpPort(port16(connection.tcpPort(), "TcpPort"));
  msg.setForwarderPort(port16(connection.forwarderPort(), "ForwarderPort"));
  msg.setUseDorazad(connection.useDorazad());
}

}  // namespace

// Asks for federates at one of three depths: all on the connection, those of a named federation,
// or a single federate of that federation. An invalid connection ends the request without a
// warning.
void DtStewardPeer::sendFederateInfoReqMsg(DtAssistantInfo const& assistant, DtRtiConnectionInfo const& connection,
                                           QORRti::DtString const& federationName, int federateHandle) {
  if (!connection.isValid()) return;
  auto msg = madeAs<DtAssistantFederateReqMsg>(make(DtAssistantFederateReqMsgKind));
  if (!msg) return;
  try {
    msg->setDestAddr(assistant.address());
    msg->setDestId(assistant.id());
    setConnectionBlock(*msg, connection);
    // The handle is looked at only when a federation is named, and 0 means that no federate was
    // given. An empty name with handle 5 therefore sends neither of them.
    if (!federationName.isEmpty()) {
      msg->setFederationName(federationName, DtResizeArray);
      if (federateHandle != 0) msg->setFederateHandle(static_cast<unsigned int>(federateHandle));
    }
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Federate information request not sent: " << e.what() << "\n";
    return;
  }
  // A copy, because the parameter is const and the interface may need filling in. With the
  // wildcard the request would go out on every socket; the connection's UDP interface narrows it
  // to the one socket there, if it exists. For an assistant on this host sendMsgToAssistant
  // multicasts on all sockets anyway.
  DtAssistantInfo target(assistant);
  if (target.localInterface().isAnyAddr()) target.setLocalInterface(connection.udpInterfaceAddr());
  sendMsgToAssistant(target, *msg);
}

// Turns the list of federates into parallel arrays, as the message holds a column per property and
// not a record per federate. The result goes to all assistants, not only to the one that asked. An
// empty list still sends a message, with empty arrays.
void DtStewardPeer::sendFederateInfoRespMsg(DtRtiConnectionInfo const& connection,
                                            std::list<DtAssistantFederateInfo> const& federates) {
  if (!connection.isValid()) return;
  auto msg = madeAs<DtAssistantFederateRespMsg>(make(DtAssistantFederateRespMsgKind));
  if (!msg) return;
  std::vector<unsigned int> handles, compIds;
  std::vector<int> versions;
  std::vector<bool> constrained, regulating, stats;
  std::vector<QORRti::DtString> types, names, processes, federations, lbts, lookaheads, times;
  // Each pass appends exactly one element to every vector, so index i means the same federate in
  // all of them: for three federates each vector ends with three elements. A new property needs
  // its push_back here without a condition, or the columns would shift against each other.
  for (DtAssistantFederateInfo const& f : federates) {
    handles.push_back(static_cast<unsigned int>(f.federateHandle()));
    compIds.push_back(static_cast<unsigned int>(f.assistantCompId()));
    versions.push_back(static_cast<int>(f.hlaVersion()));
    constrained.push_back(f.isConstrained());
    regulating.push_back(f.isRegulating());
    stats.push_back(true);
    types.push_back(f.federateType());
    names.push_back(f.federateName());
    processes.push_back(f.processName());
    federations.push_back(f.federationName());
    lbts.push_back(f.lbtsString());
    lookaheads.push_back(f.lookAheadString());
    times.push_back(f.timeString());
  }
  try {
    setConnectionBlock(*msg, connection);
    msg->reserveSpaceForNumFederates(static_cast<unsigned int>(federates.size()));
    msg->setFederateHandles(handles, DtResizeArray);
    msg->setCompIds(compIds, DtResizeArray);
    msg->setHlaVersions(versions, DtResizeArray);
    msg->setIsConstrained(constrained, DtResizeArray);
    msg->setIsRegulating(regulating, DtResizeArray);
    msg->setAreStatsAvailable(stats, DtResizeArray);
    msg->setFederateTypes(types, DtResizeArray);
    msg->setFederateNames(names, DtResizeArray);
    msg->setFederateProcesses(processes, DtResizeArray);
    msg->setFederationNames(federations, DtResizeArray);
    msg->setLbtsStrings(lbts, DtResizeArray);
    msg->setLookaheadStrings(lookaheads, DtResizeArray);
    msg->setTimeStrings(times, DtResizeArray);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Federate information not sent: " << e.what() << "\n";
    return;
  }
  sendMsgToAll(*msg, anyV4(), 0, true);
}

// Asks for the names behind a set of handles of one type. Being a std::set, the input has no
// duplicates and goes out in ascending order.
void DtStewardPeer::sendNetStatsStringUpdateReqMsg(DtAssistantInfo const& assistant, int componentId,
                                                   DtAssistantHandleType type, std::set<unsigned int> const& handles) {
  auto msg = madeAs<DtAssistantNetStatsStringReqMsg>(make(DtAssistantNetStatsStringReqMsgKind));
  if (!msg) return;
  try {
    msg->setCompId(componentId);
    msg->setHandleType(type);
    msg->setHandles(handles, DtResizeArray);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Name request not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}

// Carries the names for handles, two parallel vectors in which a name belongs to the handle at the
// same index. Their lengths are not compared here, so callers must pass them matched.
void DtStewardPeer::sendNetStatsStringUpdate(DtAssistantInfo const& assistant, int componentId,
                                             DtAssistantHandleType type, std::vector<unsigned int> const& handles,
                                             std::vector<QORRti::DtString> const& names) {
  auto msg = madeAs<DtAssistantNetStatsStringUpdateMsg>(make(DtAssistantNetStatsStringUpdateMsgKind));
  if (!msg) return;
  try {
    msg->setCompId(componentId);
    msg->setHandleType(type);
    msg->setHandles(handles, DtResizeArray);
    msg->setNames(names, DtResizeArray);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Name update not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}

// Tries the report as parts first. sentAsParts returns false only when the builder gave no parts,
// and then the single message below is built; when the parts were sent, or could not be built, the
// method is finished. Object classes and interaction classes are two separate trees, each given by
// handles, parent handles and names.
void DtStewardPeer::sendFomTreeData(DtAssistantInfo const& assistant, int componentId,
                                    std::vector<unsigned int> const& objectHandles,
                                    std::vector<unsigned int> const& objectParentHandles,
                                    std::vector<QORRti::DtString> const& objectNames,
                                    std::vector<unsigned int> const& interactionHandles,
                                    std::vector<unsigned int> const& interactionParentHandles,
                                    std::vector<QORRti::DtString> const& interactionNames) {
  // Routes every part exactly as the single message would be routed. The captures are references,
  // which is sound because the lambda is used only during this call.
  auto send = [&](DtAssistantMsg& part) { sendMsgToAssistant(assistant, part); };
  if (sentAsParts(
          "Class tree", componentId,
          [&] {
            return DtAssistantFomReportParts::tree(objectHandles, objectParentHandles, objectNames, interactionHandles,
                                                   interactionParentHandles, interactionNames);
          },
          send))
    return;
  // Both forms carry the same vectors, so a change to the tree's contents has to be made in the
  // parts builder's call above and in the setters below.
  auto msg = madeAs<DtAssistantNetStatsFomTreeUpdateMsg>(make(DtAssistantNetStatsFomTreeUpdateMsgKind));
  if (!msg) return;
  try {
    msg->setCompId(componentId);
    msg->setObjectHandles(objectHandles, DtResizeArray);
    msg->setObjectParentHandles(objectParentHandles, DtResizeArray);
    msg->setObjectNames(objectNames, DtResizeArray);
    msg->setInteractionHandles(interactionHandles, DtResizeArray);
    msg->setInteractionParentHandles(interactionParentHandles, DtResizeArray);
    msg->setInteractionNames(interactionNames, DtResizeArray);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Class tree not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}

// The common route for attribute and parameter names; the three handle types say which of the two
// is meant. As with the class tree, parts are tried first and the single message is used only if
// there were none. Note that the parts builder takes the types first, in another order than this
// signature.
void DtStewardPeer::sendNetStatsAttrParamStringUpdate(
    DtAssistantInfo const& assistant, int componentId, std::vector<unsigned int> const& objInterHandles,
    std::vector<unsigned int> const& attrParamHandles, std::vector<QORRti::DtString> const& names,
    std::vector<unsigned int> const& parentHandles, std::vector<unsigned int> const& totalObjInterHandles,
    DtAssistantHandleType objInterType, DtAssistantHandleType attrParamType, DtAssistantHandleType parentType) {
  auto send = [&](DtAssistantMsg& part) { sendMsgToAssistant(assistant, part); };
  if (sentAsParts(
          "Attribute and parameter names", componentId,
          [&] {
            return DtAssistantFomReportParts::names(objInterType, attrParamType, parentType, objInterHandles,
                                                    attrParamHandles, names, parentHandles, totalObjInterHandles);
          },
          send))
    return;
  auto msg = madeAs<DtAssistantNetStatsAttrParamStringUpdateMsg>(make(DtAssistantNetStatsAttrParamStringUpdateMsgKind));
  if (!msg) return;
  try {
    msg->setCompId(componentId);
    msg->setObjInterHandleType(objInterType);
    msg->setAttrParamHandleType(attrParamType);
    msg->setParentHandleType(parentType);
    msg->setObjInterHandles(objInterHandles, DtResizeArray);
    msg->setAttrParamHandles(attrParamHandles, DtResizeArray);
    msg->setNames(names, DtResizeArray);
    msg->setParentHandles(parentHandles, DtResizeArray);
    msg->setTotalObjInterHandles(totalObjInterHandles, DtResizeArray);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Attribute and parameter names not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}

// Fixes the types for attributes: the items are object classes, the names belong to attributes,
// and the parents are object classes again. The vectors pass through unchanged.
void DtStewardPeer::sendNetStatsAttrStringUpdate(DtAssistantInfo const& assistant, int componentId,
                                                 std::vector<unsigned int> const& objInterHandles,
                                                 std::vector<unsigned int> const& attrParamHandles,
                                                 std::vector<QORRti::DtString> const& names,
                                                 std::vector<unsigned int> const& parentHandles,
                                                 std::vector<unsigned int> const& totalObjInterHandles) {
  sendNetStatsAttrParamStringUpdate(assistant, componentId, objInterHandles, attrParamHandles, names, parentHandles,
                                    totalObjInterHandles, AssistantObjectClassHandle, AssistantAttributeHandle,
                                    AssistantObjectClassHandle);
}

// The same for interactions: interaction classes as items and parents, parameters as the named
// entries.
void DtStewardPeer::sendNetStatsParamStringUpdate(DtAssistantInfo const& assistant, int componentId,
                                                  std::vector<unsigned int> const& objInterHandles,
                                                  std::vector<unsigned int> const& attrParamHandles,
                                                  std::vector<QORRti::DtString> const& names,
                                                  std::vector<unsigned int> const& parentHandles,
                                                  std::vector<unsigned int> const& totalObjInterHandles) {
  sendNetStatsAttrParamStringUpdate(assistant, componentId, objInterHandles, attrParamHandles, names, parentHandles,
                                    totalObjInterHandles, AssistantInteractionClassHandle, AssistantParameterHandle,
                                    AssistantInteractionClassHandle);
}

// Reports what is published and subscribed, both for single attributes or parameters and for whole
// classes. The class vectors have handles of their own in objInterPubSubHandles, so their length
// need not match that of the attribute vectors. isInitial goes into either form of the message.
void DtStewardPeer::sendNetStatsFomAttrParamUpdate(
    DtAssistantInfo const& assistant, int componentId, DtAssistantHandleType type, bool isInitial,
    std::vector<unsigned int> const& objInterHandles, std::vector<unsigned int> const& attrParamHandles,
    std::vector<bool> const& publishes, std::vector<bool> const& subscribes,
    std::vector<QORRti::DtTransportType> const& transports, std::vector<QORRti::DtOrderType> const& orders,
    std::vector<bool> const& objInterPublishes, std::vector<bool> const& objInterSubscribes,
    std::vector<unsigned int> const& objInterPubSubHandles) {
  auto send = [&](DtAssistantMsg& part) { sendMsgToAssistant(assistant, part); };
  if (sentAsParts(
          "Publication and subscription state", componentId,
          [&] {
            // The builder's argument order is not that of the setters below, and several
            // neighbouring vectors have the same type. The compiler would accept publishes and
            // subscribes swapped, so check the order when adding an argument.
            return DtAssistantFomReportParts::state(type, isInitial, objInterHandles, attrParamHandles, publishes,
                                                    subscribes, transports, orders, objInterPublishes,
                                                    objInterSubscribes, objInterPubSubHandles);
          },
          send))
    return;
  // Reached only when the builder returned no parts. If a setter refuses a vector, the whole
  // report is dropped with a warning, so the receiver does not get handles without their states.
  auto msg = madeAs<DtAssistantNetStatsFomAttrParamUpdateMsg>(make(DtAssistantNetStatsFomAttrParamUpdateMsgKind));
  if (!msg) return;
  try {
    msg->setCompId(componentId);
    msg->setIsInit(isInitial);
    msg->setAttrParamHandleType(type);
    msg->setObjInterHandles(objInterHandles, DtResizeArray);
    msg->setAttrParamHandles(attrParamHandles, DtResizeArray);
    msg->setObjInterPubSubHandles(objInterPubSubHandles, DtResizeArray);
    msg->setTransports(transports, DtResizeArray);
    msg->setOrders(orders, DtResizeArray);
    msg->setPublishes(publishes, DtResizeArray);
    msg->setSubscribes(subscribes, DtResizeArray);
    msg->setObjInterPublishes(objInterPublishes, DtResizeArray);
    msg->setObjInterSubscribes(objInterSubscribes, DtResizeArray);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Publication and subscription state not sent: " << e.what() << "\n";
    return;
  }
  sendMadeToAssistant(assistant, std::move(msg));
}
