// Logging from the ambassador's construction on: what the notify streams print before connect is kept and
// reaches the log file when the connection is set up, without being printed on the console twice; the
// settings applied from the designator are logged; RTI_detachNotifyLevelFromStdOut takes the console off
// the higher streams; logging on request writes one file in the temporary directory. Each runs in a child
// process, since the notify streams belong to the process.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "captureNotify.h"
#include "runInChild.h"
#include "tempDir.h"

namespace {

// The settings the tests build on: the federate sends to its own machine and uses no dorazad, so
// connect needs no other process. The notify level is left out because each test adds its own.
std::wstring const theLoopback =
    L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
    L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_IOPeriod 0.005) (setqb RTI_reuseLogFile 1)";

std::wstring wide(std::string const& s) { return std::wstring(s.begin(), s.end()); }

// The same directory and level give the same text each time, which lets a test build the
// designator again and look for it word for word in the log. The path goes between the quotes as
// it is, with nothing escaped.
std::wstring logSettings(QorTest::TempDir const& dir, int notifyLevel) {
  return theLoopback + L" (setqb RTI_notifyLevel " + std::to_wstring(notifyLevel) + L") (setqb RTI_logFileDirectory \"" +
         wide(dir.path()) + L"\") (setqb RTI_logFileName \"federate.log\")";
}

// The one log file the federate wrote in the directory, or "" when there is none.
std::string logText(QorTest::TempDir const& dir) {
  // Files are joined into one text in no fixed order, so a line written to two files is counted
  // twice. Subdirectories are not entered.
  std::string text;
  for (auto const& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.is_regular_file()) text += QorTest::readFile(entry.path().string());
  return text;
}

std::size_t count(std::string const& text, std::string const& part) {
  std::size_t n = 0;
  // The search goes on one character after each match, so overlapping matches count: "aa" is found
  // twice in "aaa". An empty part would be found at each position and once at the end, four times
  // in "abc".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(StartupLogging, LinesBeforeConnectReachTheLogFileAndTheConsoleOnlyOnce) {
  QorTest::TempDir dir("qor-startlog");
  QorTest::ChildResult const child = QorTest::runInChild([&] {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    // The level in the designator takes effect only at connect, so it is set directly here; at 2
    // both the warning, level 1, and the information, level 2, pass.
    QORRti::DtNotifyLevel = 2;
    rti1516e::NullFederateAmbassador federate;
    auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
    // These two lines have no log file yet. They are written after the ambassador is made, since
    // keeping the text begins with its construction.
    QORRti::DtWarn << "warned before connect\n";
    QORRti::DtInfo << "informed before connect\n";
    ambassador->connect(federate, rti1516e::HLA_EVOKED, logSettings(dir, 2));
    QORRti::DtWarn << "warned while connected\n";
    ambassador->disconnect();
    QORRti::DtWarn << "warned after disconnect\n";
    return 0;
  });
  ASSERT_TRUE(child.exited) << child.output;
  EXPECT_EQ(0, child.exitCode) << child.output;
  std::string const log = logText(dir);
  // Exactly one is asked in both places: none in the log means the early text was lost, and two on
  // the console mean it was printed again when the log file was set up.
  for (char const* line : {"warned before connect\n", "informed before connect\n", "warned while connected\n"}) {
    EXPECT_EQ(1u, count(log, line)) << line << " in the log:\n" << log;
    EXPECT_EQ(1u, count(child.output, line)) << line << " on the console:\n" << child.output;
  }
  EXPECT_NE(std::string::npos, log.find("QOR RTI 4.6.1 HLA 1516-2010 (")) << "the banner of the construction";
  EXPECT_EQ(0u, count(log, "warned after disconnect")) << "the log file is closed with the connection";
  EXPECT_EQ(1u, count(child.output, "warned after disconnect"));
}

TEST(StartupLogging, TheDesignatorsSettingsAreLoggedWhenThereAreAny) {
  QorTest::TempDir dir("qor-startlog");
  QorTest::ChildResult const child = QorTest::runInChild([&] {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    rti1516e::NullFederateAmbassador federate;
    auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
    ambassador->connect(federate, rti1516e::HLA_EVOKED, logSettings(dir, 3));
    ambassador->disconnect();
    return 0;
  });
  ASSERT_TRUE(child.exited && child.exitCode == 0) << child.output;
  std::wstring const designator = logSettings(dir, 3);
  std::string const expressions(designator.begin(), designator.end());
  EXPECT_NE(std::string::npos, logText(dir).find("\nApplied rid settings\n " + expressions + "\n\n")) << logText(dir);

  // Without a designator there is nothing to apply and no line; the settings come from the RID file.
  QorTest::TempDir quiet("qor-startlog");
  // The first half also ran at level 3, so the missing line below cannot be put down to a lower
  // level.
  std::string const rid = quiet.file("quiet.rid", "(setqb RTI_notifyLevel 3)\n");
  QorTest::ChildResult const bare = QorTest::runInChild([&] {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    ::setenv("RTI_RID_FILE", rid.c_str(), 1);
    rti1516e::NullFederateAmbassador federate;
    auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
    try {
      ambassador->connect(federate, rti1516e::HLA_EVOKED, L"");
    } catch (rti1516e::Exception const&) {
      // A refused connection is accepted here: the parent asks only that the child exited, not
      // with which code, and then reads what it printed.
      return 3;
    }
    ambassador->disconnect();
    return 0;
  });
  ASSERT_TRUE(bare.exited) << bare.output;
  EXPECT_EQ(std::string::npos, bare.output.find("Applied rid settings")) << bare.output;
  // The RID file in use by its full path.
  EXPECT_NE(std::string::npos, bare.output.find("Config File: " + rid + " Loaded\n")) << bare.output;
}

TEST(StartupLogging, DetachingFromALevelLeavesOnlyTheLogFileForTheHigherStreams) {
  QorTest::TempDir dir("qor-startlog");
  QorTest::ChildResult const child = QorTest::runInChild([&] {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    rti1516e::NullFederateAmbassador federate;
    auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
    // Level 3 lets all four streams through, so what the console lacks is lacking because of the
    // detach level. That level is itself detached: with 2, levels 0 and 1 stay on the console,
    // while 2 and 3 go to the log file alone.
    ambassador->connect(federate, rti1516e::HLA_EVOKED,
                        logSettings(dir, 3) + L" (setqb RTI_detachNotifyLevelFromStdOut 2)");
    QORRti::DtFatal << "fatal while connected\n";
    QORRti::DtWarn << "warned while connected\n";
    QORRti::DtInfo << "informed while connected\n";
    QORRti::DtVerbose << "verbose while connected\n";
    ambassador->disconnect();
    return 0;
  });
  ASSERT_TRUE(child.exited && child.exitCode == 0) << child.output;
  std::string const log = logText(dir);
  for (char const* line :
       {"fatal while connected", "warned while connected", "informed while connected", "verbose while connected"})
    EXPECT_EQ(1u, count(log, line)) << line << "\n" << log;
  EXPECT_EQ(1u, count(child.output, "fatal while connected"));
  EXPECT_EQ(1u, count(child.output, "warned while connected"));
  EXPECT_EQ(0u, count(child.output, "informed while connected")) << child.output;
  EXPECT_EQ(0u, count(child.output, "verbose while connected"));
}

// No connection is made: logging is asked of the implementor directly. The checks run in the
// child, which tells the parent the result through its exit code.
TEST(StartupLogging, LoggingOnRequestWritesOneFileInTheTemporaryDirectory) {
  QorTest::ChildResult const child = QorTest::runInChild([&] {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    QORRti::DtNotifyLevel = 1;
    auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
    DtRtiAmbassadorImplementor* implementor = static_cast<DtRTIambassador*>(ambassador.get())->getImplementation();
    std::string const expected = "/tmp/qorRti" + std::to_string(::getpid()) + ".txt";
    // A file of the plain name exists already: the new one takes a number between the stem and ".txt".
    QorTest::TempDir::writeFile(expected, "someone else's\n");
    implementor->enableLogging();
    auto printer = implementor->logPrinter();
    // The second request must change nothing: the printer kept from the first is compared with the
    // one in place now.
    implementor->enableLogging();
    // A failed check sets the code and goes on, so that the files in /tmp are still removed; when
    // several fail, the last one decides the number.
    int code = 0;
    if (!printer || implementor->logPrinter() != printer) code = 2;
    QORRti::DtWarn << "logged on request\n";
    std::string made;
    std::string const stem = "qorRti" + std::to_string(::getpid());
    for (auto const& entry : std::filesystem::directory_iterator("/tmp")) {
      std::string const name = entry.path().filename().string();
      if (name.rfind(stem, 0) == 0 && name != stem + ".txt") made = entry.path().string();
    }
    ambassador.reset();
    std::string const text = made.empty() ? std::string() : QorTest::readFile(made);
    // The empty test comes first so that no ending is sought in an empty string. With process id
    // 812 the planted path has 18 characters, so a numbered one has at least 19 and still ends in
    // ".txt".
    if (made.empty() || made.size() <= expected.size() || made.compare(made.size() - 4, 4, ".txt") != 0) code = 3;
    if (text.find("logged on request\n") == std::string::npos) code = 4;
    if (QorTest::readFile(expected) != "someone else's\n") code = 5;
    std::remove(expected.c_str());
    if (!made.empty()) std::remove(made.c_str());
    return code;
  });
  EXPECT_TRUE(child.exited) << child.output;
  EXPECT_EQ(0, child.exitCode) << child.output;
}

// This one runs in the test process itself, hence the guard; declared first, it is destroyed last,
// after the ambassador and the printer.
TEST(StartupLogging, APrinterOnTheStreamsHearsEveryLevelAndNullIsIgnored) {
  NotifyStateGuard restore;
  auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
  DtRtiAmbassadorImplementor* implementor = static_cast<DtRTIambassador*>(ambassador.get())->getImplementation();
  CapturePrinter printer;
  QORRti::DtNotifyLevel = 4;
  implementor->attachStreams(nullptr);
  implementor->detachStreams(nullptr);
  implementor->attachStreams(&printer);
  QORRti::DtFatal << "0\n";
  QORRti::DtWarn << "1\n";
  QORRti::DtInfo << "2\n";
  QORRti::DtVerbose << "3\n";
  QORRti::DtDebug << "4\n";
  implementor->detachStreams(&printer);
  QORRti::DtWarn << "after\n";
  // Five pieces also show that the line after the detach was not heard. A wrong number stops the
  // test here, since the loop indexes the pieces by level.
  ASSERT_EQ(5u, printer.pieces.size()) << printer.all();
  for (int level = 0; level < 5; ++level) {
    EXPECT_EQ(std::to_string(level) + "\n", printer.pieces[level].text);
    EXPECT_EQ(level, printer.pieces[level].level);
  }
}

TEST(StartupLogging, TheCrashPrinterIsInstalledForMinidumperLevelsOneAndTwo) {
  for (int level : {0, 1, 2}) {
    SCOPED_TRACE(level);
    QorTest::ChildResult const child = QorTest::runInChild([&] {
      ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
      // Whatever handled the signal before (the sanitizer's own, or the default) ends the process otherwise.
      struct sigaction plain {};
      // The default action is set before connect, which installs the crash printer for levels 1
      // and 2; set later, it would replace that printer.
      plain.sa_handler = SIG_DFL;
      ::sigaction(SIGSEGV, &plain, nullptr);
      rti1516e::NullFederateAmbassador federate;
      auto ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
      ambassador->connect(federate, rti1516e::HLA_EVOKED,
                          theLoopback + L" (setqb RTI_notifyLevel 1) (setqb RTI_lrcMinidumperLevel " +
                              std::to_wstring(level) + L")");
      // The report's source-line tools are kept off the child's path: on this large binary they outlast the
      // child's bound (DtMiniDumperTest runs them); here only the printer's installation is asked.
      ::setenv("PATH", "/nonexistent", 1);
      ::raise(SIGSEGV);
      // Reached only when the signal does not end the process; code 0 then fails the check of each
      // of the three levels.
      return 0;
    });
    if (level == 0) {
      EXPECT_EQ(SIGSEGV, child.signal) << child.output;
    } else {
      // With the printer installed the child exits with code 1 instead of being killed by signal
      // 11, SIGSEGV, as it is at level 0.
      EXPECT_TRUE(child.exited && child.exitCode == 1) << child.output;
      EXPECT_NE(std::string::npos, child.output.find("Error: signal 11: Stacktrace:")) << child.output;
    }
  }
}
