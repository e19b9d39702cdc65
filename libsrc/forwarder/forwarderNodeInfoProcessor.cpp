#include "forwarderNodeInfoProcessor.h"

#include <QOR/qzutil/qzPrint.h>

#include "extendedRtiMsgForwarder.h"
#include "inOutForwarderPort.h"
#include "rtiMsgs.h"

bool DtForwarderNodeInfoFilter::applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const {
  if (msg.myMessage == nullptr || msg.mySize < 24) return false;
  if (!DtExtendedRtiMsgForwarder::isForwarderInternal(static_cast<unsigned char>(msg.myMessage[5]))) return false;
  if (QORRti::DtNotifyLevel >= 4)
    QORRti::DtDebug << "DtForwarderNodeInfoFilter:: Got msgKind: " << DtRtiMsg::kindString(msg.myMessage) << "\n";
  return true;
}

bool DtForwarderNodeInfoFilter::doMessageProcessing(DtAddrPort const& source,
                                                    DtForwarderPort::DtForwarderMsg& msg) const {
  return (myProcessor->*myCallback)(DtForwarderNode::Message(source, msg));
}

namespace {
int lostConnectionCb(QORRti::DtString const& name, QORRti::DtString const& host, unsigned id,
                     DtForwarderPort::AddressPair const& endpoints, void* self) {
  return static_cast<DtForwarderNodeInfoProcessor*>(self)->lostConnection(name, host, id, endpoints);
}
}  // namespace

DtForwarderNodeInfoProcessor::DtForwarderNodeInfoProcessor(std::shared_ptr<DtForwarderNode> const& node)
    : myNode(node) {
  myFilter = std::make_unique<DtForwarderNodeInfoFilter>(this, &DtForwarderNodeInfoProcessor::processForwarderNodeMsg);
  myNode->registerOutPortProcessor(myFilter.get());
  myNode->outPort()->addConnectionLostCb(&lostConnectionCb, this);
  myNode->inPort()->addConnectionLostCb(&lostConnectionCb, this);
}

DtForwarderNodeInfoProcessor::~DtForwarderNodeInfoProcessor() {
  myNode->unregisterOutPortProcessor(myFilter.get());
  myNode->outPort()->removeConnectionLostCb(&lostConnectionCb, this);
  myNode->inPort()->removeConnectionLostCb(&lostConnectionCb, this);
}

bool DtForwarderNodeInfoProcessor::processForwarderNodeMsg(DtForwarderNode::Message const& msg) {
  // Consumed, where left alone it would be relayed: a LAN client cannot speak for a forwarder link, and a
  // forged one relayed would reach the next forwarder as its neighbour's own (unsafe input).
  if (msg.first == myNode->localNodeAddress()) return true;
  DtInOutForwarderPort* port = myNode->inOutPort();
  if (port == nullptr) return true;
  // The port's dispatch by kind: node information, MAC address, port and connect-to-forwarder each to its handler.
  port->processConnectionMessages(msg);
  // Consumed, where the node would relay it: a link message is its link's alone. Relayed, the next forwarder
  // would take it for its own neighbour's and file that neighbour under another forwarder's port, name and id
  // (corrupted link table).
  return true;
}

int DtForwarderNodeInfoProcessor::lostConnection(QORRti::DtString const&, QORRti::DtString const&, unsigned,
                                                 DtForwarderPort::AddressPair const&) {
  return 0;
}
