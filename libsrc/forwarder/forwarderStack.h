#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "forwarderNode.h"
#include "hubrelayObserver.h"

class DtRIDParameters;
class DtInOutForwarderPort;

// The daemon's wait between two passes of a node: at most the given seconds for traffic on any of its connections;
// right after a pass that read, it only leaves the processor to others for a moment (a bounded spin) and the next
// pass looks again; while the node is not ready, or nothing is connected, the wait stays short (its handshakes and
// accepts advance on passes, not on traffic).
class DtForwarderWait {
 public:
  void wait(DtForwarderNode& node, double seconds);

 private:
  // The spin after traffic: when the last pass read, whether the waits are spinning now, and the spins in a row
  // that ended in a sleep (after a few only a rare trial spins, until one pays again).
  std::chrono::steady_clock::time_point myLastRead{};
  bool mySpinning = false;
  unsigned int mySpinMisses = 0;
  unsigned int mySpinTrials = 0;
};

// What the forwarder daemon runs: the two processor chains, the node built on them and the processors, made in
// the daemon's order and ended before the node. The daemon program makes and ends the processors itself
// (makeProcessors false).
class DtForwarderStack {
 public:
  DtForwarderStack(DtRIDParameters const* params, bool writeToPipe,
                   QORRti::DtInetEndpoint const& peer = QORRti::DtInetEndpoint(), bool makeProcessors = true);
  ~DtForwarderStack();
  DtForwarderStack(DtForwarderStack const&) = delete;
  DtForwarderStack& operator=(DtForwarderStack const&) = delete;

  int tick(double limit) { return myNode->tick(limit); }
  void waitOnConnections(double seconds) { myWait.wait(*myNode, seconds); }
  bool isReady() const { return myNode->ready(); }
  unsigned long long localNodeId() const { return myNode->localNodeId(); }
  DtInOutForwarderPort* inOutPort() const { return myNode->inOutPort(); }
  DtRtiMsgForwarder* lanForwarder() const { return myNode->lanForwarder(); }
  std::shared_ptr<DtForwarderNode> const& node() const { return myNode; }
  DtHubrelayObserverMgr& observers() { return myObservers; }

  // A processor of the stack, by type (null when it was not made).
  template <class P>
  P* processor() const {
    for (auto const& p : myProcessors)
      if (auto* hit = dynamic_cast<Holder<P>*>(p.get())) return hit->myProcessor.get();
    return nullptr;
  }

 private:
  struct AnyHolder {
    virtual ~AnyHolder() = default;
  };
  template <class P>
  struct Holder : AnyHolder {
    explicit Holder(std::unique_ptr<P> p) : myProcessor(std::move(p)) {}
    std::unique_ptr<P> myProcessor;
  };
  template <class P>
  void make() {
    myProcessors.push_back(std::make_unique<Holder<P>>(std::make_unique<P>(myNode)));
  }

  DtForwarderNode::DtForwarderMessageProcessor myOutChain;
  DtForwarderNode::DtForwarderMessageProcessor myLanChain;
  std::shared_ptr<DtForwarderNode> myNode;
  std::vector<std::unique_ptr<AnyHolder>> myProcessors;
  DtHubrelayObserverMgr myObservers;
  DtForwarderWait myWait;
};
