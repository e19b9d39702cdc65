// The RID parameter windows of the Federations View: one read-only window per component, filled from the
// component's answer (of this host or relayed by another host's assistant), captioned by host and RID file; text
// from another process is only ever applied in the restricted mode.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QStyle>
#include <QTreeWidgetItem>
#include <memory>
#include <string>

#include "assistantSignalRouter.h"
#include "attributingServer.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federationsInfoMgr.h"
#include "federationsViewMgr.h"
#include "networkCompInfoMgr.h"
#include "propertyEditView.h"
#include "ridWidget.h"
#include "tempDir.h"
#include "widgetDialog.h"

namespace {

using QORRti::DtInetAddr;
using QORRti::DtString;

using QorTest::AttributingServer;

QORRti::DtNetU128 uuidOf(unsigned long low) {
  QORRti::DtNetU128 n;
  n = QORRti::DtU128(0x5151, low);
  return n;
}

struct RidView {
  RidView() {
    server = std::make_shared<AttributingServer>();
    components = std::make_shared<DtAssistantComponentMgr>(server, nullptr, router);
    connections = std::make_shared<DtAssistantConnectionInfoMgr>(server, nullptr, router,
                                                                 QORRti::DtFilename(dir.path().c_str()), "steward.log");
    forwarders = std::make_shared<DtAssistantForwarderCompInfoMgr>(server, nullptr, router, components, connections);
    federations = std::make_shared<DtAssistantFederationsInfoMgr>(server, nullptr, router, components, nullptr,
                                                                  connections, forwarders);
    view =
        std::make_unique<DtAssistantFederationsViewMgr>(server, nullptr, router, components, connections, federations,
                                                        forwarders, QORRti::DtFilename(dir.file("config").c_str()));
    router.connectSignals();
  }
  // An answer as a component of this host sends it.
  void localAnswer(int compId, std::string const& text, char const* file) {
    DtAssistantRidParamsMsg msg;
    msg.setIsRequest(false);
    msg.setRidParams(text.c_str());
    msg.setRidFilename(QORRti::DtFilename(file));
    server->sender = compId;
    view->processRidParamMsg(msg);
    server->sender = -1;
  }
  // An answer as another host's assistant relays it from its component compId.
  void remoteAnswer(unsigned long uuid, char const* host, int compId, std::string const& text, char const* file) {
    DtAssistantRidParamsMsg msg;
    msg.setIsRequest(false);
    msg.setRidParams(text.c_str());
    msg.setRidFilename(QORRti::DtFilename(file));
    msg.setSourceHost(host);
    msg.setSourceUuid(uuidOf(uuid));
    msg.setSourceAddr(DtInetAddr("127.0.0.9"));
    msg.setDestAddr(DtInetAddr("127.0.0.1"));
    msg.setSourceId(2);
    msg.setCompId(compId);
    ASSERT_TRUE(msg.isAssistantToAssistantMessage());
    view->processRidParamMsg(msg);
  }
  DtAssistantFederationsViewMgr::DtCompRidParamDispStruct const* display(DtAssistantInfo const& a, int id) const {
    auto const& all = view->ridParamDisplays();
    auto it = all.find({a, id});
    return it == all.end() ? nullptr : &it->second;
  }
  static DtAssistantInfo remote(unsigned long uuid, char const* host) {
    return DtAssistantInfo(uuidOf(uuid), 2, host, DtInetAddr("127.0.0.9"), DtInetAddr("127.0.0.9"), {},
                           DtInetAddr("127.0.0.1"), false);
  }

  QorTest::TempDir dir{"federations-view-rid"};
  DtAssistantSignalRouter router;
  std::shared_ptr<AttributingServer> server;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantConnectionInfoMgr> connections;
  std::shared_ptr<DtAssistantForwarderCompInfoMgr> forwarders;
  std::shared_ptr<DtAssistantFederationsInfoMgr> federations;
  std::unique_ptr<DtAssistantFederationsViewMgr> view;
};

bool exists(std::string const& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

TEST(FederationsViewRidParams, AnotherHostsRidTextIsShownAndNothingInItRuns) {
  RidView v;
  std::string const marker = v.dir.file("ran");
  std::string const hostile = "(setqb RTI_mcastTtl 7) (system \"touch " + marker +
                              "\") (setenv \"QOR_RID_VIEW_TEST\" \"1\") (setqb RTI_tcpPort 4711)";
  // The federate's location arrives from the other host's assistant, then its component's answers through it.
  v.view->showFederateRidParams("Fed", 3);
  ASSERT_EQ(v.view->pendingRidRequests().size(), 1u);
  DtAssistantInfo const other = RidView::remote(42, "hostb");
  v.view->sendPendingRidRequest(DtRtiConnectionInfo::invalidConn(), "Fed", 3, other, 9);
  EXPECT_TRUE(v.view->pendingRidRequests().empty());
  auto const* shown = v.display(other, 9);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->ridParams, nullptr);
  EXPECT_EQ(shown->dialog->windowTitle(), QString("RTI Settings - Fed - 3"));
  v.remoteAnswer(42, "hostb", 9, "(setqb RTI_mcastTtl 7) (setqb RTI_tcpPort 4711)", "/etc/site.rid");
  ASSERT_NE(shown->ridParams, nullptr);
  int ttl = 0, port = 0;
  EXPECT_TRUE(shown->ridParams->getParameter("RTI_mcastTtl", ttl));
  EXPECT_EQ(ttl, 7);
  EXPECT_TRUE(shown->ridParams->getParameter("RTI_tcpPort", port));
  EXPECT_EQ(port, 4711);
  EXPECT_EQ(shown->ridWidget->getSpecificIntProperty("RTI_tcpPort"), 4711);
  EXPECT_EQ(shown->ridWidget->fileNameText(), QString("hostb - /etc/site.rid"));
  // Text with a command in it is refused as a whole: the window shows a set again, nothing of the text runs.
  v.remoteAnswer(42, "hostb", 9, hostile, "/etc/site.rid");
  ASSERT_NE(shown->ridParams, nullptr);
  EXPECT_NE(shown->ridWidget->getSpecificIntProperty("RTI_tcpPort"), 0);
  QApplication::processEvents();
  EXPECT_FALSE(exists(marker)) << "a command in another host's RID text ran";
  EXPECT_EQ(::getenv("QOR_RID_VIEW_TEST"), nullptr);
}

TEST(FederationsViewRidParams, AnswersAreCaptionedByHostAndFileAndRefillTheirWindow) {
  RidView v;
  v.view->showFederateRidParams("Fed", 4);
  v.view->sendPendingRidRequest(DtRtiConnectionInfo::invalidConn(), "Fed", 4, DtAssistantInfo::DtDefaultAssistantInfo,
                                5);
  auto const* shown = v.display(DtAssistantInfo::DtDefaultAssistantInfo, 5);
  ASSERT_NE(shown, nullptr);
  v.localAnswer(5, "(setqb RTI_tcpPort 4100)", "");
  ASSERT_NE(shown->ridParams, nullptr);
  EXPECT_EQ(shown->ridWidget->fileNameText(), QString("Standard"));
  // A later answer replaces the set shown; the first one's file caption gives way to the new one's.
  v.localAnswer(5, "(setqb RTI_tcpPort 4200)", "/tmp/run.rid");
  int port = 0;
  EXPECT_TRUE(shown->ridParams->getParameter("RTI_tcpPort", port));
  EXPECT_EQ(port, 4200);
  EXPECT_EQ(shown->ridWidget->fileNameText(), QString::fromUtf8(DtGetLocalHostName().c_str()) + " - /tmp/run.rid");
  // Answers nobody waits for change nothing: another component here, the same id at another host.
  v.localAnswer(6, "(setqb RTI_tcpPort 1)", "");
  v.remoteAnswer(43, "hostc", 5, "(setqb RTI_tcpPort 1)", "");
  EXPECT_EQ(v.view->ridParamDisplays().size(), 1u);
  EXPECT_TRUE(shown->ridParams->getParameter("RTI_tcpPort", port));
  EXPECT_EQ(port, 4200);
}

TEST(FederationsViewRidParams, OneWindowPerFederateAndClosingForgetsIt) {
  RidView v;
  v.view->showFederateRidParams("Fed", 2);
  v.view->showFederateRidParams("Fed", 2);
  ASSERT_EQ(v.view->pendingRidRequests().size(), 1u);
  QDialog* pending = v.view->pendingRidRequests().front().dialog;
  // Closed while its location is unknown: a location arriving afterwards finds nothing to fill.
  pending->reject();
  QApplication::processEvents();
  EXPECT_TRUE(v.view->pendingRidRequests().empty());
  v.view->sendPendingRidRequest(DtRtiConnectionInfo::invalidConn(), "Fed", 2, DtAssistantInfo::DtDefaultAssistantInfo,
                                5);
  EXPECT_TRUE(v.view->ridParamDisplays().empty());
  // A display that has a location: asking again only raises it; OK ends it.
  v.view->showFederateRidParams("Fed", 2);
  v.view->sendPendingRidRequest(DtRtiConnectionInfo::invalidConn(), "Fed", 2, DtAssistantInfo::DtDefaultAssistantInfo,
                                5);
  ASSERT_EQ(v.view->ridParamDisplays().size(), 1u);
  v.view->showFederateRidParams("Fed", 2);
  EXPECT_TRUE(v.view->pendingRidRequests().empty());
  EXPECT_EQ(v.view->ridParamDisplays().size(), 1u);
  v.localAnswer(5, "(setqb RTI_tcpPort 4100)", "");
  v.view->ridParamDisplays().begin()->second.dialog->accept();
  QApplication::processEvents();
  EXPECT_TRUE(v.view->ridParamDisplays().empty());
  // Without a viewed connection the dorazad's and forwarder's windows are not offered.
  v.view->showDorazadRidParams();
  v.view->showForwarderRidParams();
  EXPECT_TRUE(v.view->ridParamDisplays().empty());
}

// Every parameter's name reads whole in the window as it opens, the longest ones and those in their groups among
// them, and in its tool tip.
TEST(FederationsViewRidParams, EveryNameIsShownWhole) {
  RidView v;
  v.view->showFederateRidParams("Fed", 4);
  v.view->sendPendingRidRequest(DtRtiConnectionInfo::invalidConn(), "Fed", 4, DtAssistantInfo::DtDefaultAssistantInfo,
                                5);
  auto const* shown = v.display(DtAssistantInfo::DtDefaultAssistantInfo, 5);
  ASSERT_NE(shown, nullptr);
  v.localAnswer(5, "(setqb RTI_tcpPort 4100)", "");
  shown->dialog->show();
  QApplication::processEvents();
  DtConfigurablePropertyEditView* sheet = shown->ridWidget->sheet();
  sheet->expandAll();
  QApplication::processEvents();
  int const nameColumn = sheet->attributeNameColumn();
  int const textMargins = 2 * (sheet->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, sheet) + 1);
  std::string cut;
  int names = 0;
  std::vector<QTreeWidgetItem*> rows;
  for (int r = 0; r < sheet->topLevelItemCount(); ++r) rows.push_back(sheet->topLevelItem(r));
  while (!rows.empty()) {
    QTreeWidgetItem* row = rows.back();
    rows.pop_back();
    for (int c = 0; c < row->childCount(); ++c) rows.push_back(row->child(c));
    ++names;
    EXPECT_EQ(row->toolTip(nameColumn), row->text(nameColumn));
    // The text and the item's margin on each side.
    if (sheet->columnWidth(nameColumn) < sheet->fontMetrics().horizontalAdvance(row->text(nameColumn)) + textMargins)
      cut += row->text(nameColumn).toStdString() + "\n";
  }
  EXPECT_GT(names, 100);
  EXPECT_EQ(cut, "") << "in " << sheet->columnWidth(nameColumn);
  // The window widened for them: the columns after the names are in view, the last one's title whole.
  int const last = sheet->columnCount() - 1;
  EXPECT_LE(sheet->header()->sectionViewportPosition(last) + sheet->header()->sectionSizeHint(last),
            sheet->viewport()->width());
  shown->dialog->accept();
  QApplication::processEvents();
}

}  // namespace
