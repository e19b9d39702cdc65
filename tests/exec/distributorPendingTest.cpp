// Whether the FOM module distributor still awaits modules it asked federates for, read by the front end while the
// distributor thread runs.

#include <QOR/qzutil/qzThreadedObject.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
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

// The distributor's pending requests are its table's: requests waiting to be served. The thread serves a request
// at once, so none waits; modules asked of a federate are no such request. What it asked for still decides which
// blocks it takes: one from a federate it did not ask is refused, the asked federate's completes the module.
TEST(DistributorRequestsPending, TheTablesAnswerWhileModulesAreFetched) {
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-pending"};
  auto params = ridFrom(dir, plainRid());
  FakeConnMgr mgr(params.get());
  std::unique_ptr<DtFedExec> exec(
      DtFedExec::create(&mgr, {}, theFed, "HLAfloat64Time", QORRti::DtFomType1516e, "", {}, 1, params.get(), 0));
  auto runnable = DtAsyncFileDistributorRunnable::create(exec.get());
  runnable->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(exec.get()));
  runnable->registerRequestedModulesArrivedEvent(DtRequestedModulesArrivedEvent(exec.get()));
  CaptureNotify warn(QORRti::DtWarn, 1);
  QORRti::DtThreadedObject thread(runnable);
  thread.start();
  EXPECT_FALSE(runnable->requestsPending()) << "nothing asked yet";

  // The events up to and including the command of the given class coming back.
  std::vector<std::unique_ptr<DtDistributorThreadEvent>> seen;
  auto until = [&](auto const* command) {
    using Command = std::remove_cv_t<std::remove_pointer_t<decltype(command)>>;
    return within(10.0, [&] {
      while (auto e = runnable->getNextEvent()) {
        bool const done = dynamic_cast<Command const*>(e.get()) != nullptr;
        seen.push_back(std::move(e));
        if (done) return true;
      }
      return false;
    });
  };
  auto arrived = [&] {
    std::vector<QORRti::DtString> names;
    for (auto const& e : seen)
      if (auto const* a = dynamic_cast<DtRequestedModulesArrivedEvent const*>(e.get()))
        names.insert(names.end(), a->names().begin(), a->names().end());
    return names;
  };

  runnable->postCommand(
      std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{"M.xml", "N.xml"}, 0x30001));
  ASSERT_TRUE(until(static_cast<DtGetFileFromDistributorCmd const*>(nullptr)));
  EXPECT_FALSE(runnable->requestsPending()) << "modules asked of a federate wait for no serving here";

  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30002, *block("N.xml", "<n/>", 0x30002)));
  ASSERT_TRUE(until(static_cast<DtDistributionMsgCmd const*>(nullptr)));
  EXPECT_TRUE(arrived().empty()) << "a block from a federate nobody asked is refused";
  EXPECT_NE(warn.all().find("refused: the dorazad did not ask that federate for it."), std::string::npos)
      << warn.all();

  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("N.xml", "<n/>", 0x30001)));
  ASSERT_TRUE(until(static_cast<DtDistributionMsgCmd const*>(nullptr)));
  EXPECT_EQ(arrived(), std::vector<QORRti::DtString>{"N.xml"});
  EXPECT_FALSE(runnable->requestsPending());

  runnable->requestStop();
  EXPECT_TRUE(runnable->awaitFinished(10.0));
  thread.stop(true);
}
