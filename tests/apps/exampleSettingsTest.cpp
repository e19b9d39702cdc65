// The shipped examples of every generation on the settings their users give them: a dorazad forced to full
// compliance, the example's own RID file, a RID file named on the command line beside a rid.wix in the working
// directory. Each runs as a real program of bin/ in a private network namespace.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "appsTestSteps.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using QorTest::HubrelayReaper;
using QorTest::ProgramRun;
using QorTest::readAll;

std::string const theBin = QOR_BIN_DIR;
// The hubrelay port of exampleDorazadRid.wix.
constexpr int theHubrelayPort = 16418;

// Whether something accepts TCP connections on the loopback port within the time.
bool accepting(int port, double seconds) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool const connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    if (connected) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

bool runs(std::string const& program) { return ::access((theBin + "/" + program).c_str(), X_OK) == 0; }

// Two members of one federation: the first is started, and once it says `ready` the second; both must end well.
struct Pair {
  std::string first, second;
  std::vector<std::string> firstArgs, secondArgs;
  std::string ready;  // what the first says once the second may come ("" when it may come at once)
};

void runPair(Pair const& pair, ProgramRun::Environment const& env, std::string const& cwd) {
  auto const chdirTo = [&cwd] {
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
  };
  ProgramRun first(pair.first, pair.firstArgs, env, chdirTo, 110);
  if (!pair.ready.empty()) {
    ASSERT_TRUE(first.waitForOutput(pair.ready, 60)) << first.output() << first.errors();
  }
  ProgramRun second(pair.second, pair.secondArgs, env, chdirTo, 110);
  EXPECT_EQ(second.waitForExit(100), 0) << pair.second << ":\n" << second.output() << second.errors();
  EXPECT_EQ(first.waitForExit(100), 0) << pair.first << ":\n" << first.output() << first.errors();
}

std::vector<std::string> with(std::string const& role, std::string const& federation, std::string const& rid) {
  std::vector<std::string> args{role, "--federation", federation, "--timeout", "60"};
  if (!rid.empty()) args.insert(args.end(), {"--rid", rid});
  return args;
}

// What the steward's own dorazad connection (its "Force Full Compliance" ticked) makes of every member's settings:
// each compliance setting forced to its compliant value.
std::string const theCompliantSettings =
    "(setqb RTI_forceFullCompliance 1)\n"
    "(setqb RTI_useDorAzad 1) (setqb RTI_internalMsgReliableWhenUsingDorazad 1)\n"
    "(setqb RTI_fomDataTransportTypeControl 0)\n"
    "(setqb RTI_timeMgmt 1) (setqb RTI_dataDistMgmt 1) (setqb RTI_momServiceAvailable 1)\n"
    "(setqb RTI_momFederateUpdateInterval 0) (setqb RTI_strictFomChecking 1) (setqb RTI_checkFlag 1)\n"
    "(setqb RTI_enableHlaObjectNamePrefix 1) (setqb RTI_sendDiscoveredClass 1) (setqb RTI_extend13and1516interop 0)\n"
    "(setqb RTI_processUnknownUpdatesForDiscovery 0) (setqb RTI_enableNameReservation 1)\n"
    "(setqb RTI_enableSaveRestoreWhenUsingDorazad 1) (setqb RTI_fomModuleMerging 1) (setqb RTI_fomModuleSorting 1)\n"
    "(setqb RTI_distributeFedFile 1) (setqb RTI_preferRidToFedSwitchTable 0) (setqb RTI_enableUpdateRateReduction 1)\n"
    "(setqb RTI_throwExceptionCallNotAllowedFromWithinCallback 1) (setqb RTI_use32BitsForValueSize 1)\n"
    "(setqb RTI_dualTransmitFirstInteractionRegions 1)\n"
    "(setqb RTI_strictHLA1516eAttributeOwnershipUnavailableCallback 1)\n"
    "(setqb RTI_nextEventRequestAndRetractServiceEnabled 1)\n";

// Forced to full compliance, a federate reads its object model strictly (for a 1516-2000 federate, the global
// routing space must carry the ServiceGroup dimension); the examples' own object models pass, and every
// generation's examples run through a dorazad on those settings.
TEST(ExampleSettings, EveryGenerationRunsThroughADorazadForcedToFullCompliance) {
  std::vector<Pair> pairs = {
      {"example-car2000", "example-car2000", {}, {}, ""},
      {"example-timed2000", "example-timed2000", {}, {}, "waiting for the follower"},
      {"example-car13", "example-car13", {}, {}, ""},
      {"example-timed13", "example-timed13", {}, {}, "waiting for the follower"},
      {"example-receiver", "example-sender", {}, {}, "waiting up to"},
  };
  for (Pair& pair : pairs) {
    if (!runs(pair.first)) continue;  // a build without that generation
    SCOPED_TRACE(pair.first);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("qor-compliance");
      std::string const rid = dir.file("full.wix", readAll(theBin + "/exampleDorazadRid.wix") + theCompliantSettings);
      ProgramRun::Environment const env = {{"RTI_ASSISTANT_DISABLE", std::string("1")},
                                           {"RTI_PID_PATH", dir.file("hubrelay.pid")},
                                           {"RTI_RID_FILE", std::nullopt}};
      HubrelayReaper reaper{dir.file("hubrelay.pid")};
      ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 115);
      ASSERT_TRUE(accepting(theHubrelayPort, 60)) << dorazad.output() << dorazad.errors();
      bool const timed = pair.first.find("timed") != std::string::npos;
      bool const car = pair.first.find("car") != std::string::npos;
      Pair run = pair;
      run.firstArgs = with(timed ? "lead" : car ? "receive" : "", "Compliant", rid);
      run.secondArgs = with(timed ? "follower" : car ? "send" : "", "Compliant", rid);
      if (!timed && !car) {
        // The 1516-2010 receiver and sender take no role.
        run.firstArgs.erase(run.firstArgs.begin());
        run.secondArgs.erase(run.secondArgs.begin());
      }
      runPair(run, env, dir.path());
      dorazad.end(SIGTERM, 20);
    });
  }
}

// The 1516-2000 and HLA 1.3 car examples meet without the dorazad, on their own default RID (exampleRid.wix beside
// them): they need no synchronization point, which only the dorazad serves.
TEST(ExampleSettings, TheCarExamplesRunOnTheirOwnDefaultSettings) {
  for (std::string const program : {"example-car2000", "example-car13"}) {
    if (!runs(program)) continue;
    SCOPED_TRACE(program);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("qor-car-default");
      ProgramRun::Environment const env = {
          {"RTI_ASSISTANT_DISABLE", std::string("1")}, {"RTI_PID_PATH", dir.path()}, {"RTI_RID_FILE", std::nullopt}};
      runPair({program, program, with("receive", "OwnDefaults", ""), with("send", "OwnDefaults", ""), ""}, env,
              dir.path());
    });
  }
}

// The RID file named on the command line holds the settings alone: a rid.wix in the working directory, or a file
// RTI_RID_FILE names, whose load would fail the ambassador's creation, does not stop the run (the ambassador's
// first look at the statistics switch reads it without the creation arguments and only warns). The settings are
// named, not handed over as text, so that they are not echoed.
TEST(ExampleSettings, TheRidFileNamedOnTheCommandLineWins) {
  struct Case {
    char const* where;
    bool environment;  // the broken file named by RTI_RID_FILE, else lying in the working directory as rid.wix
  };
  // A form left open: loading this file fails the ambassador's creation.
  std::string const broken = "(setqb RTI_udpPort 4001\n(setqb RTI_notifyLevel 4)\n";
  for (Case const c : {Case{"rid.wix", false}, Case{"RTI_RID_FILE", true}}) {
    for (std::string const program : {"example-car2000", "example-timed2000"}) {
      if (!runs(program)) continue;
      SCOPED_TRACE(std::string(program) + " beside " + c.where);
      QOR_RUN_IN_PRIVATE_NETNS({
        QorTest::TempDir dir("qor-rid-named");
        std::string const brokenFile = dir.file(c.environment ? "broken.wix" : "rid.wix", broken);
        bool const timed = program == "example-timed2000";
        std::string const named = theBin + (timed ? "/exampleDorazadRid.wix" : "/exampleRid.wix");
        ProgramRun::Environment env = {{"RTI_ASSISTANT_DISABLE", std::string("1")},
                                       {"RTI_PID_PATH", dir.file("hubrelay.pid")},
                                       {"RTI_RID_FILE", std::nullopt}};
        if (c.environment) env["RTI_RID_FILE"] = brokenFile;
        HubrelayReaper reaper{dir.file("hubrelay.pid")};
        std::optional<ProgramRun> dorazad;
        if (timed) {
          ProgramRun::Environment own = env;
          own["RTI_RID_FILE"] = std::nullopt;
          dorazad.emplace("dorazad", std::vector<std::string>{"-R", named}, own, std::function<void()>{}, 115);
          ASSERT_TRUE(accepting(theHubrelayPort, 60)) << dorazad->output() << dorazad->errors();
        }
        auto const chdirTo = [&dir] {
          if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
        };
        ProgramRun first(program, with(timed ? "lead" : "receive", "Named", named), env, chdirTo, 110);
        if (timed) {
          ASSERT_TRUE(first.waitForOutput("waiting for the follower", 60)) << first.output() << first.errors();
        }
        ProgramRun second(program, with(timed ? "follower" : "send", "Named", named), env, chdirTo, 110);
        EXPECT_EQ(second.waitForExit(100), 0) << second.output() << second.errors();
        EXPECT_EQ(first.waitForExit(100), 0) << first.output() << first.errors();
        for (ProgramRun* run : {&first, &second}) {
          std::string const all = run->output() + run->errors();
          EXPECT_EQ(all.find("DtRIDParameters:: applying"), std::string::npos) << all;
        }
        if (dorazad) dorazad->end(SIGTERM, 20);
      });
    }
  }
}

}  // namespace
