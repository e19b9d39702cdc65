#include "forwarderStack.h"

#include <QOR/rtisupport/RIDparams.h>

#include "dorAzadHandshakeProcessor.h"
#include "federateProcessors.h"
#include "forwarderFedexMsgProcessor.h"
#include "forwarderNodeInfoProcessor.h"
#include "forwarderPingProcessor.h"
#include "multicastSubscriptionProcessor.h"
#include "rtiMessageForwarder.h"
#include "smartForwardingProcessor.h"

#include <thread>

namespace {

// A reply through the hub (a bound after a time request, the answer to a query) follows the message that asked for
// it within tens of microseconds: less than the hub's sleep and wake-up cost.
constexpr std::chrono::microseconds theSpinAfterRead{200};
constexpr unsigned int theSpinMisses = 4;
constexpr unsigned int theSpinTrialEvery = 64;
// A yield that kept the hub off the processor this long gave it to other work: on a busy machine a spin only delays
// the hub behind it (a sleeping hub is woken ahead of it), so the spin ends there.
constexpr std::chrono::microseconds theYieldTaken{50};

}  // namespace

DtForwarderStack::DtForwarderStack(DtRIDParameters const* params, bool writeToPipe,
                                   QORRti::DtInetEndpoint const& peer, bool makeProcessors) {
  myNode =
      DtForwarderNode::create(params, &myOutChain, &myLanChain, params->distributedForwarderPort(), peer, writeToPipe);
  myObservers.setForwarderNode(myNode);
  if (!makeProcessors) return;
  make<DtDorAzadHandshakeProcessor>();
  make<DtForwarderFedexMsgProcessor>();
  make<DtForwarderPingProcessor>();
  make<DtFederateCounterProcessor>();
  make<DtForwarderNodeInfoProcessor>();
  DtMulticastSubscriptionProcessor::setMaxFederates(static_cast<unsigned>(params->maxNumFederates()));
  make<DtMulticastSubscriptionProcessor>();
  make<DtFederateConnectProcessor>();
  if (params->smartForwardingLevel() != 0) make<DtSmartForwardingProcessor>();
}

DtForwarderStack::~DtForwarderStack() {
  myObservers.removeAllObservers();
  myObservers.setForwarderNode(nullptr);
  // Last made, first ended: each processor unregisters from a node that is still there.
  while (!myProcessors.empty()) myProcessors.pop_back();
  myNode.reset();
}

void DtForwarderWait::wait(DtForwarderNode& node, double seconds) {
  using Clock = std::chrono::steady_clock;
  DtRtiMsgForwarder* lan = node.lanForwarder();
  Clock::time_point const now = Clock::now();
  if (lan && lan->lastPassRead()) {
    if (mySpinning) mySpinMisses = 0;
    mySpinning = false;
    myLastRead = now;
  }
  DtSelectParams sets;
  node.selectParams(sets);
  if (myLastRead != Clock::time_point{} && now - myLastRead < theSpinAfterRead &&
      (mySpinning || mySpinMisses < theSpinMisses || ++mySpinTrials % theSpinTrialEvery == 0)) {
    // The spin looks at the descriptors only, not through a whole pass of the node: the message it waits for is
    // taken up within a look, a system call, of its coming.
    mySpinning = true;
    Clock::time_point const until = myLastRead + theSpinAfterRead;
    // Waiting on the connections' readiness set alone, the look is the set's own, and the pass that follows takes
    // what it found.
    auto const& interest = sets.interest();
    DtRtiMsgForwarder* const looks =
        lan && lan->readinessDescriptor() >= 0 && interest.size() == 1 &&
                interest.begin()->first == lan->readinessDescriptor() && interest.begin()->second == 1
            ? lan
            : nullptr;
    for (;;) {
      if (looks ? looks->lookForInput() : sets.select(0) != 0) return;
      Clock::time_point const before = Clock::now();
      if (before >= until) break;
      std::this_thread::yield();
      if (Clock::now() - before >= theYieldTaken) break;
    }
  }
  if (lan) {
    lan->forgetLook();
    lan->acknowledgeReads();
  }
  if (mySpinning) ++mySpinMisses;
  mySpinning = false;
  myLastRead = Clock::time_point{};
  // New connections are accepted on every pass, so the wait stays short while nobody is connected.
  double wait = (sets.interest().empty() || !node.ready()) ? std::min(seconds, 0.05) : seconds;
  // Connections left waiting for the traffic's sake are taken up when their turn comes, traffic or not.
  if (lan && lan->acceptsHeld()) wait = std::min(wait, lan->acceptsHeldFor());
  sets.select(wait);
}
