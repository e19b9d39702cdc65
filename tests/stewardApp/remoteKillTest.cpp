// A kill from this host's command-line tool of an LRC whose dorazad runs on another host: host A runs a real steward
// and the dorazad with its hubrelay; host B runs the managers the steward builds (whose models answer the
// tool's commands) and a standard-API federate joined to A's dorazad. B's assistant learns from A's announcements which
// assistant runs the dorazad, and the kill resigns the federate there: the federation at A no longer holds it. A
// dorazad of B's own that listens on every address on the same port is not asked.

#include <QOR/assistant/assistantDeleteFederateMsg.h>
#include <QOR/assistant/stewardExecClient.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "componentMgr.h"
#include "federationsViewStack.h"
#include "localDorazad.h"
#include "programRun.h"
#include "tempDir.h"
#include "twoNetns.h"
#include "waitFor.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6372;
constexpr char const* theFederation = "KilledElsewhere";
constexpr char const* theDisplay = ":49";

// The example dorazad RID with the hubrelay on host A; `own` is the address of the host that reads it.
std::string ridOn(TempDir const& home, char const* own) {
  return home.file("rid.wix", QorTest::readFile(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                                  "(setqb RTI_tcpForwarderAddr \"" + QorTest::theHostAAddress +
                                  "\")\n(setqb RTI_networkInterfaceAddr \"" + own + "\")\n(setqb RTI_mcastTtl 1)\n");
}

TEST(RemoteKill, KillingAnLrcResignsItsFederateAtTheDorazadOfTheOtherHost) {
  // B's own dorazad, when it has one, listens on every address on the port the federate reaches A's on: it serves
  // B's addresses only, and the kill must pass it by.
  struct Case {
    char const* name;
    bool ownDorazadOnEveryAddress;
  };
  for (Case const& c : {Case{"no dorazad on B", false}, Case{"B's own dorazad on every address", true}}) {
    SCOPED_TRACE(c.name);
    TempDir shared("remote-kill");
    std::string const homeA = shared.path() + "/a", homeB = shared.path() + "/b";
    ::mkdir(homeA.c_str(), 0700);
    ::mkdir(homeB.c_str(), 0700);
    QOR_RUN_ON_TWO_HOSTS(
        [&] {
          TempDir home("remote-kill-a");
          ProgramRun::Environment const env = QorTest::stewardEnvironment(home, homeA, thePort, theDisplay);
          ProgramRun steward("steward", {}, env, {}, 200);
          ProgramRun dorazad("dorazad", {"-R", ridOn(home, QorTest::theHostAAddress)}, env, {}, 200);
          EXPECT_TRUE(QorTest::waitForFile(shared.file("done"), 180));
          QorTest::endStewardHost(steward, dorazad, home, env);
        },
        [&] {
          TempDir home("remote-kill-b");
          struct Done {
            std::string file;
            ~Done() { QorTest::TempDir::writeFile(file, "1"); }
          } const done{shared.file("done")};
          ::unsetenv("RTI_ASSISTANT_DISABLE");
          ::setenv("DISPLAY", theDisplay, 1);
          QorTest::ViewStack b(home, thePort, theFederation, true);
          ASSERT_TRUE(b.server->isOk());
          int lrc = -1;
          QObject::connect(
              b.components.get(), &DtAssistantComponentMgr::localFederateJoined,
              [&](DtAssistantComponentInfo const* comp, QORRti::DtString const&, QORRti::DtString const&, unsigned int,
                  QORRti::DtString const&, unsigned int, DtHlaVersionId) { lrc = comp->compId(); });
          // B's own dorazad, when the case has one: a component of B's assistant in a thread of its own, as the
          // assistant is served from this one. It counts the resignations it is asked for.
          struct OwnDorazad {
            std::atomic<bool> listed{false}, done{false};
            std::atomic<int> resignations{0};
            std::thread thread;
            ~OwnDorazad() {
              done = true;
              if (thread.joinable()) thread.join();
            }
          } ownDorazad;
          auto serve = [&] { b.until(0.005, [] { return false; }); };
          // The federate comes once A's assistant has announced its dorazad: A's programs may still be starting.
          DtAssistantInfo assistant;
          int dorazad = -1;
          auto announced = [&] {
            for (auto const& entry : b.connections->connectionsAndConfigurations().connections())
              if (entry.first.useDorazad() &&
                  entry.first.tcpAddress() == QORRti::DtInetAddr(QorTest::theHostAAddress) &&
                  b.connections->getRemoteDorazadLocation(entry.first, assistant, dorazad))
                return true;
            return false;
          };
          ASSERT_TRUE(b.until(120, announced)) << "A's assistant announced no dorazad";
          ProgramRun::Environment env = QorTest::stewardEnvironment(home, homeB, thePort + 1, theDisplay);
          std::string const hold = home.path() + "/hold";
          ProgramRun federate("stats-federate",
                              {"--federation", theFederation, "--rid", ridOn(home, QorTest::theHostBAddress),
                               "--timeout", "150", "--name", "Victim", "--updates", "3", "--hold", hold},
                              env, {}, 180);
          b.view->showFederationsView();
          ASSERT_TRUE(
              b.until(120, [&] { return lrc >= 0 && b.view->viewedConnection().isValid() && b.federateRows() == 1; }))
              << QorTest::rowsText(b) << federate.output() << federate.errors();
          DtRtiConnectionInfo const viewed = b.view->viewedConnection();

          if (c.ownDorazadOnEveryAddress) {
            int const port = viewed.tcpPort();
            ownDorazad.thread = std::thread([&ownDorazad, port] {
              DtStewardExecClient client(thePort + 1);
              if (!client.isConnected()) return;
              client.addWildcardMsgCallback(
                  [](DtAssistantMsg const& msg, void* count) {
                    if (msg.msgKind() == DtAssistantDeleteFederateMsgKind) ++*static_cast<std::atomic<int>*>(count);
                  },
                  &ownDorazad.resignations);
              // On every address, and on the port of A's dorazad.
              QORRti::DtInetAddr const every("0.0.0.0", nullptr), own(QorTest::theHostBAddress, nullptr);
              client.updateForwarderInfo(every, port, own, QORRti::DtInetAddr("239.64.17.2", nullptr), 5000, own, false,
                                         QORRti::DtInetAddr(), 5001, false);
              client.updateIsConnected(true);
              client.sendClientInfo();
              ownDorazad.listed = true;
              // Connected until the test is over (bounded).
              QorTest::waitFor(
                  [&] {
                    client.tick(0);
                    return ownDorazad.done.load();
                  },
                  std::chrono::seconds(180));
            });
            ASSERT_TRUE(b.until(60, [&] {
              if (!ownDorazad.listed) return false;
              for (auto const& [id, component] : b.components->dorazadComponents())
                if (component->connUsed() && component->connUsed()->tcpAddress().isAnyAddr()) return true;
              return false;
            })) << "B's assistant does not list its own dorazad";
          }

          ProgramRun tool("rti", {"kill", std::to_string(lrc)}, env, {}, 60);
          EXPECT_EQ(tool.waitForExit(60, serve), 0) << tool.errors();
          EXPECT_NE(tool.output().find("Kill Component Command succeeded"), std::string::npos) << tool.output();
          EXPECT_TRUE(b.until(60, [&] { return b.federateRows() == 0; }))
              << "the federate stays joined at the other host's dorazad:\n"
              << QorTest::rowsText(b);
          EXPECT_EQ(b.view->viewedConnection(), viewed) << "the view still shows A's dorazad";
          EXPECT_EQ(ownDorazad.resignations.load(), 0) << "B's own dorazad was asked to resign it";
          TempDir::writeFile(hold, "1");
          federate.end(SIGTERM);
        },
        200);
  }
}

}  // namespace
