#include "forwarderStack.h"

#include <QOR/rtisupport/RIDparams.h>

#include "dorAzadHandshakeProcessor.h"
#include "federateProcessors.h"
#include "forwarderFedexMsgProcessor.h"
#include "forwarderNodeInfoProcessor.h"
#include "forwarderPingProcessor.h"
#include "multicastSubscriptionProcessor.h"
#include "smartForwardingProcessor.h"

DtForwarderStack::DtForwarderStack(DtRIDParameters const* params, bool writeToPipe,
                                   QORRti::DtInetEndpoint const& peer) {
  myNode =
      DtForwarderNode::create(params, &myOutChain, &myLanChain, params->distributedForwarderPort(), peer, writeToPipe);
  make<DtDorAzadHandshakeProcessor>();
  make<DtForwarderFedexMsgProcessor>();
  make<DtForwarderPingProcessor>();
  make<DtFederateCounterProcessor>();
  make<DtForwarderNodeInfoProcessor>();
  DtMulticastSubscriptionProcessor::setMaxFederates(static_cast<unsigned>(params->maxNumFederates()));
  make<DtMulticastSubscriptionProcessor>();
  make<DtFederateConnectProcessor>();
  if (params->smartForwardingLevel() != 0) make<DtSmartForwardingProcessor>();
  myObservers.setForwarderNode(myNode);
}

DtForwarderStack::~DtForwarderStack() {
  myObservers.removeAllObservers();
  myObservers.setForwarderNode(nullptr);
  // Last made, first ended: each processor unregisters from a node that is still there.
  while (!myProcessors.empty()) myProcessors.pop_back();
  myNode.reset();
}

void DtForwarderStack::waitOnConnections(double seconds) {
  DtSelectParams sets;
  myNode->selectParams(sets);
  // New connections are accepted on every pass, so the wait stays short while nobody is connected.
  double wait = (sets.interest().empty() || !myNode->ready()) ? std::min(seconds, 0.05) : seconds;
  sets.select(wait);
}
