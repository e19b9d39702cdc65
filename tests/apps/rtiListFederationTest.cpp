// A real federation seen from the shell: stewardd as the host's assistant, a dorazad with the hubrelay it starts,
// two standard-API federates (the example follower and manager) joined through them, and `rti list` run as a user runs
// it.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;

constexpr int theAssistantPort = 6207;

std::string readAll(std::string const& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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

// The hubrelay runs as a daemon of its own: it is ended through its pid file, after the dorazad.
struct HubrelayReaper {
  std::string pidFile;
  ~HubrelayReaper() {
    std::ifstream in(pidFile);
    pid_t pid = 0;
    if (!(in >> pid) || pid <= 0) return;
    for (int i = 0; i < 50 && ::kill(pid, 0) == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ::kill(pid, SIGKILL);
  }
};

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
    // (the RID's RTI_distributedForwarderPort, 5000 by default).
    std::string const forwarders = rti({"list", "hubrelay"}, env);
    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    EXPECT_NE(
        forwarders.find("\nThis Forwarder (127.0.0.1:5000, " + std::string(host) + ", 127.0.0.1(127.0.0.1):5000)"),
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
      // Gone without telling the components to stop using it (an ended stewardd tells them): they lose the link
      // and wait for the next one.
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
