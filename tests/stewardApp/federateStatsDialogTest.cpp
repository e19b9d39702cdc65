// The "RTIscope: Federate Statistics" window fed as its manager feeds it: rows per kind that keep their place,
// handle numbers replaced by names when they come, arrays or names that do not pair up refused with a warning and
// nothing changed, the federate's identifier and description, the state file, closing, and its looks.

#include <QOR/rtisupport/enumToStringHelpers.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "federateInfoFill.h"
#include "federateStatsDialog.h"
#include "forwarderInfo.h"
#include "screenshot.h"
#include "tempDir.h"
#include "treesAndGraphWidget.h"

namespace {

using Dialog = DtFederateStatisticsDialog;
using QorTest::TempDir;
using Names = std::vector<QORRti::DtString>;

std::vector<std::string> column(Dialog& d, Dialog::Section s, int c) {
  std::vector<std::string> out;
  QStandardItemModel* m = d.sectionModel(s);
  for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->item(r, c)->text().toStdString());
  return out;
}

void objects(Dialog& d, std::vector<unsigned int> const& instances, std::vector<unsigned int> const& classes,
             std::set<unsigned int>& unnamedInstances, std::set<unsigned int>& unnamedClasses) {
  std::vector<unsigned int> counts(instances.size(), 3);
  d.updateObjectsTablesAndGraphs(10.0, instances, classes, counts, counts, counts, counts, unnamedInstances,
                                 unnamedClasses);
}

TEST(FederateStatsDialog, RowsKeepTheirPlaceAndOnlyTheirCountsChange) {
  TempDir dir("fsd-rows");
  Dialog d(dir.path().c_str());
  EXPECT_EQ(d.windowTitle(), "RTIscope: Federate Statistics");
  d.updateMsgTablesAndGraphs(1.0, {5, 2}, {1, 2}, {3, 4}, {10, 20}, {30, 40});
  d.updateMsgTablesAndGraphs(2.0, {2, 7}, {9, 1}, {9, 1}, {9, 1}, {9, 1});
  QStandardItemModel* m = d.sectionModel(Dialog::Messages);
  ASSERT_EQ(m->rowCount(), 3) << "a new kind is appended, a known one stays in its row";
  EXPECT_EQ(m->item(1, 1)->data(Qt::DisplayRole).toUInt(), 9u) << "kind 2, updated in place";
  EXPECT_EQ(m->item(0, 1)->data(Qt::DisplayRole).toUInt(), 1u) << "kind 5, untouched";
  EXPECT_EQ(m->item(2, 0)->text().toStdString(), DtEnumToStringHelpers::rtiMsgKindToDisplayStr(7));
  EXPECT_FALSE(m->item(0, 0)->isEditable());

  d.updateRtiAmbTablesAndGraphs(1.0, {3}, {4}, {0.5}, {0.125}, {0.1}, {0.2});
  EXPECT_EQ(column(d, Dialog::Services, 0),
            (std::vector<std::string>{DtEnumToStringHelpers::rtiAmbTypeToDisplayStr(3)}));
  EXPECT_DOUBLE_EQ(d.sectionModel(Dialog::Services)->item(0, 3)->data(Qt::DisplayRole).toDouble(), 0.125);
  d.updateFedAmbTablesAndGraphs(1.0, {1}, {6}, {0.5}, {0.1}, {0.1}, {0.1});
  EXPECT_EQ(d.sectionModel(Dialog::Callbacks)->item(0, 1)->data(Qt::DisplayRole).toUInt(), 6u);

  // Headers and their tool tips; a column outside a table.
  EXPECT_EQ(d.sectionModel(Dialog::Objects)->horizontalHeaderItem(4)->text(), "Updates Received");
  EXPECT_EQ(Dialog::getMsgHeaderToolTip(1),
            "Number of messages sent by the\nLocal RTI Component (LRC) of this federate");
  EXPECT_EQ(Dialog::getInteractionHeader(6), "Unknown");
  EXPECT_EQ(Dialog::getObjectHeaderToolTip(-1), "");
}

TEST(FederateStatsDialog, HandleNumbersGiveWayToNamesOnlyWhereTheyStand) {
  TempDir dir("fsd-names");
  Dialog d(dir.path().c_str());
  std::set<unsigned int> instances, classes;
  objects(d, {1, 12}, {4, 4}, instances, classes);
  EXPECT_EQ(instances, (std::set<unsigned int>{1, 12}));
  EXPECT_EQ(classes, (std::set<unsigned int>{4}));
  EXPECT_EQ(column(d, Dialog::Objects, 0), (std::vector<std::string>{"1", "12"}));

  d.updateObjectTablesInstanceNames({1}, Names{"car"});
  d.updateObjectTablesClassNames({4}, Names{"HLAobjectRoot.Vehicle"});
  EXPECT_EQ(column(d, Dialog::Objects, 0), (std::vector<std::string>{"car", "12"})) << "12 keeps its number";
  EXPECT_EQ(column(d, Dialog::Objects, 2),
            (std::vector<std::string>{"HLAobjectRoot.Vehicle", "HLAobjectRoot.Vehicle"}));

  // Known names are used from then on: nothing more is asked for them.
  instances.clear();
  classes.clear();
  objects(d, {1, 12, 30}, {4, 4, 4}, instances, classes);
  EXPECT_EQ(instances, (std::set<unsigned int>{12, 30}));
  EXPECT_TRUE(classes.empty());
  EXPECT_EQ(column(d, Dialog::Objects, 2).back(), "HLAobjectRoot.Vehicle");

  std::set<unsigned int> interactions;
  std::vector<unsigned int> n{2};
  d.updateInteractionsTablesAndGraphs(3.0, {9}, n, n, n, n, interactions);
  EXPECT_EQ(interactions, (std::set<unsigned int>{9}));
  d.updateInteractionTablesClassNames({9}, Names{"HLAinteractionRoot.Event"});
  EXPECT_EQ(column(d, Dialog::Interactions, 0), (std::vector<std::string>{"HLAinteractionRoot.Event"}));
}

TEST(FederateStatsDialog, UpdatesAndNamesThatDoNotPairUpAreRefusedWholeWithAWarning) {
  TempDir dir("fsd-bad");
  Dialog d(dir.path().c_str());
  std::set<unsigned int> instances, classes, interactions;
  objects(d, {1}, {4}, instances, classes);
  struct Case {
    char const* what;
    std::function<void()> feed;
    char const* warning;
  };
  std::vector<unsigned int> one{1}, two{1, 2};
  std::string const longName(5000, 'x');
  std::vector<Case> const cases = {
      {"message arrays of two lengths",
       [&] {
         d.updateMsgTablesAndGraphs(1, {1, 2}, two, two, one, two);
       },
       "message update whose arrays differ"},
      {"service arrays of two lengths",
       [&] {
         d.updateRtiAmbTablesAndGraphs(1, {1}, one, {1.0, 2.0}, {1}, {1}, {1});
       },
       "service update whose arrays differ"},
      {"callback arrays of two lengths",
       [&] {
         d.updateFedAmbTablesAndGraphs(1, {1, 2}, two, {1}, {1}, {1}, {1});
       },
       "callback update whose arrays differ"},
      {"object arrays of two lengths",
       [&] { d.updateObjectsTablesAndGraphs(1, two, one, two, two, two, two, instances, classes); },
       "object update whose arrays differ"},
      {"interaction arrays of two lengths",
       [&] { d.updateInteractionsTablesAndGraphs(1, two, two, one, two, two, interactions); },
       "interaction update whose arrays differ"},
      {"more names than handles",
       [&] {
         d.updateObjectTablesInstanceNames({1}, Names{"a", "b"});
       },
       "1 object instance handles came with 2 names"},
  };
  for (Case const& c : cases) {
    CaptureNotify warnings(QORRti::DtWarn, 1);
    c.feed();
    EXPECT_NE(warnings.all().find(c.warning), std::string::npos) << c.what << ": " << warnings.all();
    for (int s = 0; s < Dialog::NumSections; ++s)
      EXPECT_EQ(d.sectionModel(static_cast<Dialog::Section>(s))->rowCount(), s == Dialog::Objects ? 1 : 0) << c.what;
    EXPECT_EQ(column(d, Dialog::Objects, 0), (std::vector<std::string>{"1"})) << c.what;
    EXPECT_EQ(column(d, Dialog::Objects, 2), (std::vector<std::string>{"4"})) << c.what;
  }
  // A name for a handle no cell shows changes nothing and is not kept, without a word: a second answer to a
  // repeated request finds the number already replaced.
  {
    CaptureNotify warnings(QORRti::DtWarn, 1);
    d.updateObjectTablesInstanceNames({77}, Names{"z"});
    d.updateObjectTablesClassNames({4}, Names{"HLAobjectRoot.Vehicle"});
    d.updateObjectTablesClassNames({4}, Names{"HLAobjectRoot.Vehicle"});
    d.updateInteractionTablesClassNames({9}, Names{"HLAinteractionRoot.Event"});
    EXPECT_EQ(warnings.all(), "");
    EXPECT_EQ(column(d, Dialog::Objects, 0), (std::vector<std::string>{"1"}));
    EXPECT_EQ(column(d, Dialog::Objects, 2), (std::vector<std::string>{"HLAobjectRoot.Vehicle"}));
  }
  // The name that came for 77 is not kept: a later row 77 still asks.
  instances.clear();
  objects(d, {77}, {4}, instances, classes);
  EXPECT_EQ(instances, (std::set<unsigned int>{77}));
  // A name is taken whole however long it is.
  d.updateInteractionsTablesAndGraphs(1, {12}, one, one, one, one, interactions);
  {
    CaptureNotify warnings(QORRti::DtWarn, 1);
    d.updateInteractionTablesClassNames({12}, Names{longName.c_str()});
    EXPECT_EQ(warnings.all(), "");
  }
  EXPECT_EQ(column(d, Dialog::Interactions, 0), (std::vector<std::string>{longName}));
}

TEST(FederateStatsDialog, TheIdentifierAndDescriptionFollowTheHeader) {
  TempDir dir("fsd-header");
  Dialog d(dir.path().c_str());
  d.setFederateType("Tracker");
  d.setFederateName("Fed 1");
  d.setFederateHost("h1");
  d.setFederationName("Demo");
  EXPECT_EQ(d.federateIdLabel()->text(), "Tracker");
  d.federateIdentifierUpdated(2);
  EXPECT_EQ(d.federateIdLabel()->text(), "Unknown process name");
  EXPECT_EQ(d.sectionWidget(Dialog::Callbacks)->federateId(), "Unknown process name");
  d.federateIdentifierUpdated(1);
  EXPECT_EQ(d.sectionWidget(Dialog::Messages)->federateId(), "Fed 1");
  EXPECT_NE(d.sectionWidget(Dialog::Objects)->federateDescription().indexOf("Hostname:  h1\n"), -1)
      << d.federateDescription().toStdString();
  EXPECT_EQ(d.sectionWidget(Dialog::Objects)->suggestedFileName(), "Fed_1-Objects.txt");
}

TEST(FederateStatsDialog, ClosingEmptiesTheTablesThenTellsTheManagerAndKeepsTheLayout) {
  TempDir dir("fsd-close");
  QorTest::ScopedUmask mask(027);
  std::string const state = dir.path() + "/rtiScopeFederateStats.conf";
  DtRtiConnectionInfo conn;
  {
    Dialog d(dir.path().c_str());
    d.setFederationNameStr("Demo");
    d.setFederateHandle(3);
    d.setCompId(8);
    d.updateMsgTablesAndGraphs(1.0, {5}, {1}, {1}, {1}, {1});
    std::vector<std::string> told;
    QObject::connect(
        &d, &Dialog::federateStatDlgClosing,
        [&](DtAssistantInfo const&, int lrc, QORRti::DtString const& fed, int handle, DtRtiConnectionInfo const&) {
          told.push_back(std::to_string(lrc) + " " + fed.c_str() + " " + std::to_string(handle) + " " +
                         std::to_string(d.sectionModel(Dialog::Messages)->rowCount()));
        });
    d.resize(900, 400);
    d.show();
    QApplication::processEvents();
    d.sectionWidget(Dialog::Messages)->tree(0)->setColumnWidth(1, 111);
    // The Close button closes the window.
    d.buttonBox()->button(QDialogButtonBox::Close)->click();
    EXPECT_EQ(told, (std::vector<std::string>{"8 Demo 3 0"})) << "tables empty before the manager is told";
  }
  struct stat st {};
  ASSERT_EQ(::stat(state.c_str(), &st), 0) << "the layout was kept";
  EXPECT_EQ(st.st_mode & 0777, 0640u) << "with the user's ordinary rights";
  std::string const text = QorTest::readFile(state);
  EXPECT_NE(text.find("\n900 400\n"), std::string::npos);
  EXPECT_NE(text.find("1 111 1\n"), std::string::npos);
  {
    Dialog again(dir.path().c_str());
    again.show();
    QApplication::processEvents();
    EXPECT_EQ(again.size(), QSize(900, 400));
    EXPECT_EQ(again.sectionWidget(Dialog::Messages)->tree(0)->columnWidth(1), 111);
  }
  // A size of 0 leaves the size alone; a state Qt cannot restore is warned about, the column blocks still read.
  TempDir::writeFile(state, "not a state\n0 600\n0 80 1\n------------\n");
  CaptureNotify warnings(QORRti::DtWarn, 1);
  Dialog third(dir.path().c_str());
  third.show();
  QApplication::processEvents();
  EXPECT_NE(third.height(), 600) << "the size line with a width of 0 was not applied";
  EXPECT_NE(warnings.all().find("Failed to Restore GUI state\n"), std::string::npos);
  EXPECT_EQ(third.sectionWidget(Dialog::Messages)->tree(0)->columnWidth(0), 80);
}

// The names in the first column are shown whole however long they are (issue 99): the column grows to the longest,
// for rows that come and for numbers that give way to names; a wider column set by hand stays as it is.
TEST(FederateStatsDialog, NamesAreShownWhole) {
  TempDir dir("fsd-whole");
  Dialog d(dir.path().c_str());
  d.resize(900, 420);
  d.show();
  QApplication::processEvents();
  auto whole = [&](Dialog::Section s, int column) {
    QTreeView* tree = d.sectionWidget(s)->tree(0);
    QAbstractItemModel* model = tree->model();
    std::string cut;
    for (int row = 0; row < model->rowCount(); ++row) {
      QModelIndex const index = model->index(row, column);
      // The text, its indentation and a character's room after it, so that no name reads as cut by the next column.
      int const needed = tree->sizeHintForIndex(index).width() + (column == 0 ? tree->indentation() : 0) +
                         tree->fontMetrics().averageCharWidth();
      if (tree->columnWidth(column) < needed)
        cut += index.data().toString().toStdString() + " needs " + std::to_string(needed) + " in " +
               std::to_string(tree->columnWidth(column)) + "\n";
    }
    return cut;
  };
  // Message kinds with the longest names, then one more that arrives later.
  d.updateMsgTablesAndGraphs(1.0, {5, 93, 110}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3});
  EXPECT_EQ(whole(Dialog::Messages, 0), "");
  d.updateMsgTablesAndGraphs(2.0, {138}, {1}, {1}, {1}, {1});
  EXPECT_EQ(whole(Dialog::Messages, 0), "");
  d.updateRtiAmbTablesAndGraphs(1.0, {3, 40}, {4, 4}, {0.5, 0.5}, {0.1, 0.1}, {0.1, 0.1}, {0.2, 0.2});
  EXPECT_EQ(whole(Dialog::Services, 0), "");

  // A class number gives way to a long name.
  std::set<unsigned int> instances, classes;
  objects(d, {1}, {4}, instances, classes);
  d.updateObjectTablesInstanceNames({1}, Names{"instance"});
  d.updateObjectTablesClassNames({4}, Names{"HLAobjectRoot.AVeryLongObjectClassNameThatNoDefaultColumnHolds"});
  // Later rows of the class come with its name at once.
  objects(d, {1, 2}, {4, 4}, instances, classes);
  EXPECT_EQ(whole(Dialog::Objects, 0), "");
  EXPECT_EQ(whole(Dialog::Objects, 2), "");

  QTreeView* messages = d.sectionWidget(Dialog::Messages)->tree(0);
  messages->setColumnWidth(0, 600);
  d.updateMsgTablesAndGraphs(3.0, {2}, {1}, {1}, {1}, {1});
  EXPECT_EQ(messages->columnWidth(0), 600);
}

// Every column title of the five tables (the callbacks' among them) is shown whole at the window's first size, and
// still once rows have come and the titles share their room with the sort indicator (issue 99).
TEST(FederateStatsDialog, ColumnTitlesAreShownWhole) {
  TempDir dir("fsd-titles");
  Dialog d(dir.path().c_str());
  d.show();
  QApplication::processEvents();
  auto cut = [&] {
    std::string found;
    for (Dialog::Section s :
         {Dialog::Messages, Dialog::Services, Dialog::Callbacks, Dialog::Objects, Dialog::Interactions}) {
      QTreeView* tree = d.sectionWidget(s)->tree(0);
      QHeaderView* header = tree->header();
      EXPECT_GT(header->count(), 1);
      for (int c = 0; c < header->count(); ++c)
        if (tree->columnWidth(c) < header->sectionSizeHint(c))
          found += std::to_string(s) + ": \"" +
                   header->model()->headerData(c, Qt::Horizontal).toString().toStdString() + "\" has " +
                   std::to_string(tree->columnWidth(c)) + " of " + std::to_string(header->sectionSizeHint(c)) + "\n";
    }
    return found;
  };
  EXPECT_EQ(cut(), "");
  d.updateMsgTablesAndGraphs(1.0, {5, 23}, {1, 2}, {1, 2}, {1, 2}, {1, 2});
  d.updateRtiAmbTablesAndGraphs(1.0, {3}, {4}, {0.5}, {0.125}, {0.1}, {0.2});
  d.updateFedAmbTablesAndGraphs(1.0, {1}, {6}, {0.5}, {0.1}, {0.1}, {0.1});
  std::set<unsigned int> instances, classes;
  objects(d, {1}, {4}, instances, classes);
  d.updateInteractionsTablesAndGraphs(1.0, {7}, {1}, {1}, {1}, {1}, classes);
  QApplication::processEvents();
  EXPECT_EQ(cut(), "") << "with rows";
}

// The state file is taken as it stands: its size however large and its column widths; a file that cannot be
// written is left without a word.
TEST(FederateStatsDialog, TheStateFileIsTakenAsItStandsAndWrittenSilently) {
  TempDir dir("fsd-state");
  TempDir::writeFile(dir.path() + "/rtiScopeFederateStats.conf",
                     "not a state\n100001 600\n0 40 1\n1 44 1\n------------\n------------\n------------\n"
                     "0 42 1\n2 46 1\n------------\n");
  {
    Dialog d(dir.path().c_str());
    d.loadGuiConfiguration();
    EXPECT_EQ(d.size(), QSize(100001, 600)) << "no cap of our own on the size";
    QTreeView* messages = d.sectionWidget(Dialog::Messages)->tree(0);
    QTreeView* objectsTree = d.sectionWidget(Dialog::Objects)->tree(0);
    EXPECT_EQ(messages->columnWidth(0), 40);
    EXPECT_EQ(messages->columnWidth(1), 44);
    EXPECT_EQ(objectsTree->columnWidth(0), 42);
    EXPECT_EQ(objectsTree->columnWidth(2), 46);
  }

  // The configuration directory is a plain file: nothing can be written there, and nothing is said of it.
  std::string const notADirectory = dir.file("plain", "x");
  CaptureNotify warnings(QORRti::DtWarn, 1);
  {
    Dialog d(notADirectory.c_str());
    d.show();
    QApplication::processEvents();
    d.close();
  }
  EXPECT_EQ(warnings.all(), "");
  EXPECT_EQ(QorTest::readFile(notADirectory), "x");
}

// The federate's identity as the window is opened: the process the connection's hubrelay reports for it, else the
// one the first peer forwarder that knows it reports; the federate's own record never stands in.
struct FillingManager {
  DtAssistantFederateInfo record;
  DtAssistantForwarderInfo const* forwarder = nullptr;
  std::vector<DtAssistantForwarderInfo> peers;
  int peerQueries = 0;
  void queryPeerForwarderInfo(DtRtiConnectionInfo const&, std::vector<DtAssistantForwarderInfo>* found) {
    ++peerQueries;
    *found = peers;
  }
  void queryFederateInfo(DtRtiConnectionInfo const&, QORRti::DtString const&, unsigned int,
                         DtAssistantFederateInfo const** found) {
    *found = &record;
  }
  void queryForwarderInfo(DtRtiConnectionInfo const&, DtAssistantForwarderInfo const** found) { *found = forwarder; }
};

// A forwarder whose state lists one federate of "Demo" with the given handle and process.
DtAssistantForwarderInfo forwarderKnowing(int handle, char const* process) {
  using Strings = DtAssistantForwarderStateMsg::Strings;
  DtAssistantForwarderStateMsg state;
  EXPECT_TRUE(state.setAllData(1, {"1"}, {"hub"}, {"hubhost"},
                               {{QORRti::DtInetAddr("10.0.0.1"), QORRti::DtInetAddr("10.0.0.1")}}, {6000}, 0, 1,
                               Strings{"T-1"}, Strings{"Tracker"}, Strings{process}, Strings{"42"}, Strings{"-a"},
                               Strings{"h1"}, {QORRti::DtInetAddr("10.0.0.9")}, Strings{"Demo"}, {handle}, {1u}, {3},
                               {DtHla1516e}, {DtAssistantFederateJoined}));
  DtAssistantForwarderInfo info(false);
  info.updateFromStateMsg(state);
  return info;
}

TEST(FederateStatsDialog, TheProcessNameComesFromTheHubrelayOrItsPeers) {
  TempDir dir("fsd-process");
  DtAssistantForwarderInfo const knows = forwarderKnowing(3, "hub-sim"), other = forwarderKnowing(8, "other-sim"),
                                 told = forwarderKnowing(3, "");
  struct Case {
    char const* what;
    DtAssistantForwarderInfo const* forwarder;
    std::vector<DtAssistantForwarderInfo> peers;
    char const* process;
    int peerQueries;
    bool peersFirst = false;
  };
  Case const cases[] = {
      {"no hubrelay", nullptr, {knows}, "", 0},
      {"the hubrelay knows it", &knows, {}, "hub-sim", 0},
      {"the hubrelay was not told its process", &told, {knows}, "", 0},
      {"only a peer knows it", &other, {other, knows}, "hub-sim", 1},
      {"nobody knows it", &other, {other}, "", 1},
      // The FOM window asks for the peers first, whatever the hubrelay knows.
      {"FOM window, the hubrelay knows it", &knows, {other}, "hub-sim", 1, true},
      {"FOM window, no hubrelay", nullptr, {knows}, "", 1, true},
  };
  for (Case const& c : cases) {
    FillingManager manager;
    manager.record.setFederateType("Tracker");
    manager.record.setFederateName("T-1");
    manager.record.setFederateHostName("h1");
    manager.record.setProcessName("tracker-sim");
    manager.forwarder = c.forwarder;
    manager.peers = c.peers;
    Dialog d(dir.path().c_str());
    DtFillFederateInfo(manager, d, DtRtiConnectionInfo(), "Demo", 3, c.peersFirst);
    EXPECT_NE(d.federateDescription().indexOf(QString("Process Name:  ") + c.process + "\n"), -1)
        << c.what << ":\n"
        << d.federateDescription().toStdString();
    EXPECT_EQ(manager.peerQueries, c.peerQueries) << c.what;
  }
}

TEST(FederateStatsDialog, LooksAsItsReference) {
  TempDir dir("fsd-looks");
  Dialog d(dir.path().c_str());
  d.setFederateType("Tracker");
  d.setFederateName("Fed 1");
  d.setFederateProcess("tracker");
  d.setFederateHost("h1");
  d.setFederationName("Demo");
  d.updateMsgTablesAndGraphs(1.0, {5, 2, 7}, {10, 20, 30}, {1, 2, 3}, {100, 200, 300}, {10, 20, 30});
  d.resize(1100, 420);
  d.show();
  QApplication::processEvents();
  QorTest::ScreenshotResult const r = QorTest::compareWithReference(d, "federateStatsDialog");
  EXPECT_TRUE(r.same) << r.why;
}

}  // namespace
