// The steward program as the runtime starts it: started by a component's client, it becomes this host's assistant
// server, the command-line tool lists through it, and `steward -S` from another process shuts it down. A second
// steward hands over silently; requests with no assistant running end by themselves; a bad interface gives its
// message. Each case in a private network namespace.

#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardToAssistantClient.h>
#include <QOR/qzutil/qzUtil.h>
#include <arpa/inet.h>
#include <dirent.h>
#include <grp.h>
#include <netinet/in.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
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
using QorTest::readFile;

constexpr int thePort = 6303;
constexpr char const* theDisplay = ":57";

std::string stewardProgram() { return std::filesystem::canonical(std::string(QOR_BIN_DIR) + "/steward"); }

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
      ProgramRun second("steward", {}, theirs(home.path()));
      EXPECT_EQ(second.waitForExit(30, [&] { lrc.readAndProcess(0); }), 0);
      EXPECT_EQ(second.errors().find("Error starting Steward"), std::string::npos);
      EXPECT_EQ(stewardsHere().size(), 1u);

      // A dialog request goes to the running assistant and the requester goes.
      ProgramRun history("steward", {"-H"}, theirs(home.path()));
      EXPECT_EQ(history.waitForExit(30, [&] { lrc.readAndProcess(0); }), 0);
      EXPECT_EQ(stewardsHere().size(), 1u) << "the request did not start a second assistant";

      // The preferences went to the configuration directory named by RTI_ASSISTANT_HOME.
      EXPECT_TRUE(std::filesystem::exists(home.path() + "/4.6/steward.xml"));

      ProgramRun stop("steward", {"-S"}, theirs(home.path()));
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
      ProgramRun run("steward", {request}, theirs(home.path()));
      EXPECT_EQ(run.waitForExit(40), 0) << request;
      EXPECT_TRUE(stewardsHere().empty()) << request << " never becomes the assistant";
      EXPECT_FALSE(std::filesystem::exists(home.path() + "/4.6")) << request << " writes nothing";
    }
    ProgramRun both("steward", {"-s", "-S"}, theirs(home.path()));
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
      ProgramRun run("steward", {"-d"}, env);
      // The error box waits for its OK; its text is also on the diagnostic stream.
      EXPECT_TRUE(waitFor(20,
                          [&] {
                            return run.output().find("\"RTI_ASSISTANT_INTERFACE\" is invalid") != std::string::npos ||
                                   run.errors().find("\"RTI_ASSISTANT_INTERFACE\" is invalid") != std::string::npos;
                          }))
          << run.output() << run.errors();
      run.end(SIGKILL);
    }
    ProgramRun bad("steward", {"-n", "lots"}, theirs(home.path()));
    EXPECT_EQ(bad.waitForExit(20), 1);
    EXPECT_NE(bad.errors().find("PARSE ERROR: Argument: -n (--notifyLevel)"), std::string::npos) << bad.errors();
  });
}

// The command line as the parser answers it: usage, version and the failure output, each with its exit status;
// no assistant is started or asked.
TEST(StewardProgram, ItsCommandLineAnswersUsageVersionAndErrors) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::vector<std::string> shown;  // in the output and the errors together
  };
  std::vector<Case> const cases = {
      {{"-h"},
       0,
       // The parser's usage: the brief form, then every option with its description and the program's message.
       {"USAGE: \n\n   ", "[-K]", "[--]", "Where: \n\n", "QOR Steward\n",
        "   -K,  --autoExit\n     Automatically exit after last connection exits, or after timeout\n",
        "   -n <integer>,  --notifyLevel <integer>\n     The diagnostic notify level\n",
        "   -N,  --Network\n     Deprecated - Now the same as -F\n", "   -v,  --version\n", "   -h,  --help\n"}},
      {{"--help"}, 0, {"   -S,  --forceShutdown\n"}},
      {{"-v"}, 0, {"steward  version: " QOR_VERSION_TEXT "\n"}},
      {{"--version"}, 0, {"  version: " QOR_VERSION_TEXT "\n"}},
      {{"-x"}, 1, {"PARSE ERROR:", "Brief USAGE:", "For complete USAGE and HELP type:", "steward --help"}},
      {{"-n"}, 1, {"PARSE ERROR: Argument: -n (--notifyLevel)"}},
      {{"-n", "2.5"}, 1, {"PARSE ERROR: Argument: -n (--notifyLevel)"}},
      {{"-n", "99999999999"}, 1, {"PARSE ERROR: Argument: -n (--notifyLevel)"}},
      {{"extra"}, 1, {"PARSE ERROR:"}},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    for (Case const& c : cases) {
      ProgramRun run("steward", c.args, theirs(home.path()));
      std::string const name = c.args.front() + (c.args.size() > 1 ? " " + c.args.back() : "");
      EXPECT_EQ(run.waitForExit(20), c.status) << name;
      std::string const text = run.output() + run.errors();
      for (std::string const& fragment : c.shown)
        EXPECT_NE(text.find(fragment), std::string::npos) << name << ":\n" << text;
      EXPECT_TRUE(stewardsHere().empty()) << name;
      EXPECT_FALSE(std::filesystem::exists(home.path() + "/4.6")) << name << " writes nothing";
    }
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
    ProgramRun ask("steward", {"-s"}, theirs(home.path()));
    serve(lrc, 3);
    EXPECT_TRUE(serving()) << "a shutdown request went without asking";
    EXPECT_TRUE(lrc.isConnected());
    EXPECT_FALSE(ask.ended()) << "the requester waits for the answer";

    // A forced shutdown goes without asking, the open question included.
    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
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
      ProgramRun steward("steward", {"-d"}, env, {}, 90);
      EXPECT_TRUE(waitFor(30,
                          [&] {
                            return steward.output().find(c.message) != std::string::npos ||
                                   steward.errors().find(c.message) != std::string::npos;
                          }))
          << c.variable << "\n"
          << steward.output() << steward.errors();
      // It still serves, on the port it named.
      ProgramRun stop("steward", {"-S"}, env);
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

    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(30), 0);
    // The steward's own status, through xvfb-run: it ended cleanly (the leak checker included).
    EXPECT_EQ(x.waitForExit(40), 0) << x.output() << x.errors();
    EXPECT_TRUE(stewardsHere().empty());
  });
}

// The variables of a test with a federation, set up after useAssistantHere: the client port follows the assistant
// port (the RID check refuses the two set alike); the hubrelay's pid file and the configuration lie in the home.
ProgramRun::Environment withFederation(TempDir const& home) {
  ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
  ProgramRun::Environment env = theirs(home.path());
  env["RTI_ASSISTANT_CLIENT_PORT"] = std::nullopt;
  env["RTI_PID_PATH"] = home.file("hubrelay.pid");
  env["RTI_CONFIG"] = home.path();
  return env;
}

// The bare X display the steward runs on, driven as its user drives it: pointer and keys through xdotool, a window
// closed as a window manager's close button closes it, windows found by their exact titles.
class XScreen {
 public:
  struct Box {
    int x = 0, y = 0, width = 0, height = 0;
  };

  XScreen(std::string const& display, std::string const& xauthority)
      : myEnv{{"DISPLAY", display}, {"XAUTHORITY", xauthority}, {"ASAN_OPTIONS", "detect_leaks=0"}} {}
  ProgramRun::Environment const& environment() const { return myEnv; }

  std::string xdotool(std::vector<std::string> const& args) const {
    ProgramRun run(std::filesystem::relative("/usr/bin/xdotool", QOR_BIN_DIR).string(), args, myEnv, {}, 30);
    run.waitForExit(20);
    return run.output();
  }
  // The shown windows whose title is exactly `title`, or starts with it when `prefix`.
  std::vector<std::string> shown(std::string const& title, bool prefix = false) const {
    std::string pattern = "^";
    for (char c : title) {
      if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
      pattern += c;
    }
    if (!prefix) pattern += '$';
    return lines(xdotool({"search", "--onlyvisible", "--name", pattern}));
  }
  // The first shown window of that title, waited for (bounded); empty when none came.
  std::string waitShown(std::string const& title, bool prefix = false, double seconds = 30) const {
    std::vector<std::string> found;
    waitFor(seconds, [&] {
      found = shown(title, prefix);
      return !found.empty();
    });
    return found.empty() ? std::string() : found.front();
  }
  bool waitGone(std::string const& title, bool prefix = false, double seconds = 30) const {
    return waitFor(seconds, [&] { return shown(title, prefix).empty(); });
  }
  bool waitHidden(std::string const& window, double seconds = 20) const {
    return waitFor(seconds, [&] {
      std::vector<std::string> const shown = windowsOfTheSteward();
      return std::find(shown.begin(), shown.end(), window) == shown.end();
    });
  }
  std::string nameOf(std::string const& window) const {
    std::string name = xdotool({"getwindowname", window});
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  }
  Box geometry(std::string const& window) const {
    Box box;
    std::string const text = xdotool({"getwindowgeometry", window});
    std::sscanf(text.c_str() + std::min(text.find("Position:"), text.size()), "Position: %d,%d", &box.x, &box.y);
    std::sscanf(text.c_str() + std::min(text.find("Geometry:"), text.size()), "Geometry: %dx%d", &box.width,
                &box.height);
    return box;
  }
  std::vector<std::string> windowsOfTheSteward() const {
    return lines(xdotool({"search", "--onlyvisible", "--class", "steward"}));
  }
  // The menu that opened after `before` was taken: the largest window shown since (bounded wait). A window with
  // a title of its own is no menu: a notification that a component sends meanwhile must not be taken for one.
  Box newMenu(std::vector<std::string> const& before) const {
    Box menu;
    waitFor(10, [&] {
      for (std::string const& window : windowsOfTheSteward()) {
        if (std::find(before.begin(), before.end(), window) != before.end()) continue;
        std::string const name = nameOf(window);
        if (!name.empty() && name != "steward") continue;
        Box const box = geometry(window);
        if (box.width * box.height > menu.width * menu.height) menu = box;
      }
      return menu.width > 50 && menu.height > 20;
    });
    return menu;
  }
  // The titles of the steward's shown windows, for the messages of a failed check.
  std::string titles() const {
    std::string text;
    for (std::string const& window : windowsOfTheSteward()) {
      std::string const name = nameOf(window);
      if (!name.empty() && name != "steward") text += "\"" + name + "\"\n";
    }
    return text;
  }
  void click(int x, int y, int button = 1) const {
    xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", std::to_string(button)});
  }
  void keys(std::vector<std::string> const& names) const {
    std::vector<std::string> args = {"key", "--delay", "100"};
    args.insert(args.end(), names.begin(), names.end());
    xdotool(args);
  }
  void raise(std::string const& window) const { xdotool({"windowraise", window}); }
  // Keys for a window that asks: it takes the keyboard first, as it would from a window manager.
  void answer(std::string const& window, std::string const& key) const {
    xdotool({"windowfocus", "--sync", window});
    keys({key});
  }
  bool askToClose(std::string const& window) const {
    ProgramRun close("stewardXTray", {"close", window}, myEnv, {}, 20);
    return close.waitForExit(15) == 0;
  }

 private:
  static std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> found;
    std::size_t at = 0;
    while (at < text.size()) {
      std::size_t const end = std::min(text.find('\n', at), text.size());
      if (end > at) found.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return found;
  }
  ProgramRun::Environment myEnv;
};

// The steward on an X server of its own (xvfb-run, display `display` or the next free one) with `env`; once its
// assistant answers, `pid` is its process and `x` its display, otherwise `why` says what went wrong.
struct StewardOnXvfb {
  std::unique_ptr<ProgramRun> run;
  pid_t pid = 0;
  XScreen x{"", ""};
  std::string why;
};

StewardOnXvfb stewardOnXvfb(ProgramRun::Environment env, char const* display, char const* screen, unsigned limit) {
  env["QT_QPA_PLATFORM"] = std::nullopt;
  // Without software GL asked for, the windows are shown without GL.
  if (!env.count("LIBGL_ALWAYS_SOFTWARE")) env["QT_XCB_GL_INTEGRATION"] = "none";
  std::string const xvfbRun = std::filesystem::relative("/usr/bin/xvfb-run", QOR_BIN_DIR).string();
  StewardOnXvfb steward;
  steward.run = std::make_unique<ProgramRun>(
      xvfbRun,
      std::vector<std::string>{"-n", display, "-a", "-s", std::string("-screen 0 ") + screen, stewardProgram(), "-d"},
      env, std::function<void()>{}, limit);
  if (!waitFor(30, [] { return DtStewardToAssistantClient(thePort).isConnected(); })) {
    steward.why = "the steward's assistant did not answer: " + steward.run->output() + steward.run->errors();
    return steward;
  }
  std::vector<pid_t> const running = stewardsHere();
  if (running.size() != 1) {
    steward.why = std::to_string(running.size()) + " stewards run here, not one";
    return steward;
  }
  steward.pid = running.front();
  steward.x = XScreen(environmentOf(steward.pid, "DISPLAY"), environmentOf(steward.pid, "XAUTHORITY"));
  return steward;
}

// Clicks an entry of an open menu: `row` counts the entries above it, `separators` the separators above it.
void chooseEntry(XScreen const& x, XScreen::Box const& menu, int row, int separators) {
  constexpr int entryHeight = 25, separatorHeight = 2;
  x.click(menu.x + 60, menu.y + entryHeight / 2 + entryHeight * row + separatorHeight * separators);
}

// A picture of the whole display, as a hash of its pixels (0 when none could be taken).
std::size_t screenHash(XScreen const& x, std::string const& file) {
  ProgramRun grab("stewardScreenGrab", {file}, [&] {
    ProgramRun::Environment env = x.environment();
    env["QT_QPA_PLATFORM"] = "xcb";
    env["QT_XCB_GL_INTEGRATION"] = "none";
    return env;
  }());
  if (grab.waitForExit(30) != 0) return 0;
  QImage const picture(QString::fromStdString(file));
  return std::hash<std::string>()(std::string(reinterpret_cast<char const*>(picture.constBits()),
                                              static_cast<std::size_t>(picture.sizeInBytes())));
}

// The part of the display inside the box, grabbed now; a null image when none could be taken.
QImage screenPart(XScreen const& x, std::string const& file, XScreen::Box const& box) {
  if (screenHash(x, file) == 0) return QImage();
  return QImage(QString::fromStdString(file)).copy(box.x, box.y, box.width, box.height).convertToFormat(
      QImage::Format_ARGB32);
}

// How many pixels of two pictures of one size differ clearly.
long differingPixels(QImage const& a, QImage const& b) {
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  long different = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int px = 0; px < a.width(); ++px) {
      QRgb const p = a.pixel(px, y), q = b.pixel(px, y);
      different += std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                             std::abs(qBlue(p) - qBlue(q))}) > 48;
    }
  return different;
}

// Pictures of the box, one after another, until one has settled (it is the picture before it, but for a few pixels
// such as a blinking cursor) and passes `done`: what a click or a raise stands for has been drawn. That picture, or
// a null image when none did within the seconds given.
template <class Done>
QImage settledPart(XScreen const& x, std::string const& file, XScreen::Box const& box, Done done,
                   double seconds = 30) {
  constexpr long theFewPixels = 30;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  QImage last = screenPart(x, file, box);
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QImage shot = screenPart(x, file, box);
    if (!shot.isNull() && !last.isNull() && differingPixels(shot, last) <= theFewPixels && done(shot)) return shot;
    last = std::move(shot);
  }
  return QImage();
}

// Whether the tree row through the display's line `y` shows as chosen: most of the line from `left`, `width` pixels
// long, has the colour the style paints a selection in (48, 140, 198), which the plain and the alternate rows lack.
// Nothing but the picture shows the view's choice.
bool rowShownChosen(XScreen const& x, std::string const& file, int left, int y, int width) {
  if (screenHash(x, file) == 0) return false;
  QImage const picture = QImage(QString::fromStdString(file)).convertToFormat(QImage::Format_ARGB32);
  if (y < 0 || y >= picture.height()) return false;
  int chosen = 0, seen = 0;
  for (int px = std::max(left, 0); px < std::min(left + width, picture.width()); ++px, ++seen) {
    QRgb const p = picture.pixel(px, y);
    if (std::abs(qRed(p) - 48) < 40 && std::abs(qGreen(p) - 140) < 40 && std::abs(qBlue(p) - 198) < 40) ++chosen;
  }
  return seen > 0 && 2 * chosen > seen;
}

// Started by hand on a display without a system tray, the steward's windows open from its command line
// (`steward -F`), and its start adds no line of its own.
TEST(StewardProgram, WithoutASystemTrayItsWindowsOpenFromTheCommandLine) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/xdotool")) << "xdotool drives the display (scripts/install-deps.sh)";
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    StewardOnXvfb launched = stewardOnXvfb(theirs(home.path()), "159", "1024x768x24", 120);
    ASSERT_TRUE(launched.why.empty()) << launched.why;
    ProgramRun& steward = *launched.run;
    // Asked from the steward's own display, as its user asks.
    ProgramRun::Environment same = theirs(home.path());
    same["DISPLAY"] = environmentOf(launched.pid, "DISPLAY");
    ProgramRun open("steward", {"-F"}, same);
    EXPECT_EQ(open.waitForExit(30), 0);
    EXPECT_FALSE(launched.x.waitShown("Federations View", true).empty()) << launched.x.titles();
    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(30), 0);
    EXPECT_EQ(steward.waitForExit(40), 0) << steward.output() << steward.errors();
    // Its start says nothing of its own about the tray or the port it serves.
    for (char const* line : {"No system tray", "on port"})
      EXPECT_EQ((steward.output() + steward.errors()).find(line), std::string::npos)
          << line << "\n" << steward.output() << steward.errors();
  });
}

TEST(StewardProgram, EveryWindowOpensOnceThroughItsMenusAndTheStewardEndsCleanly) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/xdotool")) << "xdotool drives the display (scripts/install-deps.sh)";
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns([&] {
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    ProgramRun::Environment env = withFederation(home);
    ProgramRun::Environment xEnv = env;
    StewardOnXvfb launched = stewardOnXvfb(xEnv, "158", "1024x768x24", 280);
    ASSERT_TRUE(launched.why.empty()) << launched.why;
    ProgramRun& steward = *launched.run;
    pid_t const stewardPid = launched.pid;
    XScreen const& x = launched.x;
    ProgramRun tray("stewardXTray", {"240"}, x.environment(), {}, 260);
    ASSERT_TRUE(tray.waitForOutput("docked ", 30)) << "the tray icon docks: " << tray.output() << tray.errors();
    // The assistant serves the components of its own display.
    env["DISPLAY"] = environmentOf(stewardPid, "DISPLAY");
    std::string const trayWindow = [&] {
      std::string const out = tray.output();
      std::size_t const at = out.find("tray ") + 5;
      return out.substr(at, out.find('\n', at) - at);
    }();

    // A federation to look at: a dorazad, its hubrelay and two federates that stay joined until told.
    std::string const hold = home.path() + "/hold";
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 280);
    // A federate that finds no hubrelay yet retries, but its failed connection comes up in the steward as an
    // error notification in place of the window a menu opens.
    ASSERT_TRUE(waitFor(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output() << dorazad.errors();
    auto federate = [&](char const* name) {
      return std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", "Seen", "--rid", rid, "--timeout", "200", "--name", name,
                                   "--updates", "3", "--interactions", "1", "--period", "0.05", "--hold", hold},
          env, std::function<void()>{}, 260);
    };
    std::unique_ptr<ProgramRun> alpha = federate("Alpha");
    std::unique_ptr<ProgramRun> beta = federate("Beta");
    ASSERT_TRUE(alpha->waitForOutput("partner discovered", 60)) << alpha->output() << alpha->errors();

    // The tray menu, its entries counted from the top with the separators above them.
    auto trayMenu = [&] {
      x.keys({"Escape"});
      x.raise(trayWindow);
      std::vector<std::string> const before = x.windowsOfTheSteward();
      XScreen::Box const icon = x.geometry(trayWindow);
      x.click(icon.x + 12, icon.y + 12, 3);
      return x.newMenu(before);
    };
    auto openAndClose = [&](XScreen::Box const& menu, int row, int separators, std::string const& title,
                            bool prefix = false) {
      chooseEntry(x, menu, row, separators);
      std::string const window = x.waitShown(title, prefix);
      EXPECT_FALSE(window.empty()) << "\"" << title << "\" is shown; shown are:\n" << x.titles();
      if (window.empty()) return std::string();
      std::string const name = x.nameOf(window);
      EXPECT_TRUE(x.askToClose(window));
      EXPECT_TRUE(x.waitHidden(window)) << "\"" << name << "\" closes";
      return name;
    };
    openAndClose(trayMenu(), 0, 0, "Local Component Notification History");
    openAndClose(trayMenu(), 4, 1, "About QOR RTI");
    // Help opens the steward's own window over the installation's documents.
    openAndClose(trayMenu(), 5, 1, "QOR RTI Help");
    EXPECT_EQ((steward.output() + steward.errors()).find("The help is not installed"), std::string::npos)
        << steward.output() << steward.errors();

    // Preferences, page by page: each shows a picture of its own; the windows their buttons open.
    chooseEntry(x, trayMenu(), 2, 0);
    std::string const preferences = x.waitShown("RTI Preferences");
    ASSERT_FALSE(preferences.empty()) << x.titles();
    XScreen::Box const dialog = x.geometry(preferences);
    auto page = [&](int index) {
      x.raise(preferences);
      x.click(dialog.x + 75, dialog.y + 65 + 62 * index);
    };
    std::set<std::size_t> pictures;
    // Each page chosen replaces the one shown before it (the window opens on "Connections", not the first).
    QImage shown = screenPart(x, home.file("page.png"), dialog);
    for (int index = 0; index < 7; ++index) {
      page(index);
      QImage const drawn = settledPart(x, home.file("page.png"), dialog,
                                       [&](QImage const& shot) { return differingPixels(shot, shown) > 200; });
      EXPECT_FALSE(drawn.isNull()) << "page " << index << " is drawn";
      if (!drawn.isNull()) shown = drawn;
      pictures.insert(screenHash(x, home.file("page.png")));
    }
    EXPECT_EQ(pictures.size(), 7u) << "every page shows";
    EXPECT_EQ(pictures.count(0), 0u) << "every picture was taken";
    // The list: "RTI Settings", "Connections", "Remote Assistants", "Latency Testing", "Assistant Options",
    // "Federations View", "Notifications & Logs". "Assistant Options": the message statistics.
    page(4);
    auto openAndCloseAt = [&](int dx, int dy, std::string const& title) {
      x.raise(preferences);
      x.click(dialog.x + dx, dialog.y + dy);
      std::string const window = x.waitShown(title);
      EXPECT_FALSE(window.empty()) << "\"" << title << "\" is shown; shown are:\n" << x.titles();
      if (window.empty()) return;
      EXPECT_TRUE(x.askToClose(window));
      EXPECT_TRUE(x.waitHidden(window)) << "\"" << title << "\" closes";
    };
    openAndCloseAt(246, 326, "Steward Message Statistics");
    // "Notifications & Logs": the steward keeps no log file of its own, so its log buttons are off there (the page's
    // own test checks them).
    // "RTI Settings": a stored set opened in the RID settings editor.
    page(0);
    x.click(dialog.x + 255, dialog.y + 84);
    openAndCloseAt(545, 437, "RTI Settings Configuration");
    EXPECT_TRUE(x.askToClose(preferences));
    EXPECT_TRUE(x.waitGone("RTI Preferences"));

    std::string const view = [&] {
      chooseEntry(x, trayMenu(), 1, 0);
      return x.waitShown("Federations View");
    }();
    ASSERT_FALSE(view.empty()) << steward.errors();
    XScreen::Box const viewBox = x.geometry(view);
    // The window's menu `index` in its menu bar, opened from the first with the arrow keys.
    auto viewMenu = [&](int index) {
      x.keys({"Escape"});
      x.raise(view);
      std::vector<std::string> const before = x.windowsOfTheSteward();
      x.click(viewBox.x + 20, viewBox.y + 11);
      std::vector<std::string> keys(static_cast<std::size_t>(index), "Right");
      if (!keys.empty()) x.keys(keys);
      return x.newMenu(before);
    };
    // The click chooses the row once the view took it, as its picture shows.
    auto selectRow = [&](int row) {
      x.keys({"Escape"});
      x.raise(view);
      int const y = viewBox.y + 314 + 18 * row;
      x.click(viewBox.x + 90, y);
      waitFor(10, [&] { return rowShownChosen(x, home.file("row.png"), viewBox.x + 90, y, 300); });
    };
    selectRow(1);
    openAndClose(viewMenu(4), 0, 0, "RTIscope: Federate Statistics");
    selectRow(1);
    openAndClose(viewMenu(4), 1, 0, "RTIscope: Federate FOM");
    selectRow(1);
    openAndClose(viewMenu(4), 2, 0, "RTI Settings - ", true);
    // The latency test for the chosen federate through its dorazad: the dialog starts it at once and shows the
    // federate's connection, federation and handle; the title loses its status when the test has ended.
    selectRow(1);
    chooseEntry(x, viewMenu(4), 4, 0);
    std::string const latency = x.waitShown("Latency Test: ", true);
    ASSERT_FALSE(latency.empty()) << x.titles();
    std::string const started = x.nameOf(latency);
    EXPECT_NE(started.find(", Federation 1, Federate "), std::string::npos) << started;
    std::string const testName = started.substr(0, started.find(" - "));
    EXPECT_TRUE(started == testName + " - Initiating test..." || started == testName + " - Test in progress..." ||
                started == testName)
        << started;
    EXPECT_FALSE(x.waitShown(testName).empty()) << "the test ends: " << x.titles();
    EXPECT_TRUE(x.askToClose(latency));
    EXPECT_TRUE(x.waitHidden(latency)) << x.titles();
    selectRow(1);
    openAndClose(viewMenu(4), 5, 0, "Choose Federate Icon");
    selectRow(0);
    openAndClose(viewMenu(5), 0, 0, "Synchronization Points (Seen)");
    openAndClose(viewMenu(2), 0, 0, "RTI Settings - ", true);
    openAndClose(viewMenu(3), 0, 0, "RTI Settings - ", true);
    // The logs of the forwarder and the federate: logging is off, so the steward asks first.
    openAndClose(viewMenu(3), 1, 0, "Enable Logging?");
    selectRow(1);
    openAndClose(viewMenu(4), 3, 0, "Enable Logging?");
    openAndClose(viewMenu(6), 0, 0, "RTI Preferences");
    openAndClose(viewMenu(7), 1, 1, "About QOR RTI");
    // The federate tree's columns, through View's submenu.
    {
      viewMenu(1);
      std::vector<std::string> const before = x.windowsOfTheSteward();
      // Opened with the arrow keys, the menu has its first entry chosen; the fourth is the submenu.
      x.keys({"Down", "Down", "Down", "Right"});
      XScreen::Box const columns = x.newMenu(before);
      EXPECT_GT(columns.height, 0) << "the column submenu opens";
      openAndClose(columns, (columns.height - 2) / 25 - 1, 1, "Customize");
    }
    // The report's file is asked for; cancelled, nothing is written.
    openAndClose(viewMenu(0), 0, 0, "Save to Log");
    chooseEntry(x, viewMenu(0), 1, 0);
    EXPECT_TRUE(x.waitGone("Federations View")) << "File, Close Federations View";

    // Shut Down All asks while the federates are there; yes ends the steward and its components.
    chooseEntry(x, trayMenu(), 6, 2);
    std::string const question = x.waitShown("Shut down RTI?");
    ASSERT_FALSE(question.empty()) << x.titles();
    x.answer(question, "alt+y");
    EXPECT_EQ(steward.waitForExit(60), 0) << steward.output() << steward.errors();
    EXPECT_EQ(steward.errors().find("Sanitizer"), std::string::npos) << steward.errors();
    EXPECT_EQ(steward.errors().find("runtime error"), std::string::npos) << steward.errors();
    EXPECT_TRUE(stewardsHere().empty());
    TempDir::writeFile(hold, "1");
    alpha->waitForExit(30);
    beta->waitForExit(30);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
    tray.end(SIGTERM);
  }, 290));
}

// Every place that opens the preferences window asks for its page: the tray's "Preferences" (the page shown last),
// a `steward -C` of the assistant's display ("Connections"), the Federations View's "Preferences" ("Federations
// View") and the connection dialog's "Edit Configurations..." ("RTI Settings"). The page shown is told by its
// picture, against the pictures of the seven pages chosen in the window's list.
TEST(StewardProgram, EachPlaceOpensThePreferencesAtItsPage) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/xdotool")) << "xdotool drives the display (scripts/install-deps.sh)";
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns([&] {
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    ProgramRun::Environment xEnv = theirs(home.path());
    StewardOnXvfb launched = stewardOnXvfb(xEnv, "161", "1024x768x24", 200);
    ASSERT_TRUE(launched.why.empty()) << launched.why;
    ProgramRun& steward = *launched.run;
    pid_t const stewardPid = launched.pid;
    XScreen const& x = launched.x;
    ProgramRun tray("stewardXTray", {"180"}, x.environment(), {}, 190);
    ASSERT_TRUE(tray.waitForOutput("docked ", 30)) << tray.output() << tray.errors();
    std::string const trayWindow = [&] {
      std::string const out = tray.output();
      std::size_t const at = out.find("tray ") + 5;
      return out.substr(at, out.find('\n', at) - at);
    }();
    auto trayMenu = [&] {
      x.keys({"Escape"});
      x.raise(trayWindow);
      std::vector<std::string> const before = x.windowsOfTheSteward();
      XScreen::Box const icon = x.geometry(trayWindow);
      x.click(icon.x + 12, icon.y + 12, 3);
      return x.newMenu(before);
    };

    char const* const titles[] = {"RTI Settings",      "Connections",      "Remote Assistants",   "Latency Testing",
                                  "Assistant Options", "Federations View", "Notifications & Logs"};
    std::vector<QImage> pages;
    // The top left of the page area, which every page fills whatever width the window has grown to.
    constexpr int thePageWidth = 400, thePageHeight = 400;
    // The page the shown preferences window holds, as the index of the nearest of the pages' pictures; the window
    // is closed afterwards.
    auto pageShown = [&](std::string const& window) {
      XScreen::Box const box = x.geometry(window);
      XScreen::Box const area{box.x + 180, box.y + 10, thePageWidth, thePageHeight};
      x.raise(window);
      // Drawn once it looks like one of the pages: nearer to it than half of what keeps any two pages apart.
      long apart = -1;
      for (std::size_t i = 0; i < pages.size(); ++i)
        for (std::size_t j = i + 1; j < pages.size(); ++j) {
          long const d = differingPixels(pages[i], pages[j]);
          if (apart < 0 || d < apart) apart = d;
        }
      // A page whose content has moved on since its picture may never come that near: the nearest still tells.
      QImage shot = settledPart(
          x, home.file("shot.png"), area,
          [&](QImage const& picture) {
            for (QImage const& p : pages)
              if (2 * differingPixels(picture, p) < apart) return true;
            return false;
          },
          20);
      if (shot.isNull()) shot = screenPart(x, home.file("shot.png"), area);
      int nearest = -1;
      long fewest = 0;
      for (std::size_t i = 0; i < pages.size(); ++i) {
        long const d = differingPixels(shot, pages[i]);
        if (nearest < 0 || d < fewest) {
          nearest = static_cast<int>(i);
          fewest = d;
        }
      }
      EXPECT_TRUE(x.askToClose(window));
      EXPECT_TRUE(x.waitHidden(window));
      return nearest < 0 ? std::string("none") : std::string(titles[nearest]);
    };

    // The tray, first: the window opens on the page it was completed with.
    chooseEntry(x, trayMenu(), 2, 0);
    std::string preferences = x.waitShown("RTI Preferences");
    ASSERT_FALSE(preferences.empty()) << x.titles();
    XScreen::Box const dialog = x.geometry(preferences);
    XScreen::Box const area{dialog.x + 180, dialog.y + 10, thePageWidth, thePageHeight};
    QImage const first = screenPart(x, home.file("first.png"), area);
    for (int index = 0; index < 7; ++index) {
      x.raise(preferences);
      x.click(dialog.x + 75, dialog.y + 65 + 62 * index);
      // Each page chosen replaces the one shown before it ("Connections" before the first).
      QImage const before = pages.empty() ? first : pages.back();
      pages.push_back(settledPart(x, home.file("page.png"), area,
                                  [&](QImage const& shot) { return differingPixels(shot, before) > 200; }));
      ASSERT_FALSE(pages.back().isNull()) << titles[index] << " is drawn in place of the page shown before it";
    }
    for (std::size_t i = 0; i < pages.size(); ++i)
      for (std::size_t j = i + 1; j < pages.size(); ++j)
        ASSERT_GT(differingPixels(pages[i], pages[j]), 200) << titles[i] << " and " << titles[j] << " look alike";
    long fewest = -1;
    std::string firstPage;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      long const d = differingPixels(first, pages[i]);
      if (fewest < 0 || d < fewest) {
        fewest = d;
        firstPage = titles[i];
      }
    }
    EXPECT_EQ(firstPage, "Connections");
    // Chosen in the list, a page stays for the tray's next request.
    x.raise(preferences);
    x.click(dialog.x + 75, dialog.y + 65 + 62 * 3);
    EXPECT_FALSE(settledPart(x, home.file("page.png"), area, [&](QImage const& shot) {
                   return differingPixels(shot, pages[3]) < differingPixels(shot, pages[6]);
                 }).isNull())
        << "Latency Testing replaces Notifications & Logs";
    EXPECT_TRUE(x.askToClose(preferences));
    EXPECT_TRUE(x.waitHidden(preferences));
    chooseEntry(x, trayMenu(), 2, 0);
    preferences = x.waitShown("RTI Preferences");
    ASSERT_FALSE(preferences.empty()) << x.titles();
    EXPECT_EQ(pageShown(preferences), "Latency Testing");

    // `steward -C` of the assistant's own display: the connections.
    ProgramRun::Environment own = theirs(home.path());
    own["DISPLAY"] = environmentOf(stewardPid, "DISPLAY");
    ProgramRun connections("steward", {"-C"}, own);
    EXPECT_EQ(connections.waitForExit(30), 0) << connections.output() << connections.errors();
    preferences = x.waitShown("RTI Preferences");
    ASSERT_FALSE(preferences.empty()) << x.titles();
    EXPECT_EQ(pageShown(preferences), "Connections");

    // The Federations View's own preferences, from its menu.
    chooseEntry(x, trayMenu(), 1, 0);
    std::string const view = x.waitShown("Federations View");
    ASSERT_FALSE(view.empty()) << x.titles();
    XScreen::Box const viewBox = x.geometry(view);
    auto viewMenu = [&](int index) {
      x.keys({"Escape"});
      x.raise(view);
      std::vector<std::string> const before = x.windowsOfTheSteward();
      x.click(viewBox.x + 20, viewBox.y + 11);
      std::vector<std::string> keys(static_cast<std::size_t>(index), "Right");
      if (!keys.empty()) x.keys(keys);
      return x.newMenu(before);
    };
    chooseEntry(x, viewMenu(6), 0, 0);
    preferences = x.waitShown("RTI Preferences");
    ASSERT_FALSE(preferences.empty()) << x.titles();
    EXPECT_EQ(pageShown(preferences), "Federations View");

    // The connection dialog of "Start dorazad": the last entry of its RTI settings choice edits them.
    chooseEntry(x, viewMenu(2), 2, 1);
    std::string const query = x.waitShown("Choose Connection Configuration");
    ASSERT_FALSE(query.empty()) << x.titles();
    XScreen::Box const queryBox = x.geometry(query);
    x.raise(query);
    // The choice lies at the right, above the connection's buttons.
    x.click(queryBox.x + queryBox.width - 110, queryBox.y + queryBox.height - 176);
    x.keys({"End", "Return"});
    preferences = x.waitShown("RTI Preferences");
    ASSERT_FALSE(preferences.empty()) << x.titles();
    EXPECT_EQ(pageShown(preferences), "RTI Settings");
    EXPECT_TRUE(x.askToClose(query));

    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(30), 0);
    EXPECT_EQ(steward.waitForExit(60), 0) << steward.output() << steward.errors();
    EXPECT_TRUE(stewardsHere().empty());
    tray.end(SIGTERM);
  }, 220));
}

// A dialog request from a `steward` of another X display opens nothing; the same request from the assistant's own
// display opens the window.
TEST(StewardProgram, ADialogRequestIsTakenFromItsOwnDisplayOnly) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    ProgramRun::Environment xEnv = theirs(home.path());
    StewardOnXvfb launched = stewardOnXvfb(xEnv, "160", "1024x768x24", 120);
    ASSERT_TRUE(launched.why.empty()) << launched.why;
    ProgramRun& steward = *launched.run;
    pid_t const stewardPid = launched.pid;
    XScreen const& x = launched.x;
    std::string const history = "Local Component Notification History";

    ProgramRun::Environment other = theirs(home.path());
    ASSERT_NE(*other["DISPLAY"], environmentOf(stewardPid, "DISPLAY"));
    ProgramRun fromOther("steward", {"-H"}, other);
    EXPECT_EQ(fromOther.waitForExit(30), 0) << fromOther.output() << fromOther.errors();
    EXPECT_TRUE(x.waitShown(history, false, 5).empty()) << "a request of another display opened the window";

    ProgramRun::Environment own = other;
    own["DISPLAY"] = environmentOf(stewardPid, "DISPLAY");
    ProgramRun fromOwn("steward", {"-H"}, own);
    EXPECT_EQ(fromOwn.waitForExit(30), 0) << fromOwn.output() << fromOwn.errors();
    EXPECT_FALSE(x.waitShown(history).empty()) << "the request of its own display is taken; shown are:\n" << x.titles();

    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(30), 0);
    EXPECT_EQ(steward.waitForExit(40), 0) << steward.output() << steward.errors();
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
    ProgramRun::Environment const env = withFederation(home);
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

    ProgramRun stop("steward", {"-S"}, env);
    EXPECT_EQ(stop.waitForExit(30), 0);
    EXPECT_TRUE(waitFor(15, [] { return stewardsHere().empty(); }));
    first.end(SIGTERM);
    second.end(SIGTERM);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

// The id a list of `rti list` gives first under the heading; -1 when it has none.
int firstListedId(std::string const& list, std::string const& heading) {
  std::size_t at = list.find(heading + "\n   ");
  if (at == std::string::npos) return -1;
  return std::atoi(list.c_str() + at + heading.size() + 4);
}

// The tool's commands beside a real federation, answered by the steward's own models: the forwarder list from the
// hubrelay's state, a delete sent to the dorazad as asked (the dorazad decides), a delete or kill of what is not
// there refused, and a kill that ends the federate's LRC.
TEST(StewardProgram, ItsModelsAnswerTheToolsCommands) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    ProgramRun::Environment const env = withFederation(home);
    {
      DtStewardLrcClient starter(thePort);
      ASSERT_TRUE(starter.initialize());
      ASSERT_TRUE(starter.isConnected());
    }
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 90);
    ProgramRun follower("example-follower",
                        {"--federation", "StewardCommands", "--rid", rid, "--timeout", "60"}, env, {}, 90);
    ASSERT_TRUE(follower.waitForOutput("follower: joined StewardCommands", 30)) << follower.output()
                                                                                 << follower.errors();
    std::string const dorazadsHeading = "Locally Connected dorazads by Assistant ID ";
    std::string const forwardersHeading = "Locally Connected Forwarders by Assistant ID ";
    std::string const lrcsHeading = "Locally Connected LRCs by Assistant ID ";
    std::string const all = rtiUntil({"list"}, env, {dorazadsHeading + "\n   ", forwardersHeading + "\n   ",
                                                     lrcsHeading + "\n   " });
    int const dorazadId = firstListedId(all, dorazadsHeading), lrcId = firstListedId(all, lrcsHeading);
    ASSERT_GT(dorazadId, 0) << all;
    ASSERT_GT(lrcId, 0) << all;

    std::string const forwarders = rtiUntil({"list", "hubrelay"}, env, {"\nThis Forwarder (", "dorazad Connections:\n"});
    EXPECT_NE(forwarders.find("dorazad Connections:\n"), std::string::npos) << forwarders;

    struct Command {
      std::vector<std::string> args;
      int status;
      std::string said;
    } const commands[] = {
        {{"delete", std::to_string(dorazadId), "999", "1"}, 0, "Delete federate Component Command sent to dorazad\n"},
        {{"delete", std::to_string(lrcId), "1", "1"},
         1,
         "Delete Federate Command failed, no dorazad Component known by that Id\n"},
        {{"kill", "250"}, 1, "Kill Command failed, no component known by that Id\n"},
        {{"kill", std::to_string(lrcId)}, 0, "Kill Component Command succeeded\n"},
    };
    for (Command const& c : commands) {
      ProgramRun tool("rti", c.args, env);
      EXPECT_EQ(tool.waitForExit(30), c.status) << c.args[0] << " " << c.args[1] << ": " << tool.errors();
      EXPECT_EQ(tool.output(), c.said) << c.args[0] << " " << c.args[1];
    }
    EXPECT_TRUE(waitFor(30, [&] { return follower.ended(); })) << "the killed LRC's federate is still running";

    ProgramRun stop("steward", {"-S"}, env);
    EXPECT_EQ(stop.waitForExit(30), 0);
    EXPECT_TRUE(waitFor(15, [] { return stewardsHere().empty(); }));
    follower.end(SIGTERM);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

// Federates whose settings name no connection, beside a steward whose "Choose RTI Connection" nobody answers: the
// first waits in its dialog and the second, asking meanwhile, waits behind it, well past a minute, with nothing
// refused. Cancel in the dialog refuses the first, which fails its connection with the refusal alone for its answer;
// the second is asked next, and fails the same way when that dialog is cancelled too.
TEST(StewardProgram, AFederateNobodyAnswersWaitsForItsDialogAndFailsToConnectOnceItIsCancelled) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/xdotool")) << "xdotool reads the display (scripts/install-deps.sh)";
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns([&] {
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    StewardOnXvfb launched = stewardOnXvfb(theirs(home.path()), "162", "1024x768x24", 300);
    ASSERT_TRUE(launched.why.empty()) << launched.why;
    ProgramRun& steward = *launched.run;
    XScreen const& x = launched.x;
    std::string const rid = QorTest::loopbackDorazadRid(home, "(setqb RTI_configureConnectionWithRid 0)\n");
    // Of the steward's display, which it serves.
    ProgramRun::Environment env = withFederation(home);
    env["DISPLAY"] = environmentOf(launched.pid, "DISPLAY");
    auto const federate = [&](char const* federation) {
      return std::make_unique<ProgramRun>(
          "example-car13", std::vector<std::string>{"watch", "--federation", federation, "--rid", rid}, env,
          std::function<void()>{}, 260u);
    };
    std::vector<std::unique_ptr<ProgramRun>> federates;
    federates.push_back(federate("Unanswered1"));
    std::string dialog = x.waitShown("Choose RTI Connection", false, 60);
    ASSERT_FALSE(dialog.empty()) << x.titles();
    federates.push_back(federate("Unanswered2"));
    // Past the minute a component once waited at most: both still wait, and the first one's dialog is still there.
    waitFor(75, [&] { return federates[0]->ended() || federates[1]->ended(); });
    std::string const stewardSaid = steward.output() + steward.errors();
    for (auto& federate : federates) {
      ASSERT_FALSE(federate->ended()) << federate->output() << federate->errors() << "the steward said:\n"
                                      << stewardSaid;
    }
    EXPECT_EQ(x.shown("Choose RTI Connection"), std::vector<std::string>{dialog}) << x.titles();
    EXPECT_EQ(stewardSaid.find("got no answer"), std::string::npos) << stewardSaid;
    for (std::size_t f = 0; f < federates.size(); ++f) {
      SCOPED_TRACE(f);
      if (f > 0) {
        dialog = x.waitShown("Choose RTI Connection", false, 30);
        ASSERT_FALSE(dialog.empty()) << x.titles();
      }
      x.answer(dialog, "Escape");
      ASSERT_TRUE(waitFor(60, [&] { return federates[f]->ended(); })) << x.titles();
      std::string const said = federates[f]->output() + federates[f]->errors();
      EXPECT_EQ(federates[f]->waitForExit(5), 1) << said;
      EXPECT_EQ(said.find("No connection was chosen"), std::string::npos) << "the refusal is its answer alone:\n"
                                                                          << said;
      EXPECT_NE(said.find("car13: RTIinternalError: No connection configuration was specified."), std::string::npos)
          << said;
      EXPECT_EQ(said.find("own RTI settings"), std::string::npos) << "it does not run on:\n" << said;
    }
    EXPECT_TRUE(x.waitGone("Choose RTI Connection", false, 10)) << x.titles();
    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(30), 0);
    EXPECT_EQ(steward.waitForExit(40), 0) << steward.output() << steward.errors();
  }, 280));
}

// The RID of the README's "Running a federation", as it stands there: the dorazad's and every federate's.
std::string readmeRid(TempDir const& home) {
  std::string const readme = readFile(std::string(QOR_TEST_DATA_DIR) + "/../../../README.md");
  std::size_t at = readme.find("A RID that the dorazad and the federates can share:");
  std::string rid;
  if (at == std::string::npos) return rid;
  at = readme.find("\n\n", at) + 2;
  while (at < readme.size() && readme.compare(at, 4, "    ") == 0) {
    std::size_t const end = std::min(readme.find('\n', at), readme.size());
    rid += readme.substr(at + 4, end - at - 4) + "\n";
    at = end + 1;
  }
  return rid.empty() ? rid : home.file("rid.wix", rid);
}

TEST(StewardProgram, TheReadmeFederationShowsInItsTreeWithEveryFederateMenuWorking) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/xdotool")) << "xdotool drives the display (scripts/install-deps.sh)";
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns([&] {
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    std::string const rid = readmeRid(home);
    ASSERT_FALSE(rid.empty()) << "the README shows its RID";
    ASSERT_EQ(readFile(rid).find("RTI_networkInterfaceAddr"), std::string::npos) << readFile(rid);
    ProgramRun::Environment env = withFederation(home);
    ProgramRun::Environment xEnv = env;
    StewardOnXvfb launched = stewardOnXvfb(xEnv, "159", "1024x768x24", 280);
    ASSERT_TRUE(launched.why.empty()) << launched.why;
    ProgramRun& steward = *launched.run;
    pid_t const stewardPid = launched.pid;
    XScreen const& x = launched.x;
    env["DISPLAY"] = environmentOf(stewardPid, "DISPLAY");

    // The dorazad and four federates, all on the README's RID.
    std::string const hold = home.path() + "/hold";
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 280);
    // A federate that finds no hubrelay yet retries, but its failed connection comes up in the steward as an
    // error notification over the view.
    ASSERT_TRUE(waitFor(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output() << dorazad.errors();
    std::vector<std::unique_ptr<ProgramRun>> federates;
    for (char const* name : {"Alpha", "Beta", "Gamma", "Delta"}) {
      federates.push_back(std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", "Readme", "--rid", rid, "--timeout", "200", "--name", name,
                                   "--updates", "3", "--interactions", "1", "--period", "0.05", "--hold", hold},
          env, std::function<void()>{}, 260));
    }
    for (auto const& f : federates) ASSERT_TRUE(f->waitForOutput("partner discovered", 60)) << f->output() << f->errors();

    // The main view, as the README opens it.
    ProgramRun show("steward", {"-F"}, env);
    EXPECT_EQ(show.waitForExit(30), 0) << show.output() << show.errors();
    std::string const view = x.waitShown("Federations View");
    ASSERT_FALSE(view.empty()) << x.titles();
    XScreen::Box const viewBox = x.geometry(view);
    // Each Right goes to an open menu only: sent before the first menu is up, it moves the tree's selection
    // instead, and the entry then chosen belongs to another menu.
    auto viewMenu = [&](int index) {
      x.keys({"Escape"});
      x.raise(view);
      std::vector<std::string> before = x.windowsOfTheSteward();
      x.click(viewBox.x + 20, viewBox.y + 11);
      XScreen::Box menu = x.newMenu(before);
      for (int i = 0; i < index; ++i) {
        before = x.windowsOfTheSteward();
        x.keys({"Right"});
        menu = x.newMenu(before);
      }
      return menu;
    };
    // The click chooses the row once the view took it, as its picture shows.
    auto selectRow = [&](int row) {
      x.keys({"Escape"});
      x.raise(view);
      int const y = viewBox.y + 314 + 18 * row;
      x.click(viewBox.x + 90, y);
      waitFor(10, [&] { return rowShownChosen(x, home.file("row.png"), viewBox.x + 90, y, 300); });
    };
    // The selection is made again before each try: the view may still replace it with one of its own as the
    // federation's components come in, and the menu then offers another node's entries.
    auto openAndClose = [&](int selected, int menuIndex, int row, int separators, std::string const& title,
                            bool prefix = false) {
      std::string window;
      for (int attempt = 0; attempt < 3 && window.empty(); ++attempt) {
        if (selected >= 0) selectRow(selected);
        chooseEntry(x, viewMenu(menuIndex), row, separators);
        window = x.waitShown(title, prefix, attempt < 2 ? 10 : 30);
      }
      // A component's error comes up as a notification of the steward: what the components said tells which.
      EXPECT_FALSE(window.empty()) << "\"" << title << "\" is shown; shown are:\n"
                                   << x.titles() << "the dorazad said:\n"
                                   << dorazad.output() << dorazad.errors() << "the federates said:\n" << [&] {
                                        std::string said;
                                        for (auto const& f : federates) said += f->output() + f->errors();
                                        return said;
                                      }();
      if (window.empty()) return;
      EXPECT_TRUE(x.askToClose(window));
      EXPECT_TRUE(x.waitHidden(window)) << "\"" << title << "\" closes";
    };
    // The federation's row and under it one row per federate, each with its Federate menu.
    openAndClose(0, 5, 0, 0, "Synchronization Points (Readme)");
    for (int row = 1; row <= 4; ++row) openAndClose(row, 4, 0, 0, "RTIscope: Federate Statistics");
    openAndClose(2, 4, 1, 0, "RTIscope: Federate FOM");
    openAndClose(3, 4, 2, 0, "RTI Settings - ", true);
    // The dorazad's own menu: its settings, and its shut-down, asked first.
    openAndClose(-1, 2, 0, 0, "RTI Settings - ", true);
    chooseEntry(x, viewMenu(2), 3, 1);
    std::string const question = x.waitShown("Shut down dorazad?");
    ASSERT_FALSE(question.empty()) << x.titles();
    x.answer(question, "alt+y");
    EXPECT_GE(dorazad.waitForExit(60), 0) << "the dorazad was shut down from the view";

    TempDir::writeFile(hold, "1");
    for (auto const& f : federates) f->waitForExit(30);
    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(60), 0);
    EXPECT_EQ(steward.waitForExit(60), 0) << steward.output() << steward.errors();
    EXPECT_EQ(steward.errors().find("Sanitizer"), std::string::npos) << steward.errors();
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  }, 290));
}

TEST(StewardProgram, ShutdownAllFromTheToolEndsTheStewardAndSaysSo) {
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    ProgramRun steward("steward", {"-d"}, theirs(home.path()), {}, 90);
    ASSERT_TRUE(waitFor(30,
                        [] {
                          DtStewardToAssistantClient probe(thePort);
                          return probe.isConnected();
                        }))
        << steward.output() << steward.errors();
    ProgramRun tool("rti", {"shutdownall"}, theirs(home.path()), {}, 60);
    EXPECT_EQ(tool.waitForExit(40), 0) << tool.output() << tool.errors();
    EXPECT_EQ(tool.errors().find("did not shut down"), std::string::npos) << tool.errors();
    EXPECT_EQ(steward.waitForExit(30), 0) << steward.output() << steward.errors();
    // It ended as soon as only the tool was left, not when its wait for components ran out; it says nothing of its
    // going on its streams.
    EXPECT_EQ((steward.output() + steward.errors()).find("stayed open"), std::string::npos) << steward.output();
    EXPECT_EQ((steward.output() + steward.errors()).find("Steward shutting down"), std::string::npos)
        << steward.output();
    EXPECT_TRUE(stewardsHere().empty());
  });
}

// Shutting down all of this host's components, asked by the tool or by a second steward, means one thing: the
// federates are resigned first, through the dorazad that is still there, and only then the hubrelay and the dorazad
// are told to go; the steward ends as soon as its components have left.
struct ShutdownAllCase {
  char const* name;
  char const* program;
  std::vector<std::string> args;
};

class ShutdownAll : public ::testing::TestWithParam<ShutdownAllCase> {};

TEST_P(ShutdownAll, ResignsTheFederatesBeforeItClosesTheDorazadAndTheHubrelay) {
  ShutdownAllCase const& how = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    ProgramRun::Environment const env = withFederation(home);
    ProgramRun steward("steward", {"-d"}, env, {}, 150);
    ASSERT_TRUE(waitFor(30,
                        [] {
                          DtStewardToAssistantClient probe(thePort);
                          return probe.isConnected();
                        }))
        << steward.output() << steward.errors();
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 150);
    ASSERT_TRUE(waitFor(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output() << dorazad.errors();
    pid_t relay = 0;
    std::ifstream(home.file("hubrelay.pid")) >> relay;
    ASSERT_GT(relay, 0);
    std::vector<std::string> const options = {"--federation", "ShutDownAll", "--rid", rid, "--timeout", "120"};
    ProgramRun first("example-follower", options, env, {}, 150);
    ASSERT_TRUE(first.waitForOutput("follower: joined ShutDownAll", 60)) << first.output() << first.errors();
    ProgramRun second("example-manager", options, env, {}, 150);
    ASSERT_TRUE(second.waitForOutput("manager: joined ShutDownAll", 60)) << second.output() << second.errors();
    // The steward knows both federates before it is asked.
    std::string const listed = rtiUntil({"list", "dorazad"}, env, {") ExampleFollower (", ") ExampleManager ("});
    ASSERT_NE(listed.find(") ExampleManager ("), std::string::npos) << listed;

    ProgramRun stop(how.program, how.args, env, {}, 90);
    EXPECT_EQ(stop.waitForExit(60), 0) << stop.output() << stop.errors();
    EXPECT_EQ(steward.waitForExit(30), 0) << steward.output() << steward.errors();
    EXPECT_EQ((steward.output() + steward.errors()).find("stayed open"), std::string::npos)
        << steward.output() << steward.errors();
    for (ProgramRun* federate : {&first, &second}) {
      federate->waitForExit(30);
      std::string const said = federate->output() + federate->errors();
      EXPECT_NE(said.find("Federate Resigned by Assistant."), std::string::npos) << said;
      EXPECT_EQ(said.find("connection has been broken"), std::string::npos) << said;
      EXPECT_TRUE(federate->ended()) << said;
    }
    // The dorazad saw both leave by resignation, and then went itself, with its hubrelay.
    EXPECT_GE(dorazad.waitForExit(30), 0) << dorazad.output() << dorazad.errors();
    EXPECT_TRUE(waitFor(20, [&] { return ::kill(relay, 0) != 0; })) << "the hubrelay still runs";
    std::string const log = dorazad.output() + dorazad.errors();
    EXPECT_EQ(log.find("connection has been broken"), std::string::npos) << log;
    dorazad.end(SIGKILL);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

INSTANTIATE_TEST_SUITE_P(StewardProgram, ShutdownAll,
                         ::testing::Values(ShutdownAllCase{"RtiShutdownall", "rti", {"shutdownall"}},
                                           ShutdownAllCase{"StewardForced", "steward", {"-S"}}),
                         [](::testing::TestParamInfo<ShutdownAllCase> const& info) { return info.param.name; });

// The home is the user database's; HOME is not consulted. Shown with a user id the database does not know, so that
// nothing is written into a real home: given a HOME of its own, the steward's settings directory is the one below
// the file-system root (the home part is empty), which this user cannot make, and HOME stays untouched.
TEST(StewardProgram, ItTakesItsHomeFromTheUserDatabaseNotFromHome) {
  if (::geteuid() != 0) GTEST_SKIP() << "taking a user id without a home needs root";
  if (std::filesystem::exists("/.qor")) GTEST_SKIP() << "/.qor exists on this machine";
  QOR_RUN_IN_PRIVATE_NETNS({
    constexpr uid_t theHomeless = 54321;
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    ::unsetenv("RTI_ASSISTANT_HOME");
    ::chmod(home.path().c_str(), 0755);
    std::string const userHome = home.path() + "/user";
    std::filesystem::create_directories(userHome);
    ASSERT_EQ(::chown(userHome.c_str(), theHomeless, theHomeless), 0);
    ProgramRun::Environment env = theirs(home.path());
    env["RTI_ASSISTANT_HOME"] = std::nullopt;
    env["HOME"] = userHome;
    auto asHomeless = [] {
      if (::setgroups(0, nullptr) != 0 || ::setgid(theHomeless) != 0 || ::setuid(theHomeless) != 0) ::_exit(126);
    };
    ProgramRun steward("steward", {"-d"}, env, asHomeless, 90);
    ASSERT_TRUE(waitFor(30,
                        [] {
                          DtStewardToAssistantClient probe(thePort);
                          return probe.isConnected();
                        }))
        << steward.output() << steward.errors();
    ProgramRun stop("steward", {"-S"}, env, asHomeless);
    EXPECT_EQ(stop.waitForExit(60), 0);
    EXPECT_EQ(steward.waitForExit(30), 0) << steward.output() << steward.errors();
    EXPECT_FALSE(std::filesystem::exists(userHome + "/.qor")) << "HOME is not consulted";
    EXPECT_FALSE(std::filesystem::exists("/.qor")) << "a user without rights below the root makes nothing there";
  });
}

// The steward a component starts (-K) stays once the last component has left while its keepAlive preference is on
// (the default); with it off it goes ten seconds later. The one kept is ended by `steward -S`.
TEST(StewardProgram, TheStewardAComponentStartedStaysOrGoesByItsKeepAlivePreference) {
  struct Case {
    char const* stored;  // the keepAlive text in steward.xml; none: no file
    bool stays;
  };
  for (Case const c : {Case{nullptr, true}, Case{"1", true}, Case{"0", false}}) {
    std::string const name = c.stored ? c.stored : "no file";
    QOR_RUN_IN_PRIVATE_NETNS({
      StewardReaper reaper;
      TempDir home("steward-home");
      useAssistantHere(home.path());
      if (c.stored) {
        std::filesystem::create_directories(home.path() + "/4.6");
        std::ofstream(home.path() + "/4.6/steward.xml")
            << "<?xml version=\"1.0\"?>\n<rtiBase>\n  <configuration>\n    <param name=\"version\" val=\"4.6.1\"/>\n"
            << "    <param name=\"keepAlive\" val=\"" << c.stored << "\"/>\n  </configuration>\n</rtiBase>\n";
      }
      {
        DtStewardLrcClient lrc(thePort);
        ASSERT_TRUE(lrc.initialize()) << name;
        ASSERT_TRUE(lrc.isConnected()) << name << ": the component started its steward";
        EXPECT_EQ(stewardsHere().size(), 1u) << name;
      }
      if (c.stays) {
        // Past the ten seconds of the countdown, and more.
        EXPECT_FALSE(waitFor(16, [] { return stewardsHere().empty(); })) << name << ": the steward went";
        ProgramRun stop("steward", {"-S"}, theirs(home.path()));
        EXPECT_EQ(stop.waitForExit(30), 0) << name;
        EXPECT_TRUE(waitFor(15, [] { return stewardsHere().empty(); })) << name << ": -S did not end it";
      } else {
        EXPECT_TRUE(waitFor(60, [] { return stewardsHere().empty(); })) << name << ": the steward stayed";
      }
    });
  }
}

// A display nobody serves: no X server's socket of that number on this host.
std::string staleDisplay() {
  int number = 917;
  while (number < 990 && std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  return ":" + std::to_string(number);
}

// Without a display, or with one whose X server has gone (a finished ssh session's DISPLAY), the steward could only
// fail: the component does not start it, looks once for a running assistant and goes on at once.
class WithoutAUsableDisplay : public testing::TestWithParam<char const*> {};

TEST_P(WithoutAUsableDisplay, AComponentStartsNoStewardAndDoesNotWaitForOne) {
  std::string const display = GetParam()[0] ? staleDisplay() : std::string();
  QOR_RUN_IN_PRIVATE_NETNS({
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    for (char const* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) ::unsetenv(variable);
    if (!display.empty()) ::setenv("DISPLAY", display.c_str(), 1);
    auto const start = std::chrono::steady_clock::now();
    DtStewardLrcClient lrc(thePort);
    // Waiting for a started steward takes its ten attempts 0.5 s apart.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.0)
        << "it did not wait for a steward that cannot come";
    EXPECT_FALSE(lrc.isConnected());
    EXPECT_EQ(lrc.numFailedAttempts(), 1) << "one look for a running assistant, no waiting for a started one";
    EXPECT_TRUE(lrc.isDisabled()) << "it runs on without an assistant";
    EXPECT_TRUE(lrc.initialize()) << "a disabled client counts as set up";
    EXPECT_EQ(lrc.numFailedAttempts(), 1) << "without looking again";
    EXPECT_TRUE(stewardsHere().empty());
    // With a display it is started as before.
    ::setenv("DISPLAY", theDisplay, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    DtStewardLrcClient shown(thePort);
    ASSERT_TRUE(shown.initialize());
    EXPECT_TRUE(shown.isConnected());
    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(30), 0);
  });
}

INSTANTIATE_TEST_SUITE_P(StewardProgram, WithoutAUsableDisplay, testing::Values("", "stale"),
                         [](testing::TestParamInfo<char const*> const& info) {
                           return std::string(info.param[0] ? "StaleDisplay" : "NoDisplay");
                         });

// The picture of one window of the display, cut from a picture of the whole screen (without a window manager every
// window lies at its own position, the one asked for on top once raised).
QImage windowPicture(XScreen const& x, std::string const& window, std::string const& file) {
  x.raise(window);
  XScreen::Box const box = x.geometry(window);
  ProgramRun grab("stewardScreenGrab", {file}, [&] {
    ProgramRun::Environment env = x.environment();
    env["QT_QPA_PLATFORM"] = "xcb";
    env["QT_XCB_GL_INTEGRATION"] = "none";
    return env;
  }());
  if (grab.waitForExit(30) != 0 || box.width <= 0 || box.height <= 0) return QImage();
  return QImage(QString::fromStdString(file)).copy(box.x, box.y, box.width, box.height);
}

// Two pictures of a window that differ in a few pixels at most: a counter that went on counting, not a window
// still being laid out or drawn.
bool nearlyEqual(QImage const& a, QImage const& b) {
  if (a.size() != b.size()) return false;
  QImage const one = a.convertToFormat(QImage::Format_ARGB32), other = b.convertToFormat(QImage::Format_ARGB32);
  long different = 0;
  for (int y = 0; y < one.height(); ++y)
    for (int x = 0; x < one.width(); ++x) different += one.pixel(x, y) != other.pixel(x, y);
  return different * 200 < static_cast<long>(one.width()) * one.height();
}

// The window against its reference until they agree (bounded): the map's nodes move in over some frames and the
// statistics arrive at their period. A new reference is taken only once the window has stopped changing.
// A choice is made again before each later look: the view may still replace it with one of its own as the
// federation's components come in.
QorTest::ScreenshotResult looksAsReference(XScreen const& x, std::string const& window, std::string const& file,
                                           std::string const& reference, double share,
                                           std::function<void()> const& choose = {}) {
  char const* update = std::getenv("QOR_UPDATE_SCREENSHOTS");
  bool const taking = update && std::string(update) == "1";
  QorTest::ScreenshotResult result{false, "no picture"};
  QImage last;
  int unchanged = 0;
  for (int attempt = 0; attempt < 60; ++attempt) {
    if (attempt) {
      if (choose) choose();
      std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    QImage const picture = windowPicture(x, window, file);
    if (picture.isNull()) continue;
    unchanged = nearlyEqual(picture, last) ? unchanged + 1 : 0;
    last = picture;
    if (taking && unchanged < 3) continue;
    result = QorTest::compareImageWithReference(picture, reference, share);
    if (result.same) break;
  }
  return result;
}

// The steward's windows as an operator sees them beside a live federation of a dorazad and three federates, on the
// display with the GL the map needs: the Federations View, a federate's statistics and the preferences dialog, each
// against its reference picture (with the tolerance for fonts and renderers the window pictures have).
TEST(StewardProgram, ItsWindowsBesideALiveFederationLookAsTheirReferences) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/xdotool")) << "xdotool drives the display (scripts/install-deps.sh)";
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns([&] {
    StewardReaper reaper;
    TempDir home("steward-home");
    useAssistantHere(home.path());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    ProgramRun::Environment env = withFederation(home);
    ProgramRun::Environment xEnv = env;
    xEnv["LIBGL_ALWAYS_SOFTWARE"] = "1";
    // Mesa's software driver is unloaded before the leak check, which then cannot name (nor be told to pass over)
    // the driver's own allocations; the other steward tests, without GL, keep the leak check.
    xEnv["ASAN_OPTIONS"] = "detect_leaks=0";
    StewardOnXvfb launched = stewardOnXvfb(xEnv, "161", "1280x1024x24", 280);
    ASSERT_TRUE(launched.why.empty()) << launched.why;
    ProgramRun& steward = *launched.run;
    pid_t const stewardPid = launched.pid;
    XScreen const& x = launched.x;
    env["DISPLAY"] = environmentOf(stewardPid, "DISPLAY");

    // The federates join one after the other, so that their handles and rows come in the same order every run.
    std::string const hold = home.path() + "/hold";
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 280);
    // No failed first connection may put an error notification over the view.
    ASSERT_TRUE(waitFor(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output() << dorazad.errors();
    std::vector<std::unique_ptr<ProgramRun>> federates;
    for (char const* name : {"Alpha", "Beta", "Gamma"}) {
      federates.push_back(std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", "Pictured", "--rid", rid, "--timeout", "200", "--name", name,
                                   "--updates", "3", "--interactions", "1", "--period", "0.05", "--hold", hold},
          env, std::function<void()>{}, 260));
      ASSERT_TRUE(federates.back()->waitForOutput("joined Pictured", 60))
          << federates.back()->output() << federates.back()->errors();
    }
    for (auto const& f : federates)
      ASSERT_TRUE(f->waitForOutput("sent 3 updates", 60)) << f->output() << f->errors();

    ProgramRun show("steward", {"-F"}, env);
    EXPECT_EQ(show.waitForExit(30), 0) << show.output() << show.errors();
    std::string const view = x.waitShown("Federations View");
    ASSERT_FALSE(view.empty()) << x.titles();
    XScreen::Box const viewBox = x.geometry(view);
    // The federation chosen, as the operator chooses it: what the view picks by itself depends on what came first.
    auto const chooseFederation = [&] {
      x.raise(view);
      x.click(viewBox.x + 90, viewBox.y + 314);
    };
    chooseFederation();
    QorTest::ScreenshotResult const seen =
        looksAsReference(x, view, home.file("view.png"), "stewardFederationsView", 0.05, chooseFederation);
    EXPECT_TRUE(seen.same) << "Federations View: " << seen.why;

    auto viewMenu = [&](int index) {
      x.keys({"Escape"});
      x.raise(view);
      std::vector<std::string> const before = x.windowsOfTheSteward();
      x.click(viewBox.x + 20, viewBox.y + 11);
      std::vector<std::string> keys(static_cast<std::size_t>(index), "Right");
      if (!keys.empty()) x.keys(keys);
      return x.newMenu(before);
    };
    // The first federate's statistics.
    x.keys({"Escape"});
    x.raise(view);
    x.click(viewBox.x + 90, viewBox.y + 314 + 18);
    waitFor(10, [&] { return rowShownChosen(x, home.file("row.png"), viewBox.x + 90, viewBox.y + 314 + 18, 300); });
    chooseEntry(x, viewMenu(4), 0, 0);
    std::string const statistics = x.waitShown("RTIscope: Federate Statistics");
    ASSERT_FALSE(statistics.empty()) << x.titles();
    QorTest::ScreenshotResult const counted =
        looksAsReference(x, statistics, home.file("statistics.png"), "stewardFederateStatistics", 0.05);
    EXPECT_TRUE(counted.same) << "statistics: " << counted.why;
    EXPECT_TRUE(x.askToClose(statistics));
    EXPECT_TRUE(x.waitHidden(statistics));

    // The preferences, from the Tools menu.
    chooseEntry(x, viewMenu(6), 0, 0);
    std::string const preferences = x.waitShown("RTI Preferences");
    ASSERT_FALSE(preferences.empty()) << x.titles();
    QorTest::ScreenshotResult const chosen =
        looksAsReference(x, preferences, home.file("preferences.png"), "stewardPreferences", 0.05);
    EXPECT_TRUE(chosen.same) << "preferences: " << chosen.why;
    EXPECT_TRUE(x.askToClose(preferences));

    TempDir::writeFile(hold, "1");
    for (auto const& f : federates) f->waitForExit(30);
    ProgramRun stop("steward", {"-S"}, theirs(home.path()));
    EXPECT_EQ(stop.waitForExit(60), 0);
    EXPECT_EQ(steward.waitForExit(60), 0) << steward.output() << steward.errors();
    EXPECT_EQ(steward.errors().find("Sanitizer"), std::string::npos) << steward.errors();
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  }, 290));
}

}  // namespace
