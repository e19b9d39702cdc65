// The federate statistics window with a real federation in a private network namespace: a real dorazad and its
// hubrelay, two federate processes written to the 1516-2010 API, this process as their assistant (its server,
// component registry and federate statistics manager). The counts per class, service and callback rise as the
// federates send and end equal to what the federates report; a chosen series is plotted; closing the window stops
// the observation and deletes the window after its close event.

#include <QOR/assistant/stewardServer.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTreeView>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assistantComponentInfo.h"
#include "assistantPlot.h"
#include "assistantSignalRouter.h"
#include "componentMgr.h"
#include "federateStatsDialog.h"
#include "federateViewMgr.h"
#include "localDorazad.h"
#include "netStatsObservationMgr.h"
#include "privateNetns.h"
#include "programRun.h"
#include "statsAssistant.h"
#include "stewardHost.h"
#include "tempDir.h"
#include "treesAndGraphWidget.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;
using Dialog = DtFederateStatisticsDialog;

constexpr int thePort = 6361;
using Assistant = QorTest::StatsAssistant;
char const* const theDisplay = ":61";

// The number in a column of the row whose first cell reads `name`; -1 when there is no such row.
long long cell(Dialog& dialog, Dialog::Section section, QString const& name, int column) {
  QStandardItemModel* model = dialog.sectionModel(section);
  for (int row = 0; row < model->rowCount(); ++row)
    if (model->item(row, 0)->text() == name) return model->item(row, column)->data(Qt::DisplayRole).toLongLong();
  return -1;
}
// What a federate said of itself: the two numbers of its line "<name>: <verb> N <a> and M <b>".
std::pair<long, long> reported(ProgramRun& run, std::string const& name, char const* format) {
  std::string const out = run.output();
  std::size_t const at = out.find(name + ": " + std::string(format).substr(0, 4));
  long a = -1, b = -1;
  if (at != std::string::npos) std::sscanf(out.c_str() + at + name.size() + 2, format, &a, &b);
  return {a, b};
}

TEST(FederateStatistics, ARealFederationsCountsRiseInTheWindowToWhatTheFederatesSent) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("federate-stats");
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    Assistant assistant(home.path(), thePort);
    ASSERT_TRUE(assistant.started);
    // Reports every second rather than every four.
    assistant.views->lrcNetStatsUpdateIntervalUpdated(1);

    std::string const rid = QorTest::loopbackDorazadRid(home);
    std::string const hold = home.path() + "/hold";
    ProgramRun::Environment env = {
        {"RTI_ASSISTANT_DISABLE", std::nullopt},         {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
        {"RTI_ASSISTANT_PORT", std::to_string(thePort)}, {"DISPLAY", theDisplay},
        {"RTI_PID_PATH", home.file("hubrelay.pid")},     {"RTI_CONFIG", home.path()}};
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 120);
    // The federates start once the dorazad is connected to its hubrelay (else their create may go unanswered).
    ASSERT_TRUE(assistant.pumpUntil(60, [&] { return assistant.dorazadLinked(); })) << dorazad.errors();
    auto federate = [&](char const* name, char const* updates, char const* interactions) {
      return std::make_unique<ProgramRun>(
          "stats-federate",
          std::vector<std::string>{"--federation", "StatsSeen", "--rid", rid, "--timeout", "60", "--name", name,
                                   "--updates", updates, "--interactions", interactions, "--period", "0.12", "--hold",
                                   hold},
          env, std::function<void()>{}, 120);
    };
    std::unique_ptr<ProgramRun> first = federate("Watched", "30", "12");
    ASSERT_TRUE(assistant.pumpUntil(40, [&] { return assistant.joined.count("Watched") > 0; }))
        << first->output() << first->errors();
    Assistant::Joined const watched = assistant.joined.at("Watched");

    // The operator opens the federate's statistics before its partner is there: the window waits for counts.
    assistant.views->showFederateStatsDialog(watched.conn, watched.federation, watched.handle);
    QPointer<Dialog> dialog = assistant.views->dialogFor(watched.conn, watched.federation, watched.handle);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), "RTIscope: Federate Statistics");
    EXPECT_EQ(assistant.views->getObservedComponents().size(), 1u) << "located on this assistant and observed";
    // Opening it again raises the same window.
    assistant.views->showFederateStatsDialog(watched.conn, watched.federation, watched.handle);
    EXPECT_EQ(assistant.views->numDialogs(), 1u);

    std::unique_ptr<ProgramRun> second = federate("Partner", "25", "7");

    // The interactions this federate has sent, as the window shows them while they are sent.
    std::vector<long long> seen;
    QString const event = "HLAinteractionRoot.Event";
    bool graphed = false;
    ASSERT_TRUE(assistant.pumpUntil(60,
                                    [&] {
                                      long long const now = cell(*dialog, Dialog::Interactions, event, 4);
                                      if (now >= 0 && (seen.empty() || seen.back() != now)) seen.push_back(now);
                                      // The operator graphs the interactions sent once the row is there.
                                      if (!graphed && now >= 0) {
                                        DtTreesAndGraphWidget* widget = dialog->sectionWidget(Dialog::Interactions);
                                        QTreeView* tree = widget->tree(0);
                                        auto* proxy = static_cast<QSortFilterProxyModel*>(tree->model());
                                        QModelIndex const source =
                                            dialog->sectionModel(Dialog::Interactions)->index(0, 4);
                                        dialog->show();
                                        QApplication::setActiveWindow(dialog);
                                        tree->setFocus();
                                        widget->processItemSelection(proxy->mapFromSource(source));
                                        widget->graphSelectedItem();
                                        graphed = widget->numOpenGraphs() == 1;
                                      }
                                      return first->output().find("sent 30 updates") != std::string::npos &&
                                             second->output().find("sent 25 updates") != std::string::npos && now == 12;
                                    }))
        << first->output() << second->output() << dorazad.errors();
    EXPECT_TRUE(graphed);
    // Rising: seen at more than one value on the way, never going back.
    EXPECT_GE(seen.size(), 2u);
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);

    // A few more reports, so that every total has arrived, then the federates say what they got.
    assistant.pumpUntil(2.5, [] { return false; });
    QorTest::TempDir::writeFile(hold, "1");
    ASSERT_TRUE(first->waitForOutput("received", 30)) << first->output();
    ASSERT_TRUE(second->waitForOutput("received", 30)) << second->output();
    assistant.pumpUntil(1.5, [] { return false; });

    auto const sent = reported(*first, "Watched", "sent %ld updates and %ld interactions");
    auto const partnerSent = reported(*second, "Partner", "sent %ld updates and %ld interactions");
    auto const got = reported(*first, "Watched", "received %ld reflections and %ld interactions");
    long const sentUpdates = sent.first, sentInteractions = sent.second, received = got.first;
    long const partnerUpdates = partnerSent.first;
    EXPECT_EQ(sentUpdates, 30);
    EXPECT_EQ(sentInteractions, 12);
    EXPECT_EQ(got.second, partnerSent.second);
    EXPECT_EQ(cell(*dialog, Dialog::Interactions, event, 4), 12) << "interactions sent";
    EXPECT_EQ(cell(*dialog, Dialog::Interactions, event, 2), 7) << "interactions received: the partner's";
    // Services and callbacks per kind.
    EXPECT_EQ(cell(*dialog, Dialog::Services, "updateAttributeValues", 1), sentUpdates);
    EXPECT_EQ(cell(*dialog, Dialog::Services, "sendInteraction", 1), sentInteractions);
    EXPECT_EQ(cell(*dialog, Dialog::Callbacks, "reflectAttributeValues", 1), received);
    EXPECT_EQ(received, partnerUpdates);
    // Objects: the federate's own vehicle sent 30 updates, the partner's arrived 25 times; both rows named by the
    // LRC's own report (no handle number left in the class column).
    QStandardItemModel* objects = dialog->sectionModel(Dialog::Objects);
    for (int row = 0; row < objects->rowCount(); ++row)
      EXPECT_EQ(objects->item(row, 2)->text().left(14), "HLAobjectRoot.") << "class named from the LRC's report";
    EXPECT_EQ(cell(*dialog, Dialog::Objects, "Watched-vehicle", 6), 30) << "its own vehicle's updates sent";
    EXPECT_EQ(cell(*dialog, Dialog::Objects, "Partner-vehicle", 4), partnerUpdates) << "the partner's, received";
    EXPECT_GT(dialog->sectionModel(Dialog::Messages)->rowCount(), 0) << "RTI messages per kind";

    // The graph plotted the interactions sent as they rose, ending at the total.
    DtTreesAndGraphWidget* widget = dialog->sectionWidget(Dialog::Interactions);
    DtGraphDialog* graph = widget->valueGraph(widget->currentSelection());
    ASSERT_NE(graph, nullptr);
    DtAssistantPlotSeries* series = graph->plotWidget()->plotter()->findSeries(graph->seriesId());
    ASSERT_GE(series->pointCount(), 2u);
    EXPECT_EQ(series->y(series->pointCount() - 1), 12.0);

    // Every title and every name reads whole on each tab, as the operator opens it (issue 99).
    dialog->show();
    for (Dialog::Section s :
         {Dialog::Messages, Dialog::Services, Dialog::Callbacks, Dialog::Objects, Dialog::Interactions}) {
      QTreeView* tree = dialog->sectionWidget(s)->tree(0);
      QHeaderView* header = tree->header();
      for (int c = 0; c < header->count(); ++c)
        EXPECT_GE(header->sectionSize(c), header->sectionSizeHint(c))
            << s << ": the title " << header->model()->headerData(c, Qt::Horizontal).toString().toStdString();
      for (int row = 0; row < tree->model()->rowCount(); ++row) {
        QModelIndex const name = tree->model()->index(row, 0);
        EXPECT_GE(tree->columnWidth(0), tree->sizeHintForIndex(name).width() + tree->indentation())
            << s << ": the name " << name.data().toString().toStdString();
      }
    }

    // Closing: the tables empty first, the observation stops, the window goes after its close event.
    dialog->close();
    EXPECT_TRUE(dialog) << "never deleted inside its own close event";
    EXPECT_EQ(dialog->sectionModel(Dialog::Messages)->rowCount(), 0);
    EXPECT_TRUE(assistant.views->getObservedComponents().empty());
    EXPECT_TRUE(assistant.views->getObservationMgr().getObservingAssistantsMap().empty());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(assistant.views->numDialogs(), 0u);

    EXPECT_EQ(first->waitForExit(30, [&] { assistant.pump(); }), 0) << first->output() << first->errors();
    EXPECT_EQ(second->waitForExit(30, [&] { assistant.pump(); }), 0) << second->output() << second->errors();
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

}  // namespace
