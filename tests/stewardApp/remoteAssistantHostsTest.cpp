// What the steward learns from the assistants of other hosts, between two hosts on one link (each a network
// namespace of its own): a real steward on host A, and on host B the peer and the connection information manager
// the steward builds. B finds A by multicast, derives its heartbeats from A's announced memories, and drops A at
// once when A shuts down.

#include <QOR/assistant/stewardPeer.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QObject>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assistantSignalRouter.h"
#include "connInfoMgr.h"
#include "programRun.h"
#include "runInChild.h"
#include "tempDir.h"
#include "twoNetns.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6333;

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

TEST(RemoteAssistants, AnotherHostsStewardIsFoundAnnouncedAndLostWhenItShutsDown) {
  TempDir shared("remote-assistants");
  std::string const homeA = shared.path() + "/a", homeB = shared.path() + "/b";
  ::mkdir(homeA.c_str(), 0700);
  ::mkdir(homeB.c_str(), 0700);
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        ProgramRun::Environment const env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                             {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
                                             {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                             {"RTI_ASSISTANT_HOME", homeA},
                                             {"QT_QPA_PLATFORM", "offscreen"},
                                             {"DISPLAY", ":44"}};
        ProgramRun steward("steward", {}, env, {}, 90);
        EXPECT_TRUE(QorTest::waitForFile(shared.file("found"), 40)) << steward.output() << steward.errors();
        ProgramRun stop("steward", {"-S"}, env, {}, 30);
        EXPECT_EQ(stop.waitForExit(30), 0) << stop.output() << stop.errors();
        EXPECT_EQ(steward.waitForExit(30), 0) << steward.errors();
        EXPECT_TRUE(QorTest::waitForFile(shared.file("done"), 40));
      },
      [&] {
        DtAssistantSignalRouter router;
        auto peer = std::make_shared<DtStewardPeer>(thePort, thePort, QORRti::DtInetAddr("229.7.7.10"),
                                                    QORRti::DtInetAddr("ff12::7:10"), 1, false, QORRti::DtU128(0, 9));
        auto info = std::make_shared<DtAssistantConnectionInfoMgr>(nullptr, peer, router,
                                                                   QORRti::DtFilename(homeB.c_str()), "steward.log");
        std::vector<std::string> events;
        QObject::connect(info.get(), &DtAssistantConnectionInfoMgr::assistantFound,
                         [&](DtAssistantInfo const& a) { events.push_back("found " + std::string(a.hostName().c_str())); });
        QObject::connect(info.get(), &DtAssistantConnectionInfoMgr::assistantLost,
                         [&](DtAssistantInfo const& a) { events.push_back("lost " + std::string(a.hostName().c_str())); });
        router.connectSignals();
        // B's own preferences: it announces a memory of 60 s; A (default preferences) announces 20 s.
        info->setAssistantUpdateInterval(30);
        info->setLightweightMemory(120);
        auto tickUntil = [&](double limit, std::function<bool()> const& condition) {
          double const end = seconds() + limit;
          while (seconds() < end) {
            peer->tick(0.01);
            info->tick();
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
          }
          return condition();
        };
        // B's query at start-up is answered at once by A's heartbeats; a steward that starts later queries B.
        ASSERT_TRUE(tickUntil(40, [&] { return info->remoteAssistants().size() == 1; }));
        EXPECT_EQ(events, std::vector<std::string>{"found " + std::string(DtGetLocalHostName().c_str())});
        DtAssistantState const& a = info->remoteAssistants().begin()->second;
        EXPECT_EQ(a.assistantMemoryPeriod, 20u);
        EXPECT_TRUE(tickUntil(10, [&] { return info->remoteAssistants().begin()->second.lightweightMemoryPeriod == 120; }));
        // Half the smallest announced memory, taking effect at once.
        EXPECT_EQ(info->assistantHeartbeatInterval(), 10u);
        EXPECT_EQ(info->lightweightHeartbeatInterval(), 60u);
        DtAssistantInfo const found = info->remoteAssistants().begin()->first;
        EXPECT_TRUE(found.networkInterfaces().count(QORRti::DtInetAddr(QorTest::theHostAAddress, nullptr)) > 0);
        EXPECT_EQ(info->remoteAssistant(found.uuid()), &info->remoteAssistants().begin()->first);
        std::set<DtAssistantInfo> same;
        EXPECT_EQ(info->getRemoteAssistants(found.hostName(), same), 1);
        QorTest::TempDir::writeFile(shared.file("found"), "1");
        // A's shutdown announces its removal: B drops it at once, long before its memory of 20 s has run out.
        double const asked = seconds();
        EXPECT_TRUE(tickUntil(30, [&] { return info->remoteAssistants().empty(); }));
        EXPECT_LT(seconds() - asked, 20.0);
        EXPECT_EQ(events.back(), "lost " + std::string(DtGetLocalHostName().c_str()));
        QorTest::TempDir::writeFile(shared.file("done"), "1");
      },
      120);
}

}  // namespace
