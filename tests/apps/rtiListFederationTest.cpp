// A real federation seen from the shell: stewardd as the host's assistant, a dorazad with the hubrelay it starts,
// two standard-API federates (the example follower and manager) joined through them, and `rti list` run as a user runs
// it.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "appsTestSteps.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using QorTest::HubrelayReaper;
using QorTest::ProgramRun;
using QorTest::readAll;

constexpr int theAssistantPort = 6207;

// `rti` with the arguments; its standard output once it ended with status 0, else "".
std::string rti(std::vector<std::string> const& args, ProgramRun::Environment const& env) {
  ProgramRun tool("rti", args, env);
  int status = tool.waitForExit(30);
  EXPECT_EQ(status, 0) << tool.errors();
  return status == 0 ? tool.output() : std::string();
}

// Runs `rti` until its output holds every fragment (bounded); the last output.
std::string rtiUntil(std::vector<std::string> const& args, ProgramRun::Environment const& env,
                     std::vector<std::string> const& fragments) {
  std::string out;
  for (int attempt = 0; attempt < 40; ++attempt) {
    out = rti(args, env);
    bool all = true;
    for (auto const& f : fragments) all = all && out.find(f) != std::string::npos;
    if (all) return out;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return out;
}

}  // namespace

TEST(RtiListFederation, ListsTheDorazadItsFederationAndFederatesAndTheHubrelay) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("qor-rti-list");
    std::string const rid = dir.file("dorazad.wix", readAll(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                                                        "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n"
                                                        "(setqb RTI_mcastTtl 0)\n");
    ProgramRun::Environment env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                   {"RTI_ASSISTANT_PORT", std::to_string(theAssistantPort)},
                                   // The client port follows: the RID check refuses the two set alike.
                                   {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                   {"RTI_PID_PATH", dir.file("hubrelay.pid")},
                                   {"RTI_CONFIG", dir.path()}};
    HubrelayReaper reaper{dir.file("hubrelay.pid")};
    ProgramRun steward("stewardd", {"-p", std::to_string(theAssistantPort)}, env);
    ASSERT_TRUE(steward.waitForOutput("listening")) << steward.errors();
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 90);
    std::string const components =
        rtiUntil({"list"}, env, {"Locally Connected dorazads", "Locally Connected Forwarders"});
    EXPECT_NE(components.find("Locally Connected dorazads by Assistant ID"), std::string::npos)
        << components << dorazad.output() << dorazad.errors();

    // Both wait for the example lead, which never comes, and stay joined meanwhile.
    std::vector<std::string> const options = {"--federation", "RtiListed", "--rid", rid, "--timeout", "20"};
    ProgramRun first("example-follower", options, env, {}, 90);
    ASSERT_TRUE(first.waitForOutput("follower: joined RtiListed", 30)) << first.output() << first.errors();
    ProgramRun second("example-manager", options, env, {}, 90);
    ASSERT_TRUE(second.waitForOutput("manager: joined RtiListed", 30)) << second.output() << second.errors();

    std::string const dorazads = rtiUntil({"list", "dorazad"}, env, {") RtiListed \n", "\t   2) "});
    EXPECT_NE(dorazads.find("Information from local dorazad Connections\n"), std::string::npos) << dorazads;
    EXPECT_NE(dorazads.find(") RtiListed \n\t   1) "), std::string::npos) << dorazads;
    EXPECT_NE(dorazads.find("\n\t   2) "), std::string::npos) << dorazads;
    // The dorazad names each federate by its type.
    EXPECT_NE(dorazads.find(") ExampleFollower ("), std::string::npos) << dorazads;
    EXPECT_NE(dorazads.find(") ExampleManager ("), std::string::npos) << dorazads;
    std::string const all = rti({"list"}, env);
    // Both federates' LRCs, one line each.
    std::size_t const lrcs = all.find("Locally Connected LRCs by Assistant ID \n");
    ASSERT_NE(lrcs, std::string::npos) << all;
    std::size_t const end = all.find("\n\n", lrcs);
    std::string const lrcLines = all.substr(lrcs, end == std::string::npos ? std::string::npos : end - lrcs);
    EXPECT_EQ(std::count(lrcLines.begin(), lrcLines.end(), '\n'), 2) << all;
    // Each joined federate's LRC is named by its program and process id, not by a component number.
    EXPECT_NE(lrcLines.find(") example-follower ("), std::string::npos) << all;
    EXPECT_NE(lrcLines.find(") example-manager ("), std::string::npos) << all;
    EXPECT_EQ(lrcLines.find("LRC #"), std::string::npos) << all;
    // The hubrelay the dorazad started describes itself by its name, host and the forwarder port it listens on
    // (the RID's RTI_distributedForwarderPort, 5000 by default). It runs with the RID's routes file, which names no
    // forwarder: it enters itself as "address:port", and with a routes file that name is its host name too.
    std::string const forwarders = rti({"list", "hubrelay"}, env);
    EXPECT_NE(forwarders.find("\nThis Forwarder (127.0.0.1:5000, 127.0.0.1:5000, 127.0.0.1(127.0.0.1):5000)"),
              std::string::npos)
        << forwarders;

    EXPECT_EQ(rti({"shutdownall"}, env), "");
    EXPECT_EQ(steward.waitForExit(10), 0);
    first.end(SIGTERM);
    second.end(SIGTERM);
    dorazad.end(SIGINT);
  });
}

// The components that found no assistant at their start (none ran, and without a display none was started) look for
// one again while they run: a stewardd started after the federation lists the dorazad, its hubrelay, the joined
// federates' LRCs and the federation; so does a second one started after the first was lost.
TEST(RtiListFederation, AStewardStartedAfterTheFederationFindsItsComponents) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("qor-rti-late");
    std::string const rid = dir.file("dorazad.wix", readAll(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                                                        "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n"
                                                        "(setqb RTI_mcastTtl 0)\n");
    ProgramRun::Environment env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                   {"RTI_ASSISTANT_PORT", std::to_string(theAssistantPort)},
                                   {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                   {"DISPLAY", std::nullopt},
                                   {"RTI_PID_PATH", dir.file("hubrelay.pid")},
                                   {"RTI_CONFIG", dir.path()}};
    HubrelayReaper reaper{dir.file("hubrelay.pid")};
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 120);
    std::vector<std::string> const options = {"--federation", "LateListed", "--rid", rid, "--timeout", "90"};
    ProgramRun first("example-follower", options, env, {}, 120);
    ASSERT_TRUE(first.waitForOutput("follower: joined LateListed", 40)) << first.output() << first.errors();
    ProgramRun second("example-manager", options, env, {}, 120);
    ASSERT_TRUE(second.waitForOutput("manager: joined LateListed", 40)) << second.output() << second.errors();

    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "the first steward" : "a steward started after the first ended");
      ProgramRun steward("stewardd", {"-p", std::to_string(theAssistantPort)}, env);
      ASSERT_TRUE(steward.waitForOutput("listening")) << steward.errors();
      std::string const components = rtiUntil(
          {"list"}, env,
          {"Locally Connected dorazads by Assistant ID", "Locally Connected Forwarders", ") example-follower (",
           ") example-manager ("});
      EXPECT_NE(components.find("Locally Connected dorazads by Assistant ID"), std::string::npos) << components;
      EXPECT_NE(components.find("Locally Connected Forwarders"), std::string::npos) << components;
      EXPECT_NE(components.find(") example-follower ("), std::string::npos) << components;
      EXPECT_NE(components.find(") example-manager ("), std::string::npos) << components;
      std::string const dorazads =
          rtiUntil({"list", "dorazad"}, env, {") LateListed \n", ") ExampleFollower (", ") ExampleManager ("});
      EXPECT_NE(dorazads.find(") LateListed \n"), std::string::npos) << dorazads;
      EXPECT_NE(dorazads.find(") ExampleFollower ("), std::string::npos) << dorazads;
      EXPECT_NE(dorazads.find(") ExampleManager ("), std::string::npos) << dorazads;
      // Gone as a crashed one is: the components lose the link and wait for the next one.
      steward.end(SIGKILL);
    }
    // The federation ran on meanwhile, untouched by the stewards coming and going.
    EXPECT_EQ(first.output().find("Exception"), std::string::npos) << first.output() << first.errors();
    first.end(SIGTERM);
    second.end(SIGTERM);
    dorazad.end(SIGINT);
  });
}

// An operator's resignation of one federate, by the dorazad (`rti delete`, as the steward's "Resign Federate") or by
// the federate's own LRC (`rti kill` of its component): the federate is told, the other runs on, and neither they nor
// the hubrelay report a message of the removed federate as dropped.
TEST(RtiListFederation, AnOperatorResignationLeavesTheOthersWithoutDropReports) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // The examples' RID (reliable internal messages, resign answers, heartbeats) and the README's shortest one.
    std::string const examples = readAll(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix");
    std::string const readme =
        "(setqb RTI_useDorAzad 1)\n(setqb RTI_configureConnectionWithRid 1)\n"
        "(setqb RTI_tcpForwarderAddr \"127.0.0.1\")\n(setqb RTI_tcpPort 4000)\n"
        "(setqb RTI_destAddrString \"239.64.17.2\")\n";
    struct Case {
      char const* name;
      std::string const* rid;
      char const* told;  // what the removed federate says
    } const cases[] = {{"delete", &examples, "the dorazad's operator removed it"},
                       {"kill", &examples, "Federate Resigned by Assistant."},
                       {"delete", &readme, "the dorazad's operator removed it"},
                       {"kill", &readme, "Federate Resigned by Assistant."}};
    for (auto const& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (c.rid == &readme ? " with the README's RID" : " with the examples' RID"));
      QorTest::TempDir dir("qor-rti-resign");
      std::string const rid =
          dir.file("dorazad.wix", *c.rid +
                                      "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n(setqb RTI_mcastTtl 0)\n"
                                      "(setqb RTI_logFileDirectory \"" + dir.path() + "\")\n"
                                      "(setqb RTI_hubrelayLogFileName \"hubrelay.log\")\n");
      ProgramRun::Environment env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                     {"RTI_ASSISTANT_PORT", std::to_string(theAssistantPort)},
                                     {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                     {"RTI_PID_PATH", dir.file("hubrelay.pid")},
                                     {"RTI_CONFIG", dir.path()}};
      std::string hubrelayLog;
      {
        HubrelayReaper reaper{dir.file("hubrelay.pid")};
        ProgramRun steward("stewardd", {"-p", std::to_string(theAssistantPort)}, env);
        ASSERT_TRUE(steward.waitForOutput("listening")) << steward.errors();
        ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 90);
        std::vector<std::string> const options = {"--federation", "Resigned", "--rid", rid, "--timeout", "40"};
        ProgramRun first("example-follower", options, env, {}, 90);
        ASSERT_TRUE(first.waitForOutput("follower: joined Resigned", 30)) << first.output() << first.errors();
        ProgramRun second("example-manager", options, env, {}, 90);
        ASSERT_TRUE(second.waitForOutput("manager: joined Resigned", 30)) << second.output() << second.errors();
        std::string const all = rtiUntil({"list"}, env, {"Locally Connected dorazads", ") example-manager ("});
        std::size_t const dorazadLine = all.find("Locally Connected dorazads by Assistant ID \n");
        std::size_t const managerLine = all.rfind('\n', all.find(") example-manager ("));
        ASSERT_NE(dorazadLine, std::string::npos) << all;
        ASSERT_NE(managerLine, std::string::npos) << all;
        std::string const dorazadId = std::to_string(std::atoi(all.c_str() + dorazadLine + 44));
        std::string const managerId = std::to_string(std::atoi(all.c_str() + managerLine + 1));
        ASSERT_NE(rtiUntil({"list", "dorazad"}, env, {") Resigned \n", "\t   2) ExampleManager"}).find(
                      "\t   2) ExampleManager"),
                  std::string::npos);
        std::vector<std::string> const command = std::string(c.name) == "delete"
                                                     ? std::vector<std::string>{"delete", dorazadId, "1", "2"}
                                                     : std::vector<std::string>{"kill", managerId};
        rti(command, env);
        EXPECT_EQ(second.waitForExit(30), 1) << second.output() << second.errors();
        EXPECT_NE(second.output().find(c.told), std::string::npos) << second.output() << second.errors();
        // The follower is still a member: the dorazad lists it alone.
        std::string const left = rtiUntil({"list", "dorazad"}, env, {") Resigned \n\t   1) ExampleFollower"});
        EXPECT_EQ(left.find("ExampleManager"), std::string::npos) << left;
        EXPECT_FALSE(first.ended()) << first.output() << first.errors();
        for (std::string const* text : {&first.output(), &first.errors(), &second.output(), &second.errors()})
          EXPECT_EQ(text->find("dropped a"), std::string::npos) << *text;
        first.end(SIGTERM);
        dorazad.end(SIGINT);
        steward.end(SIGTERM);
      }
      // The hubrelay has ended with the dorazad (the reaper waited for it): its log is complete.
      hubrelayLog = readAll(dir.file("hubrelay.log"));
      EXPECT_EQ(hubrelayLog.find("dropped a"), std::string::npos) << hubrelayLog;
    }
  });
}

namespace {

// The environment of stewardd, the RTI programs and `rti` in one test directory.
ProgramRun::Environment assistantEnvironment(QorTest::TempDir const& dir) {
  return {{"RTI_ASSISTANT_DISABLE", std::nullopt},     {"RTI_ASSISTANT_PORT", std::to_string(theAssistantPort)},
          {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt}, {"DISPLAY", std::nullopt},
          {"RTI_PID_PATH", dir.file("hubrelay.pid")},  {"RTI_CONFIG", dir.path()}};
}

// The examples' RID, with the notices of the dorazad (its federates' resignations) shown.
std::string examplesRid(QorTest::TempDir const& dir) {
  return dir.file("dorazad.wix", readAll(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                                     "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n(setqb RTI_mcastTtl 0)\n"
                                     "(setqb RTI_notifyLevel 2)\n");
}

std::string both(ProgramRun& run) { return run.output() + run.errors(); }

}  // namespace

// An assistant ended by a signal (a service stop, a logout) is gone as a crashed one is: the joined federate is not
// resigned and the dorazad keeps its hubrelay. They carry on without it, the next stewardd finds them again, and the
// federate runs its whole exchange with a lead that joins afterwards.
TEST(RtiListFederation, AStewarddEndedByASignalLeavesTheFederationRunning) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("qor-rti-steward-ends");
    std::string const rid = examplesRid(dir);
    ProgramRun::Environment const env = assistantEnvironment(dir);
    HubrelayReaper reaper{dir.file("hubrelay.pid")};
    auto steward =
        std::make_unique<ProgramRun>("stewardd", std::vector<std::string>{"-p", std::to_string(theAssistantPort)}, env);
    ASSERT_TRUE(steward->waitForOutput("listening")) << steward->errors();
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 200);
    // The federates come once the dorazad and its hubrelay are up.
    rtiUntil({"list"}, env, {"Locally Connected dorazads", "Locally Connected Forwarders"});
    std::vector<std::string> const options = {"--federation", "Carried", "--rid", rid, "--timeout", "90"};
    ProgramRun follower("example-follower", options, env, {}, 200);
    ASSERT_TRUE(follower.waitForOutput("follower: joined Carried", 40)) << both(follower);
    // The assistant knows the federate's LRC and the dorazad: it could tell them to go.
    std::string const known =
        rtiUntil({"list"}, env, {"Locally Connected dorazads", "Locally Connected Forwarders", ") example-follower ("});
    ASSERT_NE(known.find(") example-follower ("), std::string::npos) << known;
    EXPECT_EQ(steward->end(SIGTERM), 0) << steward->output() << steward->errors();
    steward.reset();

    // The components look for an assistant again every 5 s: the next one lists them, still there.
    ProgramRun next("stewardd", {"-p", std::to_string(theAssistantPort)}, env);
    ASSERT_TRUE(next.waitForOutput("listening")) << next.errors();
    std::string listed;
    for (int attempt = 0; attempt < 120; ++attempt) {
      listed = rti({"list"}, env);
      if (listed.find("Locally Connected dorazads") != std::string::npos &&
          listed.find(") example-follower (") != std::string::npos)
        break;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_NE(listed.find(") example-follower ("), std::string::npos) << listed << both(follower);
    EXPECT_FALSE(follower.ended()) << both(follower);
    EXPECT_FALSE(dorazad.ended()) << both(dorazad);

    ProgramRun lead("example-lead", options, env, {}, 200);
    EXPECT_EQ(lead.waitForExit(150), 0) << both(lead);
    EXPECT_EQ(follower.waitForExit(60), 0) << both(follower);
    for (std::string const& text : {both(follower), both(lead)})
      EXPECT_EQ(text.find("Federate Resigned by Assistant."), std::string::npos) << text;
    EXPECT_FALSE(dorazad.ended()) << both(dorazad);
    EXPECT_EQ(both(dorazad).find("lost its connection to the Hubrelay"), std::string::npos) << both(dorazad);
    EXPECT_EQ(next.end(SIGTERM), 0);
    dorazad.end(SIGINT);
  });
}

// `rti shutdownall` ends this host's RTI in the order that keeps what each needs: the federates are resigned through
// the dorazad while it and its hubrelay run (the dorazad hears each resignation), then the dorazad closes while its
// hubrelay still runs, then the hubrelay and the assistant go.
TEST(RtiListFederation, ShutdownallResignsTheFederatesThroughTheRunningDorazadBeforeClosingIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("qor-rti-shutdownall");
    std::string const rid = examplesRid(dir);
    ProgramRun::Environment const env = assistantEnvironment(dir);
    HubrelayReaper reaper{dir.file("hubrelay.pid")};
    ProgramRun steward("stewardd", {"-p", std::to_string(theAssistantPort)}, env, {}, 120);
    ASSERT_TRUE(steward.waitForOutput("listening")) << steward.errors();
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 120);
    // The federates come once the dorazad and its hubrelay are up.
    rtiUntil({"list"}, env, {"Locally Connected dorazads", "Locally Connected Forwarders"});
    std::vector<std::string> const options = {"--federation", "ShutDown", "--rid", rid, "--timeout", "60"};
    ProgramRun follower("example-follower", options, env, {}, 120);
    ASSERT_TRUE(follower.waitForOutput("follower: joined ShutDown", 40)) << both(follower);
    ProgramRun manager("example-manager", options, env, {}, 120);
    ASSERT_TRUE(manager.waitForOutput("manager: joined ShutDown", 40)) << both(manager);
    std::string const known = rtiUntil(
        {"list"}, env,
        {"Locally Connected dorazads", "Locally Connected Forwarders", ") example-follower (", ") example-manager ("});
    ASSERT_NE(known.find(") example-manager ("), std::string::npos) << known;

    ProgramRun tool("rti", {"shutdownall"}, env, {}, 90);
    EXPECT_EQ(tool.waitForExit(60), 0) << tool.errors();
    EXPECT_EQ(steward.waitForExit(10), 0) << both(steward);
    for (ProgramRun* federate : {&follower, &manager}) {
      EXPECT_NE(federate->waitForExit(20), -1) << both(*federate);
      EXPECT_NE(both(*federate).find("Federate Resigned by Assistant."), std::string::npos) << both(*federate);
    }
    EXPECT_NE(dorazad.waitForExit(20), -1) << both(dorazad);
    std::string const closed = both(dorazad);
    EXPECT_EQ(closed.find("lost its connection to the Hubrelay"), std::string::npos) << closed;
    // Each resignation reached the dorazad.
    for (char const* type : {"ExampleFollower", "ExampleManager"}) {
      bool heard = false;
      for (std::size_t at = closed.find("has resigned from federation \"ShutDown\""); at != std::string::npos && !heard;
           at = closed.find("has resigned from federation \"ShutDown\"", at + 1)) {
        std::size_t const line = closed.rfind('\n', at);
        heard = closed.substr(line == std::string::npos ? 0 : line, at - (line == std::string::npos ? 0 : line))
                    .find(type) != std::string::npos;
      }
      EXPECT_TRUE(heard) << type << " not resigned at the dorazad:\n" << closed;
    }
  });
}

// `rti delete` checks the handles against the federations the dorazad lists: a federation or federate it does not
// run is reported as a failure (exit status 1) and nothing is resigned; the joined federate stays.
TEST(RtiListFederation, DeleteOfAFederationOrFederateThatIsNotThereFails) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("qor-rti-delete-missing");
    std::string const rid = examplesRid(dir);
    ProgramRun::Environment const env = assistantEnvironment(dir);
    HubrelayReaper reaper{dir.file("hubrelay.pid")};
    ProgramRun steward("stewardd", {"-p", std::to_string(theAssistantPort)}, env, {}, 120);
    ASSERT_TRUE(steward.waitForOutput("listening")) << steward.errors();
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 120);
    // The federates come once the dorazad and its hubrelay are up.
    rtiUntil({"list"}, env, {"Locally Connected dorazads", "Locally Connected Forwarders"});
    std::vector<std::string> const options = {"--federation", "Kept", "--rid", rid, "--timeout", "60"};
    ProgramRun follower("example-follower", options, env, {}, 120);
    ASSERT_TRUE(follower.waitForOutput("follower: joined Kept", 40)) << both(follower);
    std::string const all = rtiUntil({"list"}, env, {"Locally Connected dorazads"});
    std::size_t const dorazadLine = all.find("Locally Connected dorazads by Assistant ID \n");
    ASSERT_NE(dorazadLine, std::string::npos) << all;
    std::string const id = std::to_string(std::atoi(all.c_str() + dorazadLine + 44));
    ASSERT_NE(
        rtiUntil({"list", "dorazad"}, env, {"\t1) Kept \n\t   1) ExampleFollower"}).find("\t   1) ExampleFollower"),
        std::string::npos);
    struct Case {
      std::vector<std::string> args;
      std::string said;
    } const cases[] = {
        {{"delete", id, "9", "1"}, "Delete Federate Command failed, dorazad " + id + " runs no federation 9\n"},
        {{"delete", id, "1", "7"},
         "Delete Federate Command failed, federation 1 (Kept) of dorazad " + id + " has no federate 7\n"},
        {{"delete", id, "0", "0"}, "Delete Federate Command failed, dorazad " + id + " runs no federation 0\n"},
    };
    for (Case const& c : cases) {
      ProgramRun tool("rti", c.args, env);
      EXPECT_EQ(tool.waitForExit(30), 1) << c.said << tool.output() << tool.errors();
      EXPECT_EQ(tool.output(), c.said);
    }
    EXPECT_NE(
        rtiUntil({"list", "dorazad"}, env, {"\t1) Kept \n\t   1) ExampleFollower"}).find("\t   1) ExampleFollower"),
        std::string::npos);
    EXPECT_FALSE(follower.ended()) << both(follower);
    follower.end(SIGTERM);
    dorazad.end(SIGINT);
    steward.end(SIGTERM);
  });
}

// Without an assistant on the host (the usual case: none runs, and without a display none is started) the
// components say nothing of the one they did not find at the default notify level; they run as they would with one.
TEST(RtiListFederation, ComponentsWithoutAnAssistantDoNotWarnOfIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("qor-rti-no-assistant");
    std::string const rid = examplesRid(dir);
    ProgramRun::Environment const env = assistantEnvironment(dir);
    HubrelayReaper reaper{dir.file("hubrelay.pid")};
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 120);
    // A loaded host may keep the starting dorazad from answering the first creation in time: the federate runs
    // again then.
    std::string said;
    bool joined = false;
    for (int attempt = 0; attempt < 4 && !joined; ++attempt) {
      ProgramRun follower("example-follower", {"--federation", "Alone", "--rid", rid, "--timeout", "2"}, env, {}, 90);
      follower.waitForExit(60);
      said += both(follower);
      joined = said.find("follower: joined Alone") != std::string::npos;
    }
    EXPECT_TRUE(joined) << said;
    dorazad.end(SIGINT);
    for (std::string const& text : {said, both(dorazad)})
      EXPECT_EQ(text.find("Failed to connect to Steward."), std::string::npos) << text;
  });
}

// A federate whose RID fails its checks at start-up (here a port that the assistant's port already takes), with an
// assistant running and the default notify level: the error shows, and reaches the assistant as a pop-up, but the
// assistant protocol's dumps (of the pop-up, of the link's close) and the RID load's debug level do not follow it.
TEST(RtiListFederation, AFederateStartUpErrorBesideAnAssistantShowsNoProtocolDumps) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("qor-rti-startup-error");
    std::string examples = readAll(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix");
    // The examples' own lower level taken out: the default one is in force.
    std::size_t const level = examples.find("(setqb RTI_notifyLevel 1)");
    ASSERT_NE(level, std::string::npos);
    examples.erase(level, std::string("(setqb RTI_notifyLevel 1)").size());
    std::string const rid = dir.file("clash.wix", examples +
                                                      "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n"
                                                      "(setqb RTI_udpPort " +
                                                      std::to_string(theAssistantPort) + ")\n");
    ProgramRun::Environment const env = assistantEnvironment(dir);
    ProgramRun steward("stewardd", {"-p", std::to_string(theAssistantPort)}, env, {}, 90);
    ASSERT_TRUE(steward.waitForOutput("listening")) << steward.errors();
    ProgramRun follower("example-follower", {"--federation", "Clash", "--rid", rid, "--timeout", "2"}, env, {}, 90);
    follower.waitForExit(60);
    std::string const text = both(follower);
    EXPECT_NE(text.find("Each port must have a unique value. Please check your RID file."), std::string::npos) << text;
    for (char const* dump : {"Assistant Client Sent Message", "MsgKind:", "RTI=>connect"})
      EXPECT_EQ(text.find(dump), std::string::npos) << dump << " in:\n" << text;
    EXPECT_EQ(steward.end(SIGTERM), 0);
  });
}
