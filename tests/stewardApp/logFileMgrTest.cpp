// The consoles of the host's components' log files: a reported file gets a hidden window that follows it, a new file
// a new window, no file none; names and the poll interval reach every window; asking for the log of a component
// without one asks first and tells the component only on Yes; the level chosen in a window goes to the component
// while it is known. Last, a real dorazad asked to start logging: its console shows the file it then writes.

#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "assistantLogFileMgr.h"
#include "componentMgr.h"
#include "consoleDialog.h"
#include "localDorazad.h"
#include "modalDriver.h"
#include "privateNetns.h"
#include "programRun.h"
#include "screenshot.h"
#include "tempDir.h"

namespace {

using QorTest::ModalDriver;
using QorTest::ProgramRun;
using QorTest::TempDir;

// Drives the log file manager from both its sides: component signals and operator choices go in,
// windows and messages to components come out. The first tests use LogConsoles, where a
// hand-filled registry emits the signals and a recording server shows what the manager sent. The
// later ones use HostConsoles, where the registry learns of real dorazad and federate processes
// through the server, so they must keep ticking it while they wait. In both, the server, registry
// and manager share one signal router, whose connectSignals() runs after they are built. The
// servers share one port, so each fixture has to be gone before the next is made.
constexpr int thePort = 6357;

// The messages the manager sends to components, as they leave.
class RecordingServer : public DtStewardServer {
 public:
  // The loopback address and thePort are also what the real processes are pointed at: the later
  // tests pass the same number as RTI_ASSISTANT_PORT. Changing it here alone would leave those
  // processes reporting elsewhere.
  RecordingServer() : DtStewardServer(0, thePort, QORRti::DtInetAddr("127.0.0.1")) {}
  // Records first, then passes the call on to the base class. The forwarding matters to the tests
  // with real processes: without it the level would be noted here but the dorazad would never
  // change its output.
  void sendNtfyLvlUpdateMsg(int id, QORRti::DtNotifyLevelType level) override {
    levelsSent.push_back({id, level});
    DtStewardServer::sendNtfyLvlUpdateMsg(id, level);
  }
  // Recorded and forwarded like the level. A real component starts its log in answer to the
  // forwarded message, so a version that merely recorded would leave the later tests waiting for a
  // window.
  void sendLogEnableMsg(int id, bool enable) override {
    logEnablesSent.push_back({id, enable});
    DtStewardServer::sendLogEnableMsg(id, enable);
  }
  // Pairs of component id and level in sending order, never cleared. A test that expects one
  // message therefore checks the size before it reads element 0.
  std::vector<std::pair<int, QORRti::DtNotifyLevelType>> levelsSent;
  std::vector<std::pair<int, bool>> logEnablesSent;
};

// The registry the manager asks whether a component is still known.
class KnownComponents : public DtAssistantComponentMgr {
 public:
  // The router is taken by reference and goes on to the base class, so it has to outlive this
  // registry. The fixture sees to that by declaring the router earlier.
  KnownComponents(std::shared_ptr<DtStewardServer> server, DtAssistantSignalRouter& router)
      : DtAssistantComponentMgr(std::move(server), nullptr, router) {}
  // Answers from the map alone, whatever the base class has recorded. The pointer leads into a map
  // node: it stays valid while other ids are added, and dangles once its own id is erased.
  DtAssistantComponentInfo const* componentInfo(int id) const override {
    auto found = known.find(id);
    return found == known.end() ? nullptr : &found->second;
  }
  // Public so that a test can change a record in place before it emits a signal, or erase an id to
  // make componentInfo() return null. Emitting a removal signal does not erase the entry; the two
  // are separate steps.
  std::map<int, DtAssistantComponentInfo> known;
};

// Stands in for the source of the poll interval. Q_OBJECT in a .cpp file needs the .moc include at
// the end of the file, or the signal's code is not linked.
class Preferences : public QObject {
  Q_OBJECT
 signals:
  // The fixture registers this signal through SIGNAL(), that is by its text. A changed name or
  // parameter list still compiles and fails when the connection is made, so both places must
  // change together.
  void logUpdateIntervalUpdated(unsigned int ms);
};

// Builds the record that a component's report would carry. The level defaults to 2, so a later
// report with another level, such as 4, counts as a change made by the component.
DtAssistantComponentInfo component(int id, char const* name, std::string const& log, int level = 2) {
  DtAssistantComponentInfo info;
  info.setCompId(id);
  info.setName(name);
  info.setLogFileName(log.c_str());
  info.setNotifyLevel(level);
  return info;
}

// Gives null both for a missing window and for one whose widget is of another type, so callers
// assert or compare before they use it. The qualified call picks widget() of DtWidgetDialog
// explicitly.
DtFileConsoleWidget* followed(DtConsoleDialog* window) {
  return window ? qobject_cast<DtFileConsoleWidget*>(window->DtWidgetDialog::widget()) : nullptr;
}

// Answers the enable-logging question; with a picture name, the question is first compared with its reference.
void answer(ModalDriver& driver, QDialogButtonBox::StandardButton button, std::string const& picture = {}) {
  // The action is queued now and runs later, when a modal dialog is up, so it captures the button
  // and the picture name by value. An ASSERT in it leaves just this lambda: the button is then not
  // pressed and the calling test goes on.
  driver.then([button, picture](QWidget* modal) {
    auto* box = modal->findChild<QDialogButtonBox*>("buttonBox");
    ASSERT_NE(box, nullptr) << "the enable-logging question";
    if (!picture.empty()) {
      // The picture is taken before the click, because the click answers the question and ends the
      // dialog.
      QorTest::ScreenshotResult const shot = QorTest::compareWithReference(*modal, picture);
      EXPECT_TRUE(shot.same) << shot.why;
    }
    box->button(button)->click();
  });
}

// The order of construction counts: the server comes first because both managers take it, then the
// registry, which the log manager takes, and connectSignals() comes last, when the interval signal
// has been registered and both managers exist.
struct LogConsoles {
  LogConsoles() {
    server = std::make_shared<RecordingServer>();
    components = std::make_shared<KnownComponents>(server, router);
    router.registerSignal(DtSigLogUpdateIntervalUpdated, &preferences, SIGNAL(logUpdateIntervalUpdated(unsigned int)));
    logs = std::make_shared<DtAssistantLogFileMgr>(server, nullptr, router, components);
    router.connectSignals();
  }
  // The record is stored before the signal goes out, so a manager that looks the id up while
  // handling the signal finds the new data. The signal carries the address of the stored record,
  // not of the argument, which may be a temporary.
  void update(DtAssistantComponentInfo const& info) {
    components->known[info.compId()] = info;
    Q_EMIT components->lrcComponentUpdated(&components->known[info.compId()]);
  }
  // Declared first and so destroyed last: members go in reverse order, the log manager before the
  // registry, server and router, and the followed files outlive them all.
  TempDir dir{"log-consoles"};
  DtAssistantSignalRouter router;
  Preferences preferences;
  std::shared_ptr<RecordingServer> server;
  std::shared_ptr<KnownComponents> components;
  std::shared_ptr<DtAssistantLogFileMgr> logs;
};

// Yes is queued before the console is asked for, so a question, if one came, would use it up. The
// one action still pending afterwards is the proof that none was asked. The null rename in between
// checks that such a signal neither crashes nor changes the window.
TEST(LogFileConsoles, AReportedFileGetsAHiddenWindowShownWithoutAQuestion) {
  QOR_RUN_IN_PRIVATE_NETNS({
    LogConsoles f;
    std::string const log = f.dir.file("federate.log", "joined\n");
    f.update(component(7, "fed (12)", log, 3));
    DtConsoleDialog* window = f.logs->console(7);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Log: fed (12)");
    ASSERT_NE(followed(window), nullptr);
    EXPECT_EQ(followed(window)->logFileName().toStdString(), log);
    EXPECT_TRUE(f.server->levelsSent.empty()) << "making the window sends nothing to the component";

    ModalDriver driver(2000);
    answer(driver, QDialogButtonBox::Yes);
    Q_EMIT f.components->lrcComponentRenamed(nullptr);  // ignored
    f.logs->showComponentConsole(7);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(driver.pendingActions(), 1u) << "no question for a component that logs";
    EXPECT_TRUE(followed(window)->textPane()->toPlainText().contains("joined"));
    EXPECT_TRUE(f.server->logEnablesSent.empty());
    window->hide();
  });
}

// Each case starts with component 7 and a visible window on a.log, applies one report, and
// compares the window found afterwards with the first one. A new window and no window are told
// apart by the two flags: "another file" has false, true and "no file" has false, false.
TEST(LogFileConsoles, LaterReportsKeepReplaceOrCloseTheWindow) {
  struct Case {
    char const* what;
    // Gets both log paths, as each fixture has its own directory and the paths are not known when
    // the table is built. The first is the file already followed.
    std::function<void(LogConsoles&, std::string const& sameLog, std::string const& otherLog)> report;
    bool sameWindow;
    bool window;
  };
  std::vector<Case> const cases = {
      {"the same file",
       [](LogConsoles& f, auto const& same, auto const&) { f.update(component(7, "renamed", same, 4)); }, true, true},
      {"another file", [](LogConsoles& f, auto const&, auto const& other) { f.update(component(7, "fed", other)); },
       false, true},
      {"no file", [](LogConsoles& f, auto const&, auto const&) { f.update(component(7, "fed", "")); }, false, false},
      {"federate removed",
       [](LogConsoles& f, auto const&, auto const&) {
         // The record is still in the registry when the signal is sent, so the closing of the
         // window must come from the signal itself and not from a failed lookup.
         Q_EMIT f.components->lrcComponentRemoved(&f.components->known[7]);
       },
       false, false},
      {"federate gone unexpectedly",
       [](LogConsoles& f, auto const&, auto const&) {
         Q_EMIT f.components->lrcComponentRemovedUnexpectedly(&f.components->known[7]);
       },
       false, false},
      {"dorazad removed",
       [](LogConsoles& f, auto const&, auto const&) {
         Q_EMIT f.components->dorazadComponentRemoved(&f.components->known[7]);
       },
       false, false},
      {"forwarder gone unexpectedly",
       [](LogConsoles& f, auto const&, auto const&) {
         Q_EMIT f.components->forwarderComponentRemovedUnexpectedly(&f.components->known[7]);
       },
       false, false},
      {"queue manager removed: no console of its own",
       [](LogConsoles& f, auto const&, auto const&) {
         // Sent with the same id 7 as the window on purpose: the window must stay, which shows
         // that the manager goes by the kind of signal and not just by the id.
         Q_EMIT f.components->sharedMemComponentRemoved(&f.components->known[7]);
       },
       true, true},
      {"null record",
       [](LogConsoles& f, auto const&, auto const&) { Q_EMIT f.components->lrcComponentUpdated(nullptr); }, true, true},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    for (Case const& c : cases) {
      // Made anew for each case, so the list of sent levels starts empty and no window is left
      // over. The previous one, with its server, is destroyed at the end of its round and frees
      // the port.
      LogConsoles f;
      std::string const same = f.dir.file("a.log", "first\n"), other = f.dir.file("b.log", "second\n");
      f.update(component(7, "fed", same));
      // A QPointer turns null when its object is deleted. The test runs no event loop between the
      // report and the check, so a window merely marked with deleteLater() would still count as
      // present.
      QPointer<DtConsoleDialog> before = f.logs->console(7);
      before->show();
      c.report(f, same, other);
      DtConsoleDialog* after = f.logs->console(7);
      EXPECT_EQ(after != nullptr, c.window) << c.what;
      // The null check comes first because a new window may be allocated at the address of the
      // deleted one; comparing addresses alone could then take it for the old window.
      EXPECT_EQ(!before.isNull() && after == before.data(), c.sameWindow) << c.what;
      if (!c.sameWindow) {
        EXPECT_TRUE(before.isNull()) << c.what << ": the old window is gone";
      }
      if (!after) continue;
      // The first window was shown before the report, so a kept window must still be visible,
      // while a replacement must not pop up on the operator.
      EXPECT_EQ(after->isVisible(), c.sameWindow) << c.what << ": a new window stays hidden";
      if (std::string(c.what) == "another file") {
        EXPECT_EQ(followed(after)->logFileName().toStdString(), other);
      }
      if (std::string(c.what) == "the same file") {
        EXPECT_EQ(followed(after)->name(), "renamed");
        EXPECT_EQ(after->windowTitle(), "Log: fed") << "the title stays until a rename";
        // The component's level differs from the window's choice: it goes back to the component.
        ASSERT_EQ(f.server->levelsSent.size(), 1u);
        // The first report had level 2 and the second 4. One entry, (7, 4), means that the first
        // report sent nothing and that the change was sent once.
        EXPECT_EQ(f.server->levelsSent[0], std::make_pair(7, QORRti::DtNotifyLevelType(4)));
      }
      after->hide();
    }
  });
}

// The record is renamed in place before the signal, and component 3 is there to show that a rename
// touches one window only. Both the dialog's title and the inner widget's must follow. The windows
// are shown before the interval changes, as the test then looks for running timers.
TEST(LogFileConsoles, RenamesAndTheIntervalReachTheWindows) {
  QOR_RUN_IN_PRIVATE_NETNS({
    LogConsoles f;
    f.update(component(3, "dorazad", f.dir.file("d.log", "")));
    f.update(component(5, "hubrelay", f.dir.file("h.log", "")));
    f.components->known[5].setName("hubrelay:16419");
    Q_EMIT f.components->forwarderComponentRenamed(&f.components->known[5]);
    EXPECT_EQ(f.logs->console(5)->windowTitle(), "Log: hubrelay:16419");
    EXPECT_EQ(followed(f.logs->console(5))->windowTitle(), "Log: hubrelay:16419");
    EXPECT_EQ(f.logs->console(3)->windowTitle(), "Log: dorazad");

    for (int id : {3, 5}) f.logs->console(id)->show();
    Q_EMIT f.preferences.logUpdateIntervalUpdated(250);
    EXPECT_EQ(f.logs->logUpdateInterval(), 250u);
    for (int id : {3, 5}) {
      bool polled = false;
      // The widget may own timers for other purposes, so one active timer at 250 ms among its
      // children is enough.
      for (QTimer* timer : followed(f.logs->console(id))->findChildren<QTimer*>())
        polled = polled || (timer->isActive() && timer->interval() == 250);
      EXPECT_TRUE(polled) << id;
      f.logs->console(id)->hide();
    }
  });
}

// Follows the pending mark through its life. No leaves it unset and sends nothing; Yes sets it and
// sends (9, true) once; a removal signal keeps it; the report that names a file clears it and
// shows the window at once. Each question has its own driver in its own block, so no answer is
// left over for the next.
TEST(LogFileConsoles, AComponentWithoutALogIsAskedOnlyOnYes) {
  QOR_RUN_IN_PRIVATE_NETNS({
    LogConsoles f;
    f.update(component(9, "quiet", ""));
    {
      ModalDriver driver;
      answer(driver, QDialogButtonBox::No, "enableLoggingDialog");
      f.logs->showComponentConsole(9);
      EXPECT_EQ(driver.pendingActions(), 0u) << "the question was asked";
    }
    EXPECT_TRUE(f.server->logEnablesSent.empty()) << "No sends nothing";
    EXPECT_FALSE(f.logs->isPending(9));
    EXPECT_EQ(f.logs->enableLoggingDialog()->windowTitle(), "Enable Logging?");
    {
      ModalDriver driver;
      answer(driver, QDialogButtonBox::Yes);
      f.logs->showComponentConsole(9);
    }
    ASSERT_EQ(f.server->logEnablesSent.size(), 1u);
    EXPECT_EQ(f.server->logEnablesSent[0], std::make_pair(9, true));
    EXPECT_TRUE(f.logs->isPending(9));
    // A removal in between leaves the request standing.
    Q_EMIT f.components->lrcComponentRemoved(&f.components->known[9]);
    EXPECT_TRUE(f.logs->isPending(9));
    f.update(component(9, "quiet", f.dir.file("q.log", "now logging\n")));
    ASSERT_NE(f.logs->console(9), nullptr);
    EXPECT_TRUE(f.logs->console(9)->isVisible()) << "shown as soon as the file is known";
    EXPECT_FALSE(f.logs->isPending(9));
    f.logs->console(9)->hide();
  });
}

// The question is read whole: its wrapped text is not cut at the dialog's first size.
TEST(LogFileConsoles, TheEnableLoggingQuestionIsShownWhole) {
  DtAssistantEnableLoggingDialog dialog(nullptr);
  dialog.show();
  // Lets the show and layout events run, so that the label has its real size before it is
  // measured.
  QCoreApplication::processEvents();
  QLabel* label = dialog.findChild<QLabel*>("label");
  ASSERT_NE(label, nullptr);
  // Compares the label's height with the height its wrapped text needs at the present width, which
  // holds for any font.
  EXPECT_GE(label->height(), label->heightForWidth(label->width()))
      << "label " << label->width() << " x " << label->height() << " in " << dialog.width() << " x "
      << dialog.height();
  dialog.hide();
}

// The box's index is the level itself: index 3 sends level 3. Each step picks an index other than
// the current one, since Qt reports no change otherwise. After the erase, the lookup gives null
// and the count stays at 1.
TEST(LogFileConsoles, TheChosenLevelGoesToTheComponentWhileItIsKnown) {
  QOR_RUN_IN_PRIVATE_NETNS({
    LogConsoles f;
    f.update(component(4, "fed", f.dir.file("f.log", ""), 1));
    auto* box = followed(f.logs->console(4))->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(3);
    ASSERT_EQ(f.server->levelsSent.size(), 1u);
    EXPECT_EQ(f.server->levelsSent[0], std::make_pair(4, QORRti::DtNotifyLevelType(3)));
    f.components->known.erase(4);
    box->setCurrentIndex(0);
    EXPECT_EQ(f.server->levelsSent.size(), 1u) << "a component no longer known is not told";
  });
}

// The registry ticked as the steward ticks it, with the consoles beside it.
struct HostConsoles {
  // Uses the plain registry, which fills itself from what the server receives. Nothing provides
  // the interval signal here, so the windows keep the manager's own poll interval.
  HostConsoles() {
    server = std::make_shared<RecordingServer>();
    components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    logs = std::make_shared<DtAssistantLogFileMgr>(server, nullptr, router, components);
    router.connectSignals();
  }
  // One round ticks the server, then the registry, then runs Qt's events, and only then tests the
  // condition. The condition is tested once more after the deadline, so it is checked at least
  // once even for a wait of 0 seconds. Conditions may run many times and may store what they find,
  // such as an id.
  bool until(double seconds, std::function<bool()> const& condition) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      server->tick(0.02);
      components->tick();
      QCoreApplication::processEvents();
      if (condition()) return true;
    }
    return condition();
  }
  DtAssistantSignalRouter router;
  std::shared_ptr<RecordingServer> server;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantLogFileMgr> logs;
};

// Yes leads to a window only after a round trip: the message goes out, the dorazad opens a file
// and reports its name. "Sent message" must be absent before level 4 is chosen, or its later
// appearance would prove nothing. At the end the dorazad's leaving must empty the registry and
// close the window.
TEST(LogFileConsoles, ARealDorazadAskedToLogShowsItsFileAndTakesTheChosenLevel) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("log-consoles-home");
    ::setenv("DISPLAY", ":57", 1);
    HostConsoles host;
    ASSERT_TRUE(host.server->isOk());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    ProgramRun::Environment const env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                         {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
                                         {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                         {"RTI_ASSISTANT_HOME", home.path()},
                                         {"RTI_PID_PATH", home.file("hubrelay.pid")},
                                         {"RTI_CONFIG", home.path()},
                                         {"DISPLAY", ":57"}};
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 90);
    int id = -1;
    ASSERT_TRUE(host.until(40,
                           [&] {
                             auto const& d = host.components->dorazadComponents();
                             // One dorazad runs here, so the first entry is the one wanted; -1
                             // stands for none seen yet.
                             if (!d.empty()) id = d.begin()->first;
                             return id >= 0;
                           }))
        << dorazad.output() << dorazad.errors();
    EXPECT_EQ(host.logs->console(id), nullptr) << "the dorazad writes no log yet";
    {
      ModalDriver driver;
      answer(driver, QDialogButtonBox::Yes);
      host.logs->showComponentConsole(id);
    }
    ASSERT_TRUE(host.until(30, [&] { return host.logs->console(id) && host.logs->console(id)->isVisible(); }))
        << dorazad.errors();
    DtFileConsoleWidget* console = followed(host.logs->console(id));
    std::string const file = console->logFileName().toStdString();
    // The dorazad's own choice of file; it is removed with the test.
    std::shared_ptr<void> removeLog(nullptr, [file](void*) { std::filesystem::remove(file); });
    EXPECT_NE(file.find("qorDorazad" + std::to_string(dorazad.pid())), std::string::npos) << file;
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(console->name(), "dorazad");

    // The level chosen in the window reaches the dorazad: its debug output appears in the followed file.
    auto* box = console->findChild<QComboBox*>();
    ASSERT_NE(box, nullptr);
    auto const debugShown = [&] { return console->textPane()->toPlainText().contains("Sent message"); };
    EXPECT_FALSE(debugShown()) << "no debug output before the level changes";
    box->setCurrentIndex(4);
    ASSERT_EQ(host.server->levelsSent.size(), 1u);
    EXPECT_EQ(host.server->levelsSent[0], std::make_pair(id, QORRti::DtNotifyLevelType(4)));
    EXPECT_TRUE(host.until(20, debugShown)) << console->textPane()->toPlainText().toStdString();
    EXPECT_EQ(host.logs->console(id) ? followed(host.logs->console(id)) : nullptr, console) << "the same window";
    host.logs->console(id)->hide();
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
    EXPECT_TRUE(host.until(20, [&] { return host.components->dorazadComponents().empty(); }));
    EXPECT_EQ(host.logs->console(id), nullptr) << "its window went with it";
  });
}

// "Federate Log File" of a joined federate that writes no log: Yes in "Enable Logging?" makes the federate's LRC
// start its log, and its window shows the federate's file, for each C++ LRC and the Java bindings of 1516-2010,
// 1516-2000 and HLA 1.3 (each federate joins the federation it finds and stays a while: the C++ ones until their
// time-out, the Java followers while they wait for a leader that never comes).
TEST(LogFileConsoles, ARealFederateAskedToLogShowsItsOwnFile) {
  struct Case {
    char const* program;
    // "@rid" stands for the RID file of the federation.
    std::vector<std::string> args;
    // What it prints once joined; empty: the assistant's report of the join alone is waited for.
    char const* joined;
  };
  std::string const fdd = QOR_VEHICLES_FDD, fed13 = QOR_VEHICLES13_FED;
  std::vector<Case> const all = {
      {"example-follower", {"--federation", "LogAsked", "--rid", "@rid", "--timeout", "60"}, "follower: joined LogAsked"},
      {"example-car2000", {"watch", "--federation", "LogAsked", "--rid", "@rid", "--timeout", "60"}, "joined LogAsked"},
      {"example-car13", {"receive", "--federation", "LogAsked", "--rid", "@rid", "--timeout", "60"}, ""},
      {"qortest_java2010", {"follower", "HLA_EVOKED", "@rid", fdd, "LogAsked", "dorazad"}, "joined JavaFollower true"},
      {"qortest_java2000", {"follower", fdd, "LogAsked", "dorazad"}, "joined JavaFollower true"},
      {"qortest_java13_federation", {"follower", fed13, "LogAsked", "dorazad"}, "joined Follower"}};
  std::vector<Case> cases;
  // Programs that are not in the bin directory or not executable are dropped here, so a build
  // without the Java bindings still tests the rest.
  for (Case const& c : all)
    if (::access((std::string(QOR_BIN_DIR) + "/" + c.program).c_str(), X_OK) == 0) cases.push_back(c);
  QOR_RUN_IN_PRIVATE_NETNS({
    for (auto const& c : cases) {
      // Adds the program's name to each failure reported in this round, as the checks below are
      // the same for all programs.
      SCOPED_TRACE(c.program);
      TempDir home("log-consoles-fed");
      ::setenv("DISPLAY", ":57", 1);
      HostConsoles host;
      ASSERT_TRUE(host.server->isOk());
      std::string const rid = QorTest::loopbackDorazadRid(home);
      // RTI_RID_FILE names the same RID as "@rid" does. The followers of 1516-2000 and HLA 1.3 in
      // Java have no such argument, so the environment is where they are given it.
      ProgramRun::Environment const env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                           {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
                                           {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                           {"RTI_ASSISTANT_HOME", home.path()},
                                           {"RTI_PID_PATH", home.file("hubrelay.pid")},
                                           {"RTI_CONFIG", home.path()},
                                           {"RTI_RID_FILE", rid},
                                           {"DISPLAY", ":57"}};
      ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 90);
      // Federates that do not try again start once the dorazad reports its hubrelay connected.
      ASSERT_TRUE(host.until(40, [&] {
        for (auto const& entry : host.components->dorazadComponents())
          if (entry.second->connUsed()) return true;
        return false;
      })) << dorazad.output() << dorazad.errors();
      // A copy, since the table is constant and each round has its own home directory and so its
      // own RID path.
      std::vector<std::string> args = c.args;
      for (std::string& a : args)
        if (a == "@rid") a = rid;
      ProgramRun federate(c.program, args, env, {}, 90);
      // The assistant answers while the federate starts: it is ticked meanwhile.
      ASSERT_TRUE(host.until(60, [&] { return federate.output().find(c.joined) != std::string::npos; }))
          << federate.output() << federate.errors();
      int id = -1;
      ASSERT_TRUE(host.until(60, [&] {
        // Entries that have not joined are passed over: a federate may be listed before it joins.
        // One federate runs per round, so at most one id qualifies.
        for (auto const& entry : host.components->lrcComponents())
          if (entry.second->isJoined()) id = entry.first;
        return id >= 0;
      })) << federate.output() << federate.errors();
      EXPECT_EQ(host.logs->console(id), nullptr) << "the federate writes no log yet";
      {
        ModalDriver driver;
        answer(driver, QDialogButtonBox::Yes, "enableLoggingDialog");
        host.logs->showComponentConsole(id);
        EXPECT_EQ(driver.pendingActions(), 0u) << "the question was asked";
      }
      // The question is already answered; what is awaited is the federate's report of its new
      // file, which arrives only while the host is ticked.
      ASSERT_TRUE(host.until(30, [&] { return host.logs->console(id) && host.logs->console(id)->isVisible(); }))
          << federate.output() << federate.errors();
      std::string const file = followed(host.logs->console(id))->logFileName().toStdString();
      // A shared_ptr runs its deleter even for a null pointer, so the file is removed at the end
      // of the scope, also when an ASSERT returns early. The file lies where the federate chose,
      // outside the care of the test's own directory, and its name is captured by value.
      std::shared_ptr<void> removeLog(nullptr, [file](void*) { std::filesystem::remove(file); });
      EXPECT_TRUE(std::filesystem::exists(file)) << file;
      // The process id tells the federate's file from one written by the dorazad, which runs at
      // the same time.
      EXPECT_NE(file.find(std::to_string(federate.pid())), std::string::npos) << "the federate's own file: " << file;
      host.logs->console(id)->hide();
      // The federate goes first, while its dorazad is still there, and the relay last: endRelay()
      // gives it up to 50 waits of 100 ms, about 5 seconds, to follow its dorazad before it is
      // killed.
      federate.end(SIGTERM);
      dorazad.end(SIGINT);
      QorTest::endRelay(home.file("hubrelay.pid"));
    }
  });
}

// A federate that reflects updates, started at Verbose (its callback printer is added only then) and asked to log:
// the reflections it receives are written, and its console shows them.
TEST(LogFileConsoles, AReflectingFederateAtVerboseShowsItsCallbacks) {
  // The verbose RID goes to the watched federate alone; the partner and the dorazad keep the plain
  // one. The partner's 400 updates are there so that reflections still arrive after logging has
  // been switched on, since those received earlier are not in the file. The hold file is written
  // just before both are ended.
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("log-consoles-reflect");
    ::setenv("DISPLAY", ":57", 1);
    HostConsoles host;
    ASSERT_TRUE(host.server->isOk());
    std::string const rid = QorTest::loopbackDorazadRid(home);
    std::string const hold = home.path() + "/hold";
    ProgramRun::Environment const env = {{"RTI_ASSISTANT_DISABLE", std::nullopt},
                                         {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
                                         {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
                                         {"RTI_ASSISTANT_HOME", home.path()},
                                         {"RTI_PID_PATH", home.file("hubrelay.pid")},
                                         {"RTI_CONFIG", home.path()},
                                         {"DISPLAY", ":57"}};
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 120);
    ASSERT_TRUE(host.until(40,
                           [&] {
                             for (auto const& entry : host.components->dorazadComponents())
                               if (entry.second->connUsed()) return true;
                             return false;
                           }))
        << dorazad.output() << dorazad.errors();
    std::string const verbose = home.file("verbose.wix", QorTest::readFile(rid) + "(setqb RTI_notifyLevel 3)\n");
    auto federate = [&](char const* name, char const* updates, std::string const& federateRid) {
      return std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", "Reflecting", "--rid", federateRid, "--timeout", "60", "--name", name,
                                   "--updates", updates, "--interactions", "1", "--period", "0.1", "--hold", hold},
          env, std::function<void()>{}, 120);
    };
    std::unique_ptr<ProgramRun> watched = federate("Watched", "1", verbose);
    int id = -1;
    ASSERT_TRUE(host.until(60,
                           [&] {
                             // Runs before the partner is started, so the joined entry can only be
                             // the watched federate. Starting both first would leave it open which
                             // id the console is asked for.
                             for (auto const& entry : host.components->lrcComponents())
                               if (entry.second->isJoined()) id = entry.first;
                             return id >= 0;
                           }))
        << watched->output() << watched->errors();
    // Its partner's updates keep coming while the operator watches.
    std::unique_ptr<ProgramRun> partner = federate("Partner", "400", rid);
    {
      ModalDriver driver;
      answer(driver, QDialogButtonBox::Yes, "enableLoggingDialog");
      host.logs->showComponentConsole(id);
    }
    ASSERT_TRUE(host.until(30, [&] { return host.logs->console(id) && host.logs->console(id)->isVisible(); }))
        << watched->output() << watched->errors();
    std::string const file = followed(host.logs->console(id))->logFileName().toStdString();
    std::shared_ptr<void> removeLog(nullptr, [file](void*) { std::filesystem::remove(file); });
    auto* box = followed(host.logs->console(id))->findChild<QComboBox*>();
    auto* pane = followed(host.logs->console(id))->findChild<QPlainTextEdit*>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(pane, nullptr);
    box->setCurrentIndex(3);
    EXPECT_TRUE(host.until(60, [&] { return pane->toPlainText().contains("FedAmb=>reflectAttributeValues"); }))
        << pane->toPlainText().left(2000).toStdString() << watched->output();
    host.logs->console(id)->hide();
    QorTest::TempDir::writeFile(hold, "1");
    watched->end(SIGTERM);
    partner->end(SIGTERM);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

}  // namespace

#include "logFileMgrTest.moc"
