// The steward program as the runtime starts it: started by a component's client, it becomes this host's assistant
// server, the command-line tool lists through it, and `steward -S` from another process shuts it down. A second
// steward hands over silently; requests with no assistant running end by themselves; a bad interface gives its
// message. Each case in a private network namespace.

#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardToAssistantClient.h>
#include <QOR/qzutil/qzUtil.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "localDorazad.h"
#include "privateNetns.h"
#include "programRun.h"
#include "runInChild.h"
#include "screenshot.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6303;
constexpr char const* theDisplay = ":57";

std::string stewardProgram() { return std::filesystem::canonical(std::string(QOR_BIN_DIR) + "/gui/steward"); }

std::string linkOf(std::string const& path) {
  char buf[4096];
  ssize_t n = ::readlink(path.c_str(), buf, sizeof buf - 1);
  return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// The steward processes of this network namespace (the detached ones a component's client started included).
std::vector<pid_t> stewardsHere() {
  std::vector<pid_t> found;
  std::string const program = stewardProgram(), netns = linkOf("/proc/self/ns/net");
  DIR* proc = ::opendir("/proc");
  if (!proc) return found;
  while (dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0') continue;
    std::string base = std::string("/proc/") + entry->d_name;
    if (linkOf(base + "/exe") != program || linkOf(base + "/ns/net") != netns) continue;
    std::ifstream stat(base + "/stat");
    std::string pidText, name, state;
    stat >> pidText >> name >> state;
    if (state != "Z") found.push_back(static_cast<pid_t>(pid));
  }
  ::closedir(proc);
  return found;
}

// Ends, by their ids, the stewards this test started and that are still there.
struct StewardReaper {
  ~StewardReaper() {
    for (pid_t pid : stewardsHere()) ::kill(pid, SIGKILL);
  }
};

// The variables the test, the tool and the programs it starts share.
void useAssistantHere(std::string const& home) {
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
  ::setenv("RTI_ASSISTANT_CLIENT_PORT", std::to_string(thePort).c_str(), 1);
  ::setenv("RTI_ASSISTANT_HOME", home.c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The assistant accepts the components of its own X display only; the offscreen platform does not open it.
  ::setenv("DISPLAY", theDisplay, 1);
}

ProgramRun::Environment theirs(std::string const& home) {
  return {{"RTI_ASSISTANT_DISABLE", std::nullopt},
          {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
          {"RTI_ASSISTANT_CLIENT_PORT", std::to_string(thePort)},
          {"RTI_ASSISTANT_HOME", home},
          {"QT_QPA_PLATFORM", "offscreen"},
          {"DISPLAY", theDisplay}};
}

template <class Condition>
bool waitFor(double seconds, Condition condition) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return condition();
}

TEST(StewardProgram, StartedByAComponentItServesTheHostAndShutsDownOnForcedRequest) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    {
      // A component's client finds no assistant and starts this installation's steward, then connects to it.
      DtStewardLrcClient lrc(thePort);
      ASSERT_TRUE(lrc.initialize());
      ASSERT_TRUE(lrc.isConnected()) << "the started steward serves the component";
      EXPECT_GT(lrc.componentId(), 0);
      std::vector<pid_t> running = stewardsHere();
      ASSERT_EQ(running.size(), 1u);

      ProgramRun list("rti", {"list"}, theirs(home.path()));
      EXPECT_EQ(list.waitForExit(30, [&] { lrc.readAndProcess(0); }), 0);
      EXPECT_NE(list.output().find("LRC"), std::string::npos) << list.output();

      // A second plain steward finds the running one and goes without a word.
      ProgramRun second("gui/steward", {}, theirs(home.path()));
      EXPECT_EQ(second.waitForExit(30, [&] { lrc.readAndProcess(0); }), 0);
      EXPECT_EQ(second.errors().find("Error starting Steward"), std::string::npos);
      EXPECT_EQ(stewardsHere().size(), 1u);

      // A dialog request goes to the running assistant and the requester goes.
      ProgramRun history("gui/steward", {"-H"}, theirs(home.path()));
      EXPECT_EQ(history.waitForExit(30, [&] { lrc.readAndProcess(0); }), 0);
      EXPECT_EQ(stewardsHere().size(), 1u) << "the request did not start a second assistant";

      // The preferences went to the configuration directory named by RTI_ASSISTANT_HOME.
      EXPECT_TRUE(std::filesystem::exists(home.path() + "/4.6/steward.xml"));

      ProgramRun stop("gui/steward", {"-S"}, theirs(home.path()));
      EXPECT_EQ(stop.waitForExit(30, [&] { lrc.readAndProcess(0); }), 0);
      EXPECT_TRUE(waitFor(15, [] { return stewardsHere().empty(); })) << "the running steward has gone";
      EXPECT_TRUE(waitFor(10, [&] {
        lrc.readAndProcess(0.05);
        return !lrc.isConnected();
      })) << "the component was told to stop using it";
    }
  });
}

TEST(StewardProgram, RequestsWithoutARunningAssistantEndByThemselves) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    for (char const* request : {"-s", "-S"}) {
      ProgramRun run("gui/steward", {request}, theirs(home.path()));
      EXPECT_EQ(run.waitForExit(40), 0) << request;
      EXPECT_TRUE(stewardsHere().empty()) << request << " never becomes the assistant";
      EXPECT_FALSE(std::filesystem::exists(home.path() + "/4.6")) << request << " writes nothing";
    }
    ProgramRun both("gui/steward", {"-s", "-S"}, theirs(home.path()));
    EXPECT_EQ(both.waitForExit(40), 0);
    EXPECT_NE(both.output().find("Disabling \"Force Shutdown\", \"Request Shutdown\" takes precedence\n"),
              std::string::npos);
  });
}

TEST(StewardProgram, BadInterfaceOrOptionsGiveAClearMessage) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    auto env = theirs(home.path());
    env["RTI_ASSISTANT_INTERFACE"] = "no.such.address";
    {
      ProgramRun run("gui/steward", {"-d"}, env);
      // The error box waits for its OK; its text is also on the diagnostic stream.
      EXPECT_TRUE(waitFor(20,
                          [&] {
                            return run.output().find("\"RTI_ASSISTANT_INTERFACE\" is invalid") != std::string::npos ||
                                   run.errors().find("\"RTI_ASSISTANT_INTERFACE\" is invalid") != std::string::npos;
                          }))
          << run.output() << run.errors();
      run.end(SIGKILL);
    }
    ProgramRun bad("gui/steward", {"-n", "lots"}, theirs(home.path()));
    EXPECT_EQ(bad.waitForExit(20), 1);
    EXPECT_NE(bad.errors().find("-n needs an integer level"), std::string::npos);
  });
}

// A variable of a running process's environment; empty when it has none.
std::string environmentOf(pid_t pid, std::string const& name) {
  std::string const text = QorTest::readFile("/proc/" + std::to_string(pid) + "/environ");
  std::string const prefix = name + "=";
  for (std::size_t at = 0; at < text.size();) {
    std::size_t const end = std::min(text.find('\0', at), text.size());
    if (text.compare(at, prefix.size(), prefix) == 0) return text.substr(at + prefix.size(), end - at - prefix.size());
    at = end + 1;
  }
  return std::string();
}

// Keeps the component's connection served for a while (its messages read), bounded.
void serve(DtStewardLrcClient& lrc, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) lrc.readAndProcess(0.02);
}

TEST(StewardProgram, ShutdownIsTakenFromItsOwnUserOnlyAndARequestAsksWhileComponentsAreThere) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    // The runtime starts the steward with its library directory in front of the component's own path, which stays.
    std::string const ownPath = "/nonexistent/qor-library-path-mark";
    ::setenv("LD_LIBRARY_PATH", ownPath.c_str(), 1);
    DtStewardLrcClient lrc(thePort);
    ASSERT_TRUE(lrc.initialize());
    ASSERT_TRUE(lrc.isConnected());
    ASSERT_EQ(stewardsHere().size(), 1u);
    pid_t const assistant = stewardsHere().front();
    std::string const path = environmentOf(assistant, "LD_LIBRARY_PATH");
    EXPECT_EQ(path.size() > ownPath.size() ? path.substr(path.size() - ownPath.size()) : path, ownPath) << path;
    EXPECT_EQ(path.rfind('/', 0), 0u) << "only absolute directories: " << path;
    EXPECT_EQ(environmentOf(assistant, "LD_PRELOAD"), std::getenv("LD_PRELOAD") ? std::getenv("LD_PRELOAD") : "");
    auto const serving = [assistant] {
      std::vector<pid_t> const running = stewardsHere();
      return std::find(running.begin(), running.end(), assistant) != running.end();
    };

    // Another user of this host asks for a forced shutdown: refused.
    QorTest::ChildResult other = QorTest::runInChild(
        [] {
          if (::setgid(65534) != 0 || ::setuid(65534) != 0) return 3;
          DtStewardToAssistantClient client(thePort);
          if (!client.isConnected()) return 4;
          client.sendShutdownMessage(DtAssistantShutdownMsg::DtForceShutdown);
          for (int i = 0; i < 20; ++i) QORRti::DtSleep(0.1);
          return 0;
        },
        30);
    EXPECT_EQ(other.exitCode, 0) << other.output;
    serve(lrc, 3);
    EXPECT_TRUE(serving()) << "another user's request shut it down";
    EXPECT_TRUE(lrc.isConnected());

    // Its own user's request asks first, while a component is there: nothing goes until the answer.
    ProgramRun ask("gui/steward", {"-s"}, theirs(home.path()));
    serve(lrc, 3);
    EXPECT_TRUE(serving()) << "a shutdown request went without asking";
    EXPECT_TRUE(lrc.isConnected());
    EXPECT_FALSE(ask.ended()) << "the requester waits for the answer";

    // A forced shutdown goes without asking, the open question included.
    ProgramRun stop("gui/steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(30, [&] { lrc.readAndProcess(0); }), 0);
    EXPECT_TRUE(waitFor(15, [&] { return !serving(); }));
    EXPECT_EQ(ask.waitForExit(30), 0) << "the requester ends with the assistant";
    EXPECT_TRUE(waitFor(10, [] { return stewardsHere().empty(); }));
  });
}

TEST(StewardProgram, BadAssistantAddressOrPortVariablesAreNamed) {
  struct Case {
    char const* variable;
    char const* value;
    char const* message;
  };
  std::vector<Case> const cases = {
      {"RTI_ASSISTANT_ADDRESS", "no.such.group",
       "The environment variable RTI_ASSISTANT_ADDRESS = \"no.such.group\" is no address; the assistants' group "
       "229.7.7.10 is used instead."},
      {"RTI_ASSISTANT_IPV6_ADDRESS", "ff12::zz",
       "The environment variable RTI_ASSISTANT_IPV6_ADDRESS = \"ff12::zz\" is no address"},
      {"RTI_ASSISTANT_PORT", "99999",
       "The environment variable RTI_ASSISTANT_PORT = \"99999\" is no port from 1 to 65535; port 6003 is used "
       "instead."},
      {"RTI_ASSISTANT_PORT", "6303x", "The environment variable RTI_ASSISTANT_PORT = \"6303x\" is read as port 6303."},
      {"RTI_ASSISTANT_CLIENT_PORT", "-1",
       "The environment variable RTI_ASSISTANT_CLIENT_PORT = \"-1\" is no port from 1 to 65535; port 6303 is used "
       "instead."},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    for (Case const& c : cases) {
      TempDir home("steward-home");
      auto env = theirs(home.path());
      env[c.variable] = c.value;
      ProgramRun steward("gui/steward", {"-d"}, env, {}, 90);
      EXPECT_TRUE(waitFor(30,
                          [&] {
                            return steward.output().find(c.message) != std::string::npos ||
                                   steward.errors().find(c.message) != std::string::npos;
                          }))
          << c.variable << "\n"
          << steward.output() << steward.errors();
      // It still serves, on the port it named.
      ProgramRun stop("gui/steward", {"-S"}, env);
      EXPECT_EQ(stop.waitForExit(30), 0) << c.variable;
      EXPECT_EQ(steward.waitForExit(20), 0) << c.variable << "\n" << steward.output() << steward.errors();
    }
  });
}

TEST(StewardProgram, OnAnXDisplayItShowsItsWindowAndClosesCleanly) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    ProgramRun::Environment env = theirs(home.path());
    env["QT_QPA_PLATFORM"] = std::nullopt;
    // Xvfb has no GL of its own to offer.
    env["QT_XCB_GL_INTEGRATION"] = "none";
    std::string const xvfbRun = std::filesystem::relative("/usr/bin/xvfb-run", QOR_BIN_DIR).string();
    ProgramRun x(xvfbRun, {"-n", "157", "-a", "-s", "-screen 0 1024x768x24", stewardProgram(), "-d", "-H"}, env, {},
                 120);
    ASSERT_TRUE(waitFor(30,
                        [] {
                          DtStewardToAssistantClient probe(thePort);
                          return probe.isConnected();
                        }))
        << x.output() << x.errors();
    std::vector<pid_t> const running = stewardsHere();
    ASSERT_EQ(running.size(), 1u);
    std::string const display = environmentOf(running.front(), "DISPLAY");
    ASSERT_FALSE(display.empty());
    EXPECT_NE(display, theDisplay) << "xvfb-run gives it a display of its own";

    // Its notification history, as the display shows it.
    std::string const picture = home.file("screen.png");
    bool same = false;
    std::string why;
    for (int attempt = 0; attempt < 20 && !same; ++attempt) {
      ProgramRun grab("stewardScreenGrab", {picture},
                      {{"DISPLAY", display},
                       {"XAUTHORITY", environmentOf(running.front(), "XAUTHORITY")},
                       {"QT_QPA_PLATFORM", "xcb"},
                       {"QT_XCB_GL_INTEGRATION", "none"},
                       {"ASAN_OPTIONS", "detect_leaks=0"}});
      ASSERT_EQ(grab.waitForExit(30), 0) << grab.output() << grab.errors();
      QorTest::ScreenshotResult const result =
          QorTest::compareImageWithReference(QImage(QString::fromStdString(picture)), "stewardOnXvfb");
      same = result.same;
      why = result.why;
      if (!same) std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
    EXPECT_TRUE(same) << why;

    ProgramRun stop("gui/steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(30), 0);
    // The steward's own status, through xvfb-run: it ended cleanly (the leak checker included).
    EXPECT_EQ(x.waitForExit(40), 0) << x.output() << x.errors();
    EXPECT_TRUE(stewardsHere().empty());
  });
}

// `rti` with the arguments until its output holds every fragment (bounded); the last output.
std::string rtiUntil(std::vector<std::string> const& args, ProgramRun::Environment const& env,
                     std::vector<std::string> const& fragments) {
  std::string out;
  for (int attempt = 0; attempt < 40; ++attempt) {
    ProgramRun tool("rti", args, env);
    out = tool.waitForExit(30) == 0 ? tool.output() : std::string();
    bool all = true;
    for (auto const& f : fragments) all = all && out.find(f) != std::string::npos;
    if (all) return out;
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
  }
  return out;
}

TEST(StewardProgram, ARealFederationAppearsInItsListsAndAForcedShutdownStopsItsComponents) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    // The client port follows the assistant port: the RID check refuses the two set alike.
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ProgramRun::Environment env = theirs(home.path());
    env["RTI_ASSISTANT_CLIENT_PORT"] = std::nullopt;
    env["RTI_PID_PATH"] = home.file("hubrelay.pid");
    env["RTI_CONFIG"] = home.path();
    {
      // The steward comes up as the runtime starts it.
      DtStewardLrcClient starter(thePort);
      ASSERT_TRUE(starter.initialize());
      ASSERT_TRUE(starter.isConnected());
    }
    ASSERT_EQ(stewardsHere().size(), 1u);
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 90);
    std::vector<std::string> const options = {"--federation", "StewardListed", "--rid", rid, "--timeout", "20"};
    ProgramRun first("example-follower", options, env, {}, 90);
    ASSERT_TRUE(first.waitForOutput("follower: joined StewardListed", 30)) << first.output() << first.errors();
    ProgramRun second("example-manager", options, env, {}, 90);
    ASSERT_TRUE(second.waitForOutput("manager: joined StewardListed", 30)) << second.output() << second.errors();

    std::string const dorazads = rtiUntil({"list", "dorazad"}, env, {") StewardListed \n", "\t   2) "});
    EXPECT_NE(dorazads.find(") ExampleFollower ("), std::string::npos) << dorazads;
    EXPECT_NE(dorazads.find(") ExampleManager ("), std::string::npos) << dorazads;
    std::string const all = rtiUntil({"list"}, env, {"Locally Connected LRCs by Assistant ID \n"});
    // Both federates' LRCs, one line each.
    std::size_t const lrcs = all.find("Locally Connected LRCs by Assistant ID \n");
    ASSERT_NE(lrcs, std::string::npos) << all;
    std::size_t const end = all.find("\n\n", lrcs);
    std::string const lrcLines = all.substr(lrcs, end == std::string::npos ? std::string::npos : end - lrcs);
    EXPECT_EQ(std::count(lrcLines.begin(), lrcLines.end(), '\n'), 2) << all;

    ProgramRun stop("gui/steward", {"-S"}, env);
    EXPECT_EQ(stop.waitForExit(30), 0);
    EXPECT_TRUE(waitFor(15, [] { return stewardsHere().empty(); }));
    first.end(SIGTERM);
    second.end(SIGTERM);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

}  // namespace
