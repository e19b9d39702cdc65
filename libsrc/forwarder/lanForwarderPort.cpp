/*
 * Connects the node to its LAN by wrapping one extended message forwarder, which the constructor
 * creates, opens and wires to the base port's callbacks. Incoming traffic is pulled one message at
 * a time through getNextMsg and tagged with this port's own key, while the send methods check the
 * size and hand the bytes to the same forwarder. Readiness comes either from the constructor, when
 * a routes file configures the map, or later from setForwarderId. A static creator function lets
 * other code substitute its own port class in create.
 */
#include "lanForwarderPort.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <bitset>

#include "dorAzadTrackingFilter.h"
#include "extendedRtiMsgForwarder.h"
#include "filteredTcpForwarder.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"

// The function-local static is built on first use, so a creator can be installed during the static
// initialisation of another translation unit.
DtLanForwarderPort::Creator& DtLanForwarderPort::creator() {
  static Creator theCreator;
  return theCreator;
}

DtForwarderPort* DtLanForwarderPort::create(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& map,
                                            QORRti::DtInetAddr const& address, int port,
                                            QORRti::DtInetEndpoint const& peer) {
  // An empty creator means the default class; a creator that is set decides alone what is
  // returned, and the caller gets its result unchecked.
  if (creator()) return creator()(params, map, address, port, peer);
  return new DtLanForwarderPort(params, map, address, port, peer);
}

// An empty function passed here puts the default port class back, since create tests the stored
// function before calling it.
void DtLanForwarderPort::setCreatorFunction(Creator c) {
  auto* fn = c.target<DtForwarderPort* (*)(DtRIDParameters const*, std::shared_ptr<DtRouteMap> const&,
                                           QORRti::DtInetAddr const&, int, QORRti::DtInetEndpoint const&)>();
  // Storing create itself would make create call itself through the creator without end, so that
  // one is ignored and the present creator stays.
  if (fn != nullptr && *fn == &DtLanForwarderPort::create) return;
  creator() = std::move(c);
}

DtLanForwarderPort::DtLanForwarderPort(DtRIDParameters const* params, std::shared_ptr<DtRouteMap> const& map,
                                       QORRti::DtInetAddr const& address, int port, QORRti::DtInetEndpoint const& peer)
    : DtForwarderPort(params, map, address, port, peer) {
  // The id is looked up from this port's own address and port, the same pair that is set as the
  // root address below.
  unsigned long const id = static_cast<unsigned long>(map->nodeIdByAddress({address, port}));
  myForwarder = std::make_unique<DtExtendedRtiMsgForwarder>(id, params, true);
  // The dorazad connect messages made here name this node by its key, which the forwarders compare the root with;
  // the LAN side's own address (RTI_tcpForwarderAddr, a loopback one among them) would name no node, and the node
  // holding the dorazad would look for another way to it.
  myForwarder->setRootAddress({address, port});
  myForwarder->init();  // throws when the LAN port cannot be opened
  if (map->isConfiguredViaRoutesFile())
    QORRti::DtInfo << "Forwarder ID = " << map->localNodeId() << "\n";
  else
    QORRti::DtInfo << "Forwarder node\n";
  QORRti::DtInfo << "LAN Port     = " << params->tcpPort() << "\n";
  // Registered only after init has returned: when it throws, the constructor ends there and no
  // callback to this half-built port has been handed out.
  myForwarder->addFederateJoinedCb(&DtForwarderPort::federateJoined, this);
  myForwarder->addFederateResignedCb(&DtForwarderPort::federateResigned, this);
  myForwarder->addSocketAdditionCb(&DtForwarderPort::connectionEstablished, this);
  myForwarder->addSocketRemovalCb(&DtForwarderPort::connectionLost, this);
  myForwarder->addExecConnectionEstablishedCb(&DtForwarderPort::execConnected, this);
  myForwarder->addExecConnectionLostCb(&DtForwarderPort::execDisconnected, this);
  myForwarder->applyFilters();
  // With a routes file the node's id is known already, so the port is ready at once; otherwise
  // isReady stays false until setForwarderId is called.
  if (map->isConfiguredViaRoutesFile()) myPortReady = true;
}

DtLanForwarderPort::~DtLanForwarderPort() {
  if (myForwarder) {
    // The exec callbacks are taken off before the forwarder is destroyed, so its teardown cannot
    // call them on a port that is itself being destroyed.
    myForwarder->removeExecConnectionEstablishedCb(&DtForwarderPort::execConnected, this);
    myForwarder->removeExecConnectionLostCb(&DtForwarderPort::execDisconnected, this);
  }
  myForwarder.reset();
}

DtRtiMsgForwarder* DtLanForwarderPort::forwarder() const { return myForwarder.get(); }

DtFederateTrackingFilter* DtLanForwarderPort::fedTrackingFilter() const { return myForwarder->fedHandleTrackingFilter(); }

void DtLanForwarderPort::setWanInterest(std::function<bool(char const*, unsigned long)> interest) {
  myForwarder->setWanInterest(std::move(interest));
}

// Returns the port's key with an empty message when the forwarder has nothing to give, so callers
// must look at the message and not at the key.
DtForwarderPort::Received DtLanForwarderPort::getNextMsg() {
  Received r{key(), DtForwarderMsg()};
  std::vector<char> const* next = myForwarder->getNextMsg();
  if (next == nullptr || next->empty()) return r;
  // Nothing is copied: the message points into the forwarder's own buffer, so it must be used or
  // copied before that buffer changes. The const_cast is there only because myMessage is a pointer
  // to non-const.
  r.second.myMessage = const_cast<char*>(next->data());
  r.second.mySize = static_cast<int>(next->size());
  // The trace reads header fields, so a message under 24 bytes is returned without being printed.
  if (QORRti::DtNotifyLevel >= 4 && r.second.mySize >= 24) {
    char const* b = r.second.myMessage;
    QORRti::DtDebug << "DtLanForwarderPort::getNextMsg:\nSender: " << myAddress.toDtString().stdString() << ":"
                    << myPort << " Msg Size: " << r.second.mySize << " Msg Kind: " << DtRtiMsg::kindString(b) << "("
                    << static_cast<unsigned>(DtRtiMsg::msgKind(b)) << ") Fedex Hand: " << DtRtiMsg::fedExHandle(b)
                    << " Fed Hand: " << DtRtiMsg::federateHandle(b) << " Seq Num: " << DtRtiMsg::sequenceNumber(b)
                    << " Flags: " << std::bitset<8>(DtRtiMsg::flags(b)).to_string()
                    << " Metadata Size: " << DtRtiMsg::metadataSize(b) << '\n';
  }
  return r;
}

void DtLanForwarderPort::sendByTransport(DtForwarderMsg const& msg) const {
  // A message with no data or shorter than the 24 bytes of a header is dropped silently; the
  // caller gets no sign of it.
  if (msg.myMessage == nullptr || msg.mySize < 24) return;
  myForwarder->sendByTransport(msg.myMessage, static_cast<unsigned long>(msg.mySize), msg.myTransport != 0);
}

void DtLanForwarderPort::sendToAllReliable(DtForwarderMsg const& msg) const {
  if (msg.myMessage == nullptr || msg.mySize < 24) return;
  myForwarder->sendToAllReliable(msg.myMessage, static_cast<unsigned long>(msg.mySize));
}

// The list of keys is ignored: on the LAN a send to a list goes out as a reliable send to all.
void DtLanForwarderPort::sendToListReliable(DtForwarderMsg const& msg, std::vector<DtAddrPort> const&) const {
  sendToAllReliable(msg);
}

// The queued sockets are brought up to date before the flush, so that it works on the present set.
// Gives 0 on success and -1 when the forwarder's flush reports failure.
int DtLanForwarderPort::flush() {
  myForwarder->updateTcpForwarderQueuedSockets();
  return myForwarder->flush() ? 0 : -1;
}

// The readiness set stands for the connections: a wait costs by the connections with traffic, sees descriptors past
// a select set's size, and is not woken by a connection the flow control holds back (whose input would wake every
// wait at once).
void DtLanForwarderPort::selectParams(DtSelectParams& params) { myForwarder->selectParams(params); }

// The key is not used, because the answer concerns the whole LAN side: -1 once the forwarder says
// it should stop, 0 until then.
int DtLanForwarderPort::checkConnectionStatus(DtAddrPort const*) {
  // The LAN work is done in getNextMsg; this only starts a tick's count of it (and serves the LAN while the node,
  // not ready, polls no message).
  myForwarder->connectionsChecked();
  return myForwarder->shouldStop() ? -1 : 0;
}

std::vector<DtAddrPort> DtLanForwarderPort::connections() const { return myForwarder->connections(); }

void DtLanForwarderPort::listenToMulticastGroup(QORRti::DtInetAddr const& group) {
  myForwarder->listenToMulticastGroup(group);
}

void DtLanForwarderPort::dropMulticastGroup(QORRti::DtInetAddr const& group) { myForwarder->dropMulticastGroup(group); }

void DtLanForwarderPort::updateFederateConnectionId(unsigned long oldId, unsigned long newId) {
  myForwarder->updateFederateConnectionId(oldId, newId);
}

void DtLanForwarderPort::setForwarderId(unsigned long id) {
  myForwarder->setForwarderId(id);
  // Without a routes file the port becomes ready here, whatever the id; with one it was ready from
  // construction and only the id changes.
  if (!myRouteMap->isConfiguredViaRoutesFile()) myPortReady = true;
}

bool DtLanForwarderPort::populateConnectionInformation(unsigned& count, unsigned& hasExec,
                                                       std::vector<QORRti::DtString>& names,
                                                       std::vector<QORRti::DtInetAddr>& addresses) const {
  count = 0;
  hasExec = myForwarder->hasExec() ? 1 : 0;
  names.clear();
  addresses.clear();
  for (auto const& e : myForwarder->getConnToConnInfoMap()) {
    // Entries without connection information are skipped in the count and in both vectors, so
    // count equals the size of each and names[i] belongs to addresses[i].
    if (!e.second) continue;
    ++count;
    names.emplace_back(e.second->myFederateName.c_str());
    addresses.push_back(e.second->myAddress);
  }
  return true;
}
