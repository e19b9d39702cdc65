// The connection manager's wait with nothing to read lasts the time asked for, also below a millisecond: a short
// wait that returned at once would make the evoke that paces a polling loop spin instead of giving up its processor.
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "asyConMgr.h"
#include "privateNetns.h"

namespace {

std::unique_ptr<DtAsyncConnectionMgr> modelZeroMgr(DtRIDParameters* p) {
  p->setUseDorAzad(false);
  p->setDestAddrString(QORRti::DtString("127.0.0.1"));
  p->setUdpPort(9);
  p->setNotifyLevel(1);
  p->setDataDistMgmt(0);
  p->setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(0));
  DtConnectionMgr::setCreatorFunction(&DtAsyncConnectionMgr::create);
  std::unique_ptr<DtConnectionMgr> mgr(DtConnectionMgr::create(p, true, nullptr));
  DtConnectionMgr::setCreatorFunction(nullptr);
  return std::unique_ptr<DtAsyncConnectionMgr>(static_cast<DtAsyncConnectionMgr*>(mgr.release()));
}

TEST(ConnectionMgrWait, AWaitWithNothingToReadLastsItsTimeEvenBelowAMillisecond) {
  // In a network namespace of its own, so that nothing else sends to the manager's socket.
  QOR_RUN_IN_PRIVATE_NETNS({
    DtRIDParameters p;
    auto mgr = modelZeroMgr(&p);
    ASSERT_NE(mgr, nullptr);
    for (double seconds : {0.0004, 0.0009, 0.003}) {
      auto const start = std::chrono::steady_clock::now();
      mgr->wait(seconds, false);
      double const took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // Only ever longer on a busy machine: the lower bound is the one that holds.
      EXPECT_GE(took, 0.9 * seconds) << "a wait of " << seconds << " s returned after " << took << " s";
    }
    EXPECT_TRUE(mgr->waitForShutdown(1));
  });
}

}  // namespace
