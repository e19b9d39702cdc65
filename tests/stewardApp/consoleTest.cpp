// Consoles driven as a user would: pause, write, resume keep order and colour; line limits; the names a save
// proposes; a followed file read in bounded pieces, stopped while hidden; saving a followed log never touches it;
// search wraps; the dorazad console's level label.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <fstream>
#include <string>
#include <vector>

#include "consoleWidget.h"
#include "screenshot.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;

// The text of the pane with the colour of each run of characters.
std::vector<std::pair<QString, QColor>> runs(QPlainTextEdit* pane) {
  std::vector<std::pair<QString, QColor>> result;
  for (QTextBlock block = pane->document()->begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      QTextFragment f = it.fragment();
      result.emplace_back(f.text(), f.charFormat().foreground().color());
    }
  }
  return result;
}

TEST(Console, PauseWriteResumeKeepsOrderAndColour) {
  DtConsoleWidget console;
  console.writeText("", Qt::red);
  EXPECT_TRUE(console.textPane()->toPlainText().isEmpty());
  console.writeText("first\n", Qt::blue);
  console.pauseAction()->trigger();
  EXPECT_TRUE(console.isPaused());
  EXPECT_FALSE(console.pauseAction()->isVisible());
  EXPECT_TRUE(console.resumeAction()->isVisible());
  console.writeText("a", Qt::red);
  console.writeText("b", Qt::green);
  console.writeText("c\n", Qt::darkMagenta);
  EXPECT_EQ(console.textPane()->toPlainText(), "first\n") << "nothing shows while paused";
  console.resumeAction()->trigger();
  EXPECT_EQ(console.textPane()->toPlainText(), "first\nabc\n");
  auto shown = runs(console.textPane());
  std::vector<std::pair<QString, QColor>> const expected = {
      {"first", Qt::blue}, {"a", Qt::red}, {"b", Qt::green}, {"c", Qt::darkMagenta}};
  EXPECT_EQ(shown, expected);
  console.pauseAction()->trigger();
  console.resumeAction()->trigger();
  EXPECT_EQ(console.textPane()->toPlainText(), "first\nabc\n") << "a second resume writes nothing again";
}

TEST(Console, MaximumLinesBoundThePaneAndThePauseBuffer) {
  DtConsoleWidget console;
  console.setMaximumLines(2);
  console.processPause();
  for (char const* t : {"1\n", "2\n", "3\n", "4\n", "5\n"}) console.writeText(t, Qt::black);
  ASSERT_EQ(console.pauseBuffer().size(), 2u);
  EXPECT_EQ(console.pauseBuffer().front().text, "4\n");
  console.processResume();
  EXPECT_LE(console.textPane()->document()->blockCount(), 2);
  EXPECT_TRUE(console.textPane()->toPlainText().contains("5"));
}

TEST(Console, ProposedNamesAndSavingTheShownText) {
  TempDir dir("steward-console");
  DtConsoleWidget console;
  console.setWindowTitle("Local Component Notification History");
  EXPECT_EQ(console.proposedSaveName(QDate(2026, 3, 7)), "Local_Component_Notification_History-3-7-26.log");
  console.writeText("hello\n", Qt::black);
  std::string file = dir.file("saved.log");
  ASSERT_TRUE(console.saveTo(file.c_str()));
  std::string text = QorTest::readFile(file);
  EXPECT_EQ(text, "hello\n");
  EXPECT_EQ(console.proposedSaveName(QDate(2026, 3, 7)), QString::fromStdString(file));
  EXPECT_FALSE(console.saveTo((dir.path() + "/no/such/dir/x.log").c_str()));
  EXPECT_EQ(console.lastSavedFileName(), QString::fromStdString(file));
}

TEST(Console, NotifyLevelSelectorReportsAndSearchWraps) {
  DtConsoleWidget console;
  QSignalSpy levels(&console, SIGNAL(notifyLevelUpdated(QORRti::DtNotifyLevelType)));
  console.notifyLevelBox()->setCurrentIndex(3);
  ASSERT_EQ(levels.count(), 1);
  EXPECT_EQ(levels.at(0).at(0).toInt(), 3);
  console.writeText("alpha beta\ngamma\n", Qt::black);
  console.searchEdit()->setText("ALPHA");
  console.processSearch();
  EXPECT_EQ(console.textPane()->textCursor().selectedText(), "alpha") << "found above the cursor by wrapping";
  console.searchEdit()->setText("nothing");
  console.processSearch();
  EXPECT_EQ(console.textPane()->textCursor().selectedText(), "alpha") << "a miss changes nothing";
}

TEST(FileConsole, FollowsTheFileInBoundedPiecesOnlyWhileVisible) {
  TempDir dir("steward-console");
  std::string log = dir.file("dorazad.log", "line one\n");
  DtFileConsoleWidget console(20);
  console.setName("dorazad 2");
  EXPECT_EQ(console.windowTitle(), "Log: dorazad 2");
  console.setLogFile(log.c_str());
  EXPECT_TRUE(console.textPane()->toPlainText().isEmpty()) << "nothing is read while hidden";
  console.show();
  EXPECT_EQ(console.textPane()->toPlainText(), "line one\n");
  console.hide();
  {
    std::ofstream out(log, std::ios::app);
    std::string const line = std::string(1023, 'x') + "\n";
    for (int i = 0; i < 3 * 1024; ++i) out << line;  // 3 MiB
    out << "last\n";
  }
  QTest::qWait(60);
  EXPECT_EQ(console.textPane()->toPlainText(), "line one\n") << "hidden: not read";
  console.show();
  QString text = console.textPane()->toPlainText();
  EXPECT_TRUE(text.endsWith("last\n"));
  EXPECT_LE(text.size(), (1 << 20) + 20) << "only the last MiB";
  console.hide();
}

// A component started again writes its log afresh, shorter than what was read: what it writes is shown from the start.
TEST(FileConsole, ALogWrittenAfreshIsShownFromItsStart) {
  TempDir dir("steward-console");
  std::string log = dir.file("dorazad.log", "first run, a line longer than the next run's\n");
  DtFileConsoleWidget console(20);
  console.setLogFile(log.c_str());
  console.show();
  dir.file("dorazad.log", "second run\n");
  console.updateConsole();
  EXPECT_TRUE(console.textPane()->toPlainText().endsWith("second run\n"))
      << console.textPane()->toPlainText().toStdString();
  console.hide();
}

TEST(FileConsole, SavingCopiesTheLogAndNeverRemovesIt) {
  TempDir dir("steward-console");
  std::string log = dir.file("hubrelay.log", "relay started\n");
  DtFileConsoleWidget console(20);
  console.setName("hubrelay 1");
  console.setLogFile(log.c_str());
  EXPECT_EQ(console.proposedSaveName(QDate(2026, 3, 7)), "hubrelay_1-3-7-26.log");
  std::string copy = dir.file("copy.log");
  ASSERT_TRUE(console.saveTo(copy.c_str()));
  EXPECT_TRUE(console.isFollowing());
  EXPECT_FALSE(console.saveTo(log.c_str())) << "onto the followed log itself: refused";
  std::string text = QorTest::readFile(log);
  EXPECT_EQ(text, "relay started\n") << "the followed log stays";
  std::string copiedText = QorTest::readFile(copy);
  EXPECT_EQ(copiedText, "relay started\n");
  QSignalSpy levels(&console, SIGNAL(notifyLevelUpdated(int, QORRti::DtNotifyLevelType)));
  console.setId(7);
  console.notifyLevelBox()->setCurrentIndex(2);
  ASSERT_EQ(levels.count(), 1);
  EXPECT_EQ(levels.at(0).at(0).toInt(), 7);
}

TEST(ExecConsole, LevelLabelAndTextSize) {
  DtExecConsoleWidget console;
  console.setNotifyLevel(3);
  EXPECT_EQ(console.levelLabel()->text(), "Verbose");
  console.setNotifyLevel(7);
  EXPECT_EQ(console.levelLabel()->text(), "Notify");
  EXPECT_FALSE(console.levelLabel()->toolTip().isEmpty());
  console.writeText("", Qt::black);
  console.writeText("abc", Qt::black);
  EXPECT_EQ(console.textSize(), 5);
  console.clear();
  EXPECT_EQ(console.textSize(), 0);
  QSignalSpy load(&console, SIGNAL(loadLog()));
  console.toolBar()->actions().last()->trigger();
  EXPECT_EQ(load.count(), 1);
}

TEST(Console, LooksAsItsReference) {
  DtConsoleWidget console;
  console.writeText("Component 1 connected\n", Qt::black);
  console.writeText("A warning\n", Qt::red);
  console.show();
  QTest::qWait(20);
  auto result = QorTest::compareWithReference(console, "console");
  EXPECT_TRUE(result.same) << result.why;
}

}  // namespace
