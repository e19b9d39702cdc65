// A kill from this host's command-line tool of an LRC whose dorazad runs on another host, with stewardd as the
// assistant of both hosts: host A runs stewardd, the dorazad and the hubrelay it starts; host B runs stewardd and a
// standard-API federate (the example follower, waiting for a lead that never comes) joined to A's dorazad. B's
// assistant learns from A's announcements which assistant runs that dorazad; the kill resigns the federate there,
// which ends the federate's process and frees its name in the federation. An assistant that does not take
// commands from other hosts refuses the resignation, and the federate stays. A resignation another assistant
// relays reaches a dorazad only from an assistant heard from, for a federate that dorazad runs.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/connectionAndConfiguration.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "programRun.h"
#include "tempDir.h"
#include "twoNetns.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int theAssistantPort = 6373;
constexpr char const* thePeerPort = "7013";
constexpr char const* theFederation = "KilledElsewhere";

// The example dorazad RID with the dorazad and its hubrelay on host A; `own` is the address of the host that
// reads it.
std::string ridOn(TempDir const& home, char const* own) {
  return home.file("rid.wix", QorTest::readFile(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                                  "(setqb RTI_tcpForwarderAddr \"" + QorTest::theHostAAddress +
                                  "\")\n(setqb RTI_networkInterfaceAddr \"" + own + "\")\n(setqb RTI_mcastTtl 1)\n");
}

// The environment of a host's assistant and of the RTI programs beside it.
ProgramRun::Environment hostEnvironment(TempDir const& home) {
  return {{"RTI_ASSISTANT_DISABLE", std::nullopt},
          {"RTI_ASSISTANT_PORT", std::to_string(theAssistantPort)},
          {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
          {"RTI_PID_PATH", home.file("hubrelay.pid")},
          {"RTI_CONFIG", home.path()}};
}

// Both streams of the program, as far as they came.
std::string allOutput(ProgramRun& run) { return run.output() + run.errors(); }

// Waits (bounded) until either stream of the program holds the text.
bool waitForText(ProgramRun& run, std::string const& text, double seconds) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (allOutput(run).find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline || run.ended())
      return allOutput(run).find(text) != std::string::npos;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool waitForFile(std::string const& path, double seconds) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (::access(path.c_str(), F_OK) != 0) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The assistant id of the LRC of the named program in `rti list` (bounded retries), or -1.
int lrcId(std::string const& program, ProgramRun::Environment const& env, std::string& listed) {
  std::string const title = "Locally Connected LRCs by Assistant ID \n";
  for (int attempt = 0; attempt < 80; ++attempt) {
    ProgramRun tool("rti", {"list"}, env);
    tool.waitForExit(30);
    listed = tool.output();
    std::size_t at = listed.find(title);
    while (at != std::string::npos) {
      std::size_t const line = listed.find("   ", at);
      if (line == std::string::npos) break;
      std::size_t const end = listed.find('\n', line);
      std::string const text = listed.substr(line, end == std::string::npos ? std::string::npos : end - line);
      if (text.find(") " + program + " (") != std::string::npos) return std::atoi(text.c_str());
      at = end;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return -1;
}

// The hubrelay runs as a daemon of its own: it is ended through its pid file, after the dorazad.
void endRelay(std::string const& pidFile) {
  pid_t relay = 0;
  std::ifstream(pidFile) >> relay;
  for (int i = 0; relay > 0 && i < 50 && ::kill(relay, 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (relay > 0) ::kill(relay, SIGKILL);
}

struct Case {
  char const* name;
  bool acceptRemoteCommands;  // of host A's assistant
};

}  // namespace

TEST(StewarddRemoteKill, KillResignsTheFederateThroughTheAssistantOfItsDorazadsHost) {
  for (Case const& c : {Case{"accepting", true}, Case{"refusing", false}}) {
    SCOPED_TRACE(c.name);
    TempDir shared("stewardd-remote-kill");
    std::string const done = shared.file("done"), refused = shared.file("refused");
    QOR_RUN_ON_TWO_HOSTS(
        [&] {
          TempDir home("stewardd-remote-kill-a");
          ProgramRun::Environment const env = hostEnvironment(home);
          std::vector<std::string> args = {
              "-p", std::to_string(theAssistantPort), "--peerPort", thePeerPort, "--peerId", "1"};
          if (c.acceptRemoteCommands) args.push_back("--acceptRemoteCommands");
          ProgramRun steward("stewardd", args, env, {}, 200);
          ASSERT_TRUE(steward.waitForOutput("listening")) << allOutput(steward);
          ProgramRun dorazad("dorazad", {"-R", ridOn(home, QorTest::theHostAAddress)}, env, {}, 200);
          // Host B says when it is done; a refusal is told to it as it comes.
          bool toldRefusal = false;
          auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
          while (::access(done.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
            if (!toldRefusal && allOutput(steward).find("does not accept remote commands") != std::string::npos) {
              TempDir::writeFile(refused, "1");
              toldRefusal = true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          }
          EXPECT_EQ(toldRefusal, !c.acceptRemoteCommands) << allOutput(steward);
          dorazad.end(SIGINT);
          endRelay(home.file("hubrelay.pid"));
          EXPECT_EQ(steward.end(SIGTERM), 0) << allOutput(steward);
        },
        [&] {
          TempDir home("stewardd-remote-kill-b");
          struct Done {
            std::string file;
            ~Done() { TempDir::writeFile(file, "1"); }
          } const finish{done};
          ProgramRun::Environment const env = hostEnvironment(home);
          ProgramRun steward("stewardd",
                             {"-p", std::to_string(theAssistantPort), "--peerPort", thePeerPort, "--peerId", "2"}, env,
                             {}, 200);
          ASSERT_TRUE(steward.waitForOutput("listening")) << allOutput(steward);
          // The federate comes once A's assistant has announced its dorazad: A's programs may still be starting.
          ASSERT_TRUE(waitForText(steward, std::string(") serves ") + QorTest::theHostAAddress + ":16418\n", 120))
              << allOutput(steward);
          std::string const rid = ridOn(home, QorTest::theHostBAddress);
          std::vector<std::string> const options = {"--federation", theFederation, "--rid", rid};
          std::vector<std::string> victimOptions = options;
          victimOptions.insert(victimOptions.end(), {"--timeout", "150"});
          ProgramRun victim("example-follower", victimOptions, env, {}, 200);
          ASSERT_TRUE(victim.waitForOutput(std::string("follower: joined ") + theFederation, 60))
              << victim.output() << victim.errors();
          std::string listed;
          int const id = lrcId("example-follower", env, listed);
          ASSERT_GE(id, 0) << listed;

          ProgramRun tool("rti", {"kill", std::to_string(id)}, env, {}, 60);
          EXPECT_EQ(tool.waitForExit(60), 0) << tool.errors();
          EXPECT_EQ(tool.output(), "Kill Component Command succeeded\n");
          if (!c.acceptRemoteCommands) {
            EXPECT_TRUE(waitForFile(refused, 60)) << allOutput(steward);
            EXPECT_FALSE(victim.ended()) << "the federate stays joined:\n" << victim.output();
            return;
          }
          // The resignation at A's dorazad ends the federate's wait long before its own time-out.
          EXPECT_NE(victim.waitForExit(60), -1) << "the federate stays joined at the other host's dorazad:\n"
                                                << victim.output() << victim.errors() << allOutput(steward);
          // Its name is free in the federation, which nobody else holds: a newcomer of that name joins, and
          // destroys the federation as it leaves.
          std::vector<std::string> newcomerOptions = options;
          newcomerOptions.insert(newcomerOptions.end(), {"--timeout", "1"});
          ProgramRun newcomer("example-follower", newcomerOptions, env, {}, 90);
          newcomer.waitForExit(60);
          EXPECT_NE(newcomer.output().find(std::string("follower: joined ") + theFederation), std::string::npos)
              << newcomer.output() << newcomer.errors();
          EXPECT_NE(newcomer.output().find(std::string("follower: destroyed federation ") + theFederation),
                    std::string::npos)
              << newcomer.output() << newcomer.errors();
          EXPECT_EQ(steward.end(SIGTERM), 0);
        },
        200);
  }
}

namespace {

// One resignation that an assistant of host B asks of host A's stewardd, and what A's stewardd says of it.
struct Relayed {
  bool announced;  // B's assistant announced itself first
  int compId;
  int federation;
  int federate;
  char const* said;
};
// A's only component is a dorazad (id 1) that runs federation 5 with federate 2.
std::vector<Relayed> const theRelayed = {
    {false, 1, 5, 2, "it comes from no assistant this one is connected to"},
    {true, 7, 5, 2, "component 7 is no dorazad of this host"},
    {true, 1, 77, 2, "that dorazad runs no federation 77"},
    {true, 1, 5, 9, "federation 5 of that dorazad has no federate 9"},
    {true, 1, 5, 2, "Resigning federate 2 of federation 5 at dorazad 1"},
};

QORRti::DtNetU128 uuidOf(std::uint64_t low) {
  QORRti::DtU128 value;
  value.myHigh = 0x5157;
  value.myLow = low;
  return QORRti::DtNetU128(value);
}

}  // namespace

TEST(StewarddRemoteKill, ARelayedResignationReachesTheDorazadOnlyFromAKnownAssistantForItsOwnFederate) {
  TempDir shared("stewardd-relayed");
  auto seen = [&](std::size_t k) { return shared.file("seen-" + std::to_string(k)); };
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        TempDir home("stewardd-relayed-a");
        ProgramRun steward("stewardd",
                           {"-p", std::to_string(theAssistantPort), "--peerPort", thePeerPort, "--peerId", "1",
                            "--acceptRemoteCommands"},
                           hostEnvironment(home), {}, 120);
        ASSERT_TRUE(steward.waitForOutput("listening")) << allOutput(steward);
        ::unsetenv("RTI_ASSISTANT_DISABLE");
        // A dorazad of this host as the assistant sees it: its connection, and the federation it runs.
        DtStewardExecClient dorazad(theAssistantPort);
        ASSERT_TRUE(dorazad.isConnected());
        ASSERT_EQ(dorazad.componentId(), 1);
        std::vector<std::unique_ptr<DtAssistantMsg>> got;
        dorazad.addWildcardMsgCallback(
            [](DtAssistantMsg const& msg, void* into) {
              static_cast<std::vector<std::unique_ptr<DtAssistantMsg>>*>(into)->emplace_back(msg.clone(true));
            },
            &got);
        QORRti::DtInetAddr const a(QorTest::theHostAAddress, nullptr);
        dorazad.updateForwarderInfo(a, 16418, a, QORRti::DtInetAddr("239.64.17.2", nullptr), 5000, a, false,
                                    QORRti::DtInetAddr(), 5001, false);
        dorazad.updateIsConnected(true);
        dorazad.sendClientInfo();
        DtAssistantFederationInfo federation("Checked", 5, {}, false);
        DtAssistantFederateInfo member;
        member.setFederateHandle(2);
        member.setFederateName("Member");
        member.setFederationName("Checked");
        federation.updateFederate(member);
        dorazad.sendFederationStateMsg(federation, false);
        auto resignations = [&] {
          int n = 0;
          for (auto const& m : got) n += m->msgKind() == DtAssistantDeleteFederateMsgKind;
          return n;
        };
        for (std::size_t k = 0; k < theRelayed.size(); ++k) {
          bool const taken = k + 1 == theRelayed.size();
          bool said = false;
          for (int i = 0; i < 30000 && !said; ++i) {
            dorazad.tick(0);
            said = allOutput(steward).find(theRelayed[k].said) != std::string::npos && (!taken || resignations() > 0);
            if (!said) QORRti::DtSleep(0.001);
          }
          EXPECT_TRUE(said) << theRelayed[k].said << "\n" << allOutput(steward);
          // A refused one never reaches the dorazad; the taken one may have been asked for more than once.
          EXPECT_TRUE(taken ? resignations() >= 1 : resignations() == 0) << theRelayed[k].said;
          TempDir::writeFile(seen(k), "1");
        }
        for (auto const& m : got) {
          if (m->msgKind() != DtAssistantDeleteFederateMsgKind) continue;
          EXPECT_EQ(static_cast<DtAssistantDeleteFederateMsg const&>(*m).federationHandle(), 5u);
          EXPECT_EQ(static_cast<DtAssistantDeleteFederateMsg const&>(*m).federateHandle(), 2u);
        }
        EXPECT_EQ(steward.end(SIGTERM), 0);
      },
      [&] {
        // Host B's assistant: a bare peer, which announces itself only when told to.
        DtStewardPeer peer(2, std::stoi(thePeerPort), QORRti::DtInetAddr("239.192.35.1", nullptr),
                           QORRti::DtInetAddr("ff15::2301", nullptr), 1, false, uuidOf(2));
        peer.setUuid(peer.uuid());
        struct Heard {
          DtStewardPeer* peer;
          DtAssistantInfo a;
        } heard{&peer, DtAssistantInfo()};
        peer.addMsgCallback(
            DtAssistantInfoMsgKind,
            [](DtAssistantMsg const& msg, void* self) {
              auto* h = static_cast<Heard*>(self);
              if (msg.sourceAddr() == QORRti::DtInetAddr(QorTest::theHostAAddress, nullptr))
                h->a = DtAssistantInfoOfSender(msg, *h->peer);
            },
            &heard);
        for (int i = 0; i < 600 && !heard.a.isValid(); ++i) {
          if (i % 50 == 0) peer.sendQueryMsg();
          peer.tick(0.01);
          QORRti::DtSleep(0.01);
        }
        ASSERT_TRUE(heard.a.isValid()) << "A's assistant never announced itself";
        for (std::size_t k = 0; k < theRelayed.size(); ++k) {
          Relayed const& r = theRelayed[k];
          for (int i = 0; i < 300 && ::access(seen(k).c_str(), F_OK) != 0; ++i) {
            if (r.announced) peer.sendInfoMsg(DtRtiConnectionAndConfiguration(), 60, false, false);
            peer.sendFederateResignMsg(heard.a, r.compId, r.federation, r.federate);
            for (int j = 0; j < 10; ++j) {
              peer.tick(0.01);
              QORRti::DtSleep(0.01);
            }
          }
          EXPECT_EQ(::access(seen(k).c_str(), F_OK), 0) << r.said;
        }
      },
      120);
}
