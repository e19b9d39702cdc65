// The Federations View manager's report: the file it suggests for each kind of viewed connection and after a
// save, what it writes without a connection, files it cannot write, and the layout of its federates table; and
// the viewed connection it keeps while the window is shown, forgotten when hidden.

#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "federationsViewStack.h"
#include "programRun.h"

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

constexpr int thePort = 6321;

DtRtiConnectionInfo dorazadConnection() {
  return DtRtiConnectionInfo(DtHostNameAddress("reporthost", DtInetAddr("127.0.0.1"), true), DtInetAddr(), 4001,
                             DtInetAddr("239.64.17.2"), 4000, DtInetAddr("127.0.0.1"), true, 5410);
}

DtRtiConnectionInfo lightweightConnection() {
  return DtRtiConnectionInfo(DtInetAddr(), DtInetAddr("239.64.17.9"), 4000, DtInetAddr("127.0.0.1"));
}

class ReportFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (!QorTest::enterPrivateNetwork(why)) GTEST_SKIP() << why;
    stack = std::make_unique<QorTest::ViewStack>(home, thePort, "Reported");
    stack->view->setReportFileAsker([this](QString const& suggestion) {
      suggestions.push_back(suggestion);
      return answer;
    });
  }
  QorTest::TempDir home{"federations-report"};
  std::unique_ptr<QorTest::ViewStack> stack;
  std::vector<QString> suggestions;
  QString answer;
};

TEST_F(ReportFixture, SuggestionsFollowTheViewedConnectionAndTheLastSave) {
  std::string const file = home.file("first.log");
  answer = QString::fromStdString(file);
  stack->view->saveToLog();
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0], "NoConnection.log");
  EXPECT_EQ(QorTest::readFile(file),
            "Federations View log for connection:\nNo connection chosen\n\n" + std::string(65, '=') + "\n");
  // The next save suggests the file just written.
  answer.clear();  // cancelled: nothing written, the name kept
  stack->view->saveToLog();
  EXPECT_EQ(suggestions.back(), QString::fromStdString(file));
  EXPECT_EQ(stack->view->reportFileName(), QString::fromStdString(file));
  // A file that cannot be opened leaves the name as it was.
  answer = QString::fromStdString(home.path() + "/no/such/dir/x.log");
  stack->view->saveToLog();
  EXPECT_EQ(stack->view->reportFileName(), QString::fromStdString(file));

  // Each viewed connection has its own suggestion; a change of connection forgets the last file.
  struct Case {
    DtRtiConnectionInfo conn;
    QString expected;
  };
  DtRtiConnectionInfo const dorazad = dorazadConnection();
  for (Case const& c : {Case{dorazad, QString::fromLatin1(dorazad.hostName().c_str()) + "_4000_4001.log"},
                        Case{lightweightConnection(), "Lightweight_4000.log"}}) {
    stack->view->changeViewedConnection(c.conn);
    answer.clear();
    stack->view->saveToLog();
    EXPECT_EQ(suggestions.back(), c.expected);
  }
  // The report of a connection the models know nothing of is its part alone.
  stack->view->changeViewedConnection(dorazad);
  std::ostringstream report;
  stack->view->writeReport(report);
  EXPECT_EQ(report.str(), "Federations View log for connection:\n" + std::string(dorazad.description().c_str()) +
                              "\n\n" + std::string(65, '=') + "\n");
}

DtAssistantFederateInfo federate(int handle, int hlaVersion) {
  DtAssistantFederateInfo f;
  f.setFederateHandle(handle);
  f.setFederateType("T");
  f.setFederateName(DtString("f") + DtString(handle));
  f.setFederateHostName("hostA");
  f.setFederateHostAddr(DtInetAddr("10.1.2.3"));
  f.setHlaVersion(hlaVersion);
  f.setFederationName("Reported");
  f.setIsRegulating(true);
  f.setLbtsString("2");
  f.setLookAheadString("1");
  f.setTimeString("12.5");
  // The federate's own record of its process never stands in for the forwarder's.
  f.setProcessName("own-process");
  return f;
}

// A line of cells, each padded to its width.
std::string padded(std::vector<std::pair<std::string, size_t>> const& cells) {
  std::string line;
  for (auto const& [text, width] : cells) line += text + std::string(width - text.size(), ' ');
  return line + "\n";
}

TEST(FederationsReport, FederatesTableIsAsWideAsItsLongestCells) {
  DtAssistantFederationInfo::Federates federates;
  federates[3] = federate(3, 0);  // an unknown version widens its column
  federates[12] = federate(12, 4);
  // A forwarder record that knows neither: its four columns show "-".
  DtAssistantForwarderInfo forwarder(true);
  std::ostringstream out;
  DtAssistantFederationsViewMgr::logFederateInfo(out, &federates, &forwarder);
  std::vector<size_t> const widths = {7, 5, 8, 5, 6, 9, 20, 6, 4, 14, 11, 12, 5, 10, 5, 13, 13};
  std::vector<std::string> const headers = {
      "Handle",        "Type",       "Process",     "Name", "Host",      "IP",   "HLA Vers",     "Queue",       "PID",
      "Cmd Line Args", "Regulating", "Constrained", "LBTS", "Lookahead", "Time", "Reconnecting", "Disconnected"};
  auto row = [&](std::vector<std::string> const& cells) {
    std::vector<std::pair<std::string, size_t>> line;
    for (size_t c = 0; c < cells.size(); ++c) line.emplace_back(cells[c], widths[c]);
    return padded(line);
  };
  size_t total = 0;
  for (size_t w : widths) total += w;
  std::string const expected = "\nFederates Table:\n\n" + row(headers) + std::string(total, '-') + "\n" +
                               row({"3", "T", "-", "f3", "hostA", "10.1.2.3", "HLA Version unknown", "-", "-", "-",
                                    "Yes", "No", "2", "1", "12.5", "No", "No"}) +
                               row({"12", "T", "-", "f12", "hostA", "10.1.2.3", "1516-2010", "-", "-", "-", "Yes", "No",
                                    "2", "1", "12.5", "No", "No"});
  EXPECT_EQ(out.str(), expected);

  std::ostringstream none;
  DtAssistantFederationsViewMgr::logFederateInfo(none, nullptr, nullptr);
  DtAssistantFederationsViewMgr::logFomInfo(none, nullptr);
  std::list<DtString> const modules = {"a.xml", "b.xml"};
  DtAssistantFederationsViewMgr::logFomInfo(none, &modules);
  EXPECT_EQ(none.str(), "\nNo Federates\n\nNo FED file/ FOM modules\n\nFED file/FOM modules:\n   a.xml\n   b.xml\n");

  // Cells are written as the records hold them: a tab or line end in a name is no reason to change the text.
  DtAssistantFederationInfo::Federates odd;
  odd[5] = federate(5, 4);
  odd[5].setFederateName("two\tparts\nname");
  std::ostringstream oddOut;
  DtAssistantFederationsViewMgr::logFederateInfo(oddOut, &odd, nullptr);
  EXPECT_NE(oddOut.str().find("two\tparts\nname "), std::string::npos) << oddOut.str();

  struct Version {
    int id;
    char const* text;
  };
  for (Version v : {Version{1, "1.3"}, Version{2, "1.3 DLC"}, Version{3, "1516-2000"}, Version{4, "1516-2010"},
                    Version{0, "HLA Version unknown"}, Version{5, "HLA Version unknown"}})
    EXPECT_STREQ(DtHlaVersionFromId(v.id), v.text);
}

TEST_F(ReportFixture, AHiddenWindowForgetsItsConnectionAndAShownOneKeepsIt) {
  stack->view->showFederationsView();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(stack->window()));
  stack->view->changeViewedConnection(dorazadConnection());
  stack->until(0.2, [] { return false; });
  EXPECT_EQ(stack->view->viewedConnection(), dorazadConnection());
  // Shown again while visible: nothing is dropped.
  stack->view->showFederationsView();
  stack->until(0.1, [] { return false; });
  EXPECT_EQ(stack->view->viewedConnection(), dorazadConnection());
  stack->window()->hide();
  stack->until(0.1, [] { return false; });
  EXPECT_FALSE(stack->view->viewedConnection().isValid());
  EXPECT_FALSE(stack->view->dialogsVisible());
}

}  // namespace
