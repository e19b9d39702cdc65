#pragma once

// Forwarder nodes for the network tests: settings for a node on loopback, ticking several nodes for a while, and
// the verdict of a test body run in a private network namespace.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "forwarderStack.h"
#include "privateNetns.h"

namespace QorTest {

inline std::unique_ptr<DtRIDParameters> nodeParams(std::string const& routes, int lanPort, int fwdPort) {
  auto p = std::make_unique<DtRIDParameters>();
  p->setTcpForwarderAddr("127.0.0.1");
  p->setTcpPort(lanPort);
  p->setDistributedForwarderPort(fwdPort);
  p->setUseRoutesFile(!routes.empty());
  if (!routes.empty()) p->setForwarderRoutesFile(QORRti::DtFilename(routes.c_str()));
  return p;
}

inline void tickAll(std::vector<DtForwarderStack*> const& nodes, int millis) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  while (std::chrono::steady_clock::now() < end) {
    for (auto* n : nodes) n->tick(0.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

inline void expectRan(NetnsResult const& r) {
  if (r.outcome == NetnsOutcome::Unavailable) GTEST_SKIP() << "no private network namespace: " << r.reason;
  EXPECT_EQ(r.outcome, NetnsOutcome::Passed) << r.reason;
}

}  // namespace QorTest
