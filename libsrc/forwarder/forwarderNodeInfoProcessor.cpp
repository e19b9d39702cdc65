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

DtForwarderNodeInfoProcessor::DtForwarderNodeInfoProcessor(std::shared_ptr<DtForwarderNode> const& node)
    : myNode(node) {
  myFilter = std::make_unique<DtForwarderNodeInfoFilter>(this, &DtForwarderNodeInfoProcessor::processForwarderNodeMsg);
  myNode->registerOutPortProcessor(myFilter.get());
  myNode->outPort()->addConnectionLostCb(&lostConnection, this);
  myNode->inPort()->addConnectionLostCb(&lostConnection, this);
}

DtForwarderNodeInfoProcessor::~DtForwarderNodeInfoProcessor() {
  myNode->unregisterOutPortProcessor(myFilter.get());
  myNode->outPort()->removeConnectionLostCb(&lostConnection, this);
  myNode->inPort()->removeConnectionLostCb(&lostConnection, this);
}

bool DtForwarderNodeInfoProcessor::processForwarderNodeMsg(DtForwarderNode::Message const& msg) {
  // LAN clients cannot speak for a forwarder link; what they send of these kinds ends here.
  if (msg.first == myNode->localNodeAddress()) return true;
  DtInOutForwarderPort* port = myNode->inOutPort();
  if (port == nullptr) return true;
  port->processConnectionMessages(msg);
  // A link message is its link's alone: relayed, the next forwarder would take it for its own neighbour's and file
  // that neighbour under another forwarder's port, name and id.
  return true;
}
