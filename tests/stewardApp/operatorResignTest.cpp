// An operator resign from the Federations View of one of three federates of the three generations, joined through a
// real dorazad and hubrelay, seen by this process as the host's assistant with the managers the steward builds: the
// row is selected, "Resign Federate" answered Yes, the dorazad resigns that federate alone, its row leaves the tree,
// and the federates that stay take the resignation quietly, without a warning of a message they dropped.

#include <gtest/gtest.h>
#include <signal.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QTreeWidgetItem>
#include <memory>
#include <string>
#include <vector>

#include "federationsViewStack.h"
#include "localDorazad.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6387;
constexpr char const* theFederation = "Operator";
constexpr char const* theDisplay = ":87";

struct Member {
  char const* program;
  bool watches;  // joins with the watch argument
};

Member const theMembers[] = {{"example-receiver", false}, {"example-car2000", true}, {"example-car13", true}};

QTreeWidgetItem* rowOf(QorTest::ViewStack const& assistant, std::string const& process) {
  QTreeWidgetItem* federation = assistant.federationRow();
  for (int i = 0; federation && i < federation->childCount(); ++i)
    if (federation->child(i)->text(DtFederateTree::ProcessCol).toStdString() == process) return federation->child(i);
  return nullptr;
}

// Answers the next question box Yes; one with no Yes is turned down. Polled, since the box runs its own loop.
// The box's question goes to `asked`.
void answerYes(QString* asked = nullptr) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, asked] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    if (asked) *asked = box->text();
    if (QAbstractButton* yes = box->button(QMessageBox::Yes))
      yes->click();
    else
      box->reject();
    timer->deleteLater();
  });
  timer->start(10);
}

class OperatorResign : public testing::TestWithParam<int> {};

TEST_P(OperatorResign, OnlyTheChosenFederateLeavesAndTheOthersWarnOfNothing) {
  Member const& chosen = theMembers[GetParam()];
  QOR_RUN_IN_PRIVATE_NETNS({
    TempDir home("operator-resign");
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ::unsetenv("RTI_ASSISTANT_CLIENT_PORT");
    ::setenv("RTI_ASSISTANT_PORT", std::to_string(thePort).c_str(), 1);
    ::setenv("DISPLAY", theDisplay, 1);
    QorTest::ViewStack assistant(home, thePort, theFederation);
    ASSERT_TRUE(assistant.server->isOk());
    assistant.view->showFederationsView();
    // Without the management object model: the HLA 1.3 member's FED names none of its classes.
    std::string const rid = QorTest::loopbackDorazadRid(home, "(setqb RTI_momServiceAvailable 0)\n");
    ProgramRun::Environment const env = QorTest::assistedEnvironment(home, thePort, theDisplay);
    ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 150);
    ASSERT_TRUE(assistant.until(60, [&] { return QorTest::relayAccepts(rid); })) << dorazad.output();
    std::vector<std::unique_ptr<ProgramRun>> members;
    for (Member const& member : theMembers) {
      std::vector<std::string> args = {"--federation", theFederation, "--rid", rid, "--timeout", "100"};
      if (member.watches) args.insert(args.begin(), "watch");
      members.push_back(std::make_unique<ProgramRun>(member.program, args, env, std::function<void()>{}, 140));
      // Each joins while the ones before run.
      ASSERT_TRUE(assistant.until(90, [&] { return rowOf(assistant, member.program) != nullptr; }))
          << QorTest::rowsText(assistant) << members.back()->output() << members.back()->errors();
    }

    DtFederateTree* tree = assistant.window()->tree();
    tree->clearSelection();
    QTreeWidgetItem* const row = rowOf(assistant, chosen.program);
    row->setSelected(true);
    // The question names the federate it is about: its name, its type and handle, its federation.
    QString const named = row->text(DtFederateTree::FederateNameCol) + " - " +
                          row->text(DtFederateTree::FederationFederateCol) + " in " + theFederation;
    EXPECT_FALSE(row->text(DtFederateTree::FederateNameCol).isEmpty());
    QString asked;
    answerYes(&asked);
    tree->deleteSelectedFed();
    EXPECT_TRUE(asked.endsWith("\n" + named)) << asked.toStdString() << "\nnot naming " << named.toStdString();
    EXPECT_TRUE(assistant.until(60, [&] { return rowOf(assistant, chosen.program) == nullptr; }))
        << QorTest::rowsText(assistant) << dorazad.output();
    // Time for the resignation to reach every member and for a warning to be written.
    assistant.until(3, [] { return false; });
    EXPECT_EQ(assistant.federateRows(), 2) << QorTest::rowsText(assistant);
    for (std::size_t i = 0; i < members.size(); ++i) {
      ProgramRun& member = *members[i];
      if (theMembers[i].program == chosen.program) continue;
      EXPECT_EQ(std::string::npos, member.errors().find("dropped a")) << theMembers[i].program << ":\n"
                                                                      << member.errors();
      EXPECT_EQ(std::string::npos, member.output().find("dropped a")) << theMembers[i].program << ":\n"
                                                                      << member.output();
    }
    EXPECT_EQ(std::string::npos, dorazad.output().find("dropped a")) << dorazad.output();

    for (auto const& member : members) member->end(SIGTERM);
    dorazad.end(SIGINT);
    QorTest::endRelay(home.file("hubrelay.pid"));
  });
}

INSTANTIATE_TEST_SUITE_P(Generations, OperatorResign, testing::Values(0, 1, 2),
                         [](testing::TestParamInfo<int> const& info) {
                           return std::string(info.param == 0 ? "Ieee2010" : info.param == 1 ? "Ieee2000" : "Hla13");
                         });

}  // namespace
