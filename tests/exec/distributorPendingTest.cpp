// Whether the FOM module distributor still awaits modules it asked federates for, read by the front end while the
// distributor thread runs.

#include <QOR/qzutil/qzThreadedObject.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "asynchronousFileDistributor.h"
#include "captureNotify.h"
#include "execTestUtil.h"
#include "fedExec.h"
#include "tempDir.h"

using namespace exectest;

namespace {

char const* const theFed = "Fed1";

std::unique_ptr<DtFomModuleDistributionMsg> block(std::string const& name, std::string const& data,
                                                  unsigned long source) {
  auto m = std::make_unique<DtFomModuleDistExecMsg>();
  m->setFomModuleName(name.c_str());
  m->setFullFedExName(theFed);
  m->setSourceID(source);
  m->setDestination(0);
  m->setBlock(1, 0, static_cast<unsigned short>(data.size()), data.data());
  return m;
}

bool within(double seconds, std::function<bool()> const& condition) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return condition();
}

}  // namespace

TEST(DistributorRequestsPending, TrueFromTheRequestUntilEveryAwaitedModuleHasArrived) {
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-pending"};
  auto params = ridFrom(dir, plainRid());
  FakeConnMgr mgr(params.get());
  std::unique_ptr<DtFedExec> exec(
      DtFedExec::create(&mgr, {}, theFed, "HLAfloat64Time", QORRti::DtFomType1516e, "", {}, 1, params.get(), 0));
  auto runnable = DtAsyncFileDistributorRunnable::create(exec.get());
  runnable->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(exec.get()));
  runnable->registerRequestedModulesArrivedEvent(DtRequestedModulesArrivedEvent(exec.get()));
  QORRti::DtThreadedObject thread(runnable);
  thread.start();
  EXPECT_FALSE(runnable->requestsPending()) << "nothing asked yet";

  runnable->postCommand(
      std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{"M.xml", "N.xml"}, 0x30001));
  EXPECT_TRUE(within(10.0, [&] { return runnable->requestsPending(); })) << "two modules asked for";

  // One module arrives: the other is still awaited, however often the front end looks meanwhile.
  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("M.xml", "<m/>", 0x30001)));
  bool arrived = within(10.0, [&] {
    auto e = runnable->getNextEvent();
    return e && dynamic_cast<DtRequestedModulesArrivedEvent const*>(e.get()) != nullptr;
  });
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(runnable->requestsPending()) << "N.xml has not arrived";

  // A block from a federate nobody asked changes nothing.
  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30002, *block("N.xml", "<n/>", 0x30002)));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(runnable->requestsPending()) << "a block nobody asked for is no answer";

  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("N.xml", "<n/>", 0x30001)));
  EXPECT_TRUE(within(10.0, [&] { return !runnable->requestsPending(); })) << "both modules arrived";

  runnable->requestStop();
  EXPECT_TRUE(runnable->awaitFinished(10.0));
  thread.stop(true);
}
