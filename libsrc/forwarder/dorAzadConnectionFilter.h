/*
 * Watches the out chain for a dorazad's connect and disconnect messages and keeps this node's view
 * of the way to the dorazad. A connect is checked for size and form, then its root forwarder is
 * placed in one of three positions: this node, a member of the local group, or somewhere beyond.
 * That choice sets the inbound and outbound neighbours before the owner's callback runs, so the
 * callback can already query the new route. A disconnect clears both neighbours first and then
 * tells the owner.
 */
#pragma once

#include <QOR/qzutil/qzPrint.h>

#include <ctime>
#include <string>
#include <typeinfo>
#include <vector>

#include "forwarderNode.h"
#include "pendingRequests.h"
#include "rtiMsgs.h"

// Learns from the dorazad connect and disconnect messages crossing the out chain where the dorazad lies as seen
// from this node: the root forwarder (on whose LAN the dorazad runs) and the neighbours through which this node
// reaches it. T is the owning processor: it offers localNodeAddress, isLocalGroupMember and locateGroupPortal.
template <class T>
class DtDorAzadConnectionFilter : public DtForwarderNode::Filter {
 public:
  using ConnectCb = bool (T::*)(DtAddrPort const&, DtDorAzadConnectMsg const&);
  using DisconnectCb = bool (T::*)(DtAddrPort const&, DtDorAzadDisconnectMsg const&);
  using DestinationCb = bool (T::*)(DtAddrPort const&, std::vector<DtAddrPort>&);

  // A filter built this way has no parent and no callbacks. It still records connects and
  // disconnects, but reports them to no one until the setters are called.
  DtDorAzadConnectionFilter() = default;
  DtDorAzadConnectionFilter(T* parent, ConnectCb connect, DisconnectCb disconnect, DestinationCb destinations)
      : myParent(parent), myConnectCb(connect), myDisconnectCb(disconnect), myDestinationCb(destinations) {}

  virtual void setConnectCallback(ConnectCb cb) { myConnectCb = cb; }
  virtual void setDisconnectCallback(DisconnectCb cb) { myDisconnectCb = cb; }
  virtual void setDestinationProcCallback(DestinationCb cb) { myDestinationCb = cb; }
  virtual void setParent(T* parent) { myParent = parent; }
  virtual DtAddrPort upstreamInboundConnection() const { return myInbound; }
  virtual DtAddrPort upstreamOutboundConnection() const { return myOutbound; }
  virtual DtAddrPort rootForwarder() const { return myRoot; }
  virtual bool isUpstreamPortal() const { return myUpstreamPortal; }
  virtual bool dorazadIsFullyCompliant() const { return myFullyCompliant; }

  bool applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const override {
    // The size is tested before msgKind reads the header, so a runt is left to the other filters
    // instead of being read past its end.
    if (msg.mySize < 24) return false;
    auto kind = DtRtiMsg::msgKind(msg.myMessage);
    bool ours = kind == DtDorAzadDisconnectMsgKind || kind == DtDorAzadConnectMsgKind;
    if (ours && QORRti::DtNotifyLevel >= 3)
      QORRti::DtVerbose << DtTimeOfDayText() << ": DtDorAzadConnectionFilter<" << typeName()
                        << ">:: Got msgKind: " << DtRtiMsg::kindToString(kind) << "\n";
    return ours;
  }
  // Without a parent or a callback the destination list stays as it was and false is returned.
  bool doDestinationProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const&,
                               std::vector<DtAddrPort>& destinations) const override {
    return myParent != nullptr && myDestinationCb != nullptr ? (myParent->*myDestinationCb)(source, destinations)
                                                             : false;
  }
  // Returning true ends the message's way here, as the dropped ones show; false lets it go on.
  bool doMessageProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg& msg) const override {
    // Viewed as a message class, bytes whose header claims another size would be read past what was received.
    if (static_cast<unsigned long>(msg.mySize) != DtRtiMsg::totalSize(msg.myMessage)) {
      QORRti::DtWarn << "DtDorAzadConnectionFilter:: dropped a message whose size is not the size received\n";
      return true;
    }
    // The filter interface is const, but learning the route changes this object, so the const is
    // cast away for connect and disconnect alone.
    auto* self = const_cast<DtDorAzadConnectionFilter*>(this);
    if (DtRtiMsg::msgKind(msg.myMessage) == DtDorAzadConnectMsgKind) return self->connect(source, msg);
    return self->disconnect(source, msg);
  }

 private:
  static char const* typeName() { return typeid(T*).name(); }
  // The unset value of a route: isAnyAddr() on its address is the test used for "no dorazad
  // known".
  static DtAddrPort none() { return {QORRti::DtInetAddr(), 0}; }

  bool connect(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg& msg) {
    // A second connect without a disconnect between only warns; the newer one replaces the route.
    if (!myInbound.first.isAnyAddr())
      QORRti::DtWarn << "DtDorAzadConnectionFilter:: New RTI Connection overrides previous!\n";
    DtDorAzadConnectMsg connect(reinterpret_cast<DtNetExecConnectMsg const*>(msg.myMessage), nullptr);
    // Stays empty when the size test alone fails, because wellFormed is then not called.
    QORRti::DtString why;
    // A connect too short for its fields (or with a host name past its end) would be read past its bytes.
    if (msg.mySize < 58 || !connect.wellFormed(why)) {
      QORRti::DtWarn << "DtDorAzadConnectionFilter:: malformed dorazad connect message ignored: " << why << "\n";
      return true;
    }
    // Taken before the callback may rewrite the message, so myRoot keeps the port that arrived.
    myRoot = {connect.rootForwarderAddr(), static_cast<int>(connect.rootForwarderPort())};
    myFullyCompliant = connect.fullyCompliant();
    if (myParent != nullptr && myRoot == myParent->localNodeAddress()) {
      myUpstreamPortal = true;
      myInbound = myOutbound = myRoot;
    } else if (myParent != nullptr && myParent->isLocalGroupMember(myRoot)) {
      myInbound = myOutbound = myRoot;
    } else {
      // The root lies outside the local group: messages from the dorazad come in through the
      // neighbour that passed this connect on, while those to it leave through the portal on the
      // route to the root. The two may differ.
      myInbound = source;
      myUpstreamPortal = true;
      myOutbound = myParent != nullptr ? myParent->locateGroupPortal(myRoot) : none();
      // With no portal found, replies go back the way the connect came, so the outbound side is
      // unset only if the source itself is.
      if (myOutbound.first.isAnyAddr()) myOutbound = myInbound;
    }
    QORRti::DtInfo << DtTimeOfDayText() << ": DtDorAzadConnectionFilter<" << typeName()
                   << ">:: dorazad connection established upstream via " << myInbound.first.toDtString() << ":"
                   << myInbound.second;
    if (myInbound != myOutbound)
      QORRti::DtInfo << " (inbound) and " << myOutbound.first.toDtString() << ":" << myOutbound.second << " (outbound)";
    QORRti::DtInfo << "\n";
    if (myParent != nullptr && myConnectCb != nullptr) {
      // The callback works on connect, not on the raw bytes, so its changes count only once copied
      // back. The copy is made only at equal length, which keeps it within the received message.
      bool result = (myParent->*myConnectCb)(source, connect);
      // A callback may rewrite the message on its way on.
      if (static_cast<int>(connect.length()) == msg.mySize)
        std::copy(connect.bytes(), connect.bytes() + msg.mySize, msg.myMessage);
      return result;
    }
    return false;
  }

  bool disconnect(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg& msg) {
    if (myInbound.first.isAnyAddr() || myOutbound.first.isAnyAddr())
      QORRti::DtWarn << "DtDorAzadConnectionFilter<" << typeName() << ">:: Unknown dorazad disconnected!\n";
    // Cleared even when the message proves too short below: the route is forgotten whether or not
    // the owner can be told.
    myInbound = myOutbound = none();
    QORRti::DtInfo << "DtDorAzadConnectionFilter<" << typeName() << ">:: dorazad connection lost\n";
    if (myParent == nullptr || myDisconnectCb == nullptr) return false;
    // Too short to be viewed as a disconnect message, so it ends here and the callback is not
    // called.
    if (msg.mySize < 28) return true;
    DtDorAzadDisconnectMsg disconnect(reinterpret_cast<DtNetDesignatedFederateMsg const*>(msg.myMessage), nullptr);
    return (myParent->*myDisconnectCb)(source, disconnect);
  }

  DtAddrPort myInbound = none();
  DtAddrPort myOutbound = none();
  DtAddrPort myRoot = none();
  bool myFullyCompliant = false;
  bool myUpstreamPortal = false;
  T* myParent = nullptr;
  ConnectCb myConnectCb = nullptr;
  DisconnectCb myDisconnectCb = nullptr;
  DestinationCb myDestinationCb = nullptr;
};
