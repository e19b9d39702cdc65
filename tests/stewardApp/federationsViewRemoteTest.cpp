// The Federations View of one host showing a federation of another: host A runs a real steward, a dorazad with
// its hubrelay and standard-API federates; host B's view (the managers the steward builds, on Qt's offscreen
// platform) finds A's connection through A's assistant, follows the federation's federates and their time, and its
// forced resignation reaches A's dorazad through A's assistant.

#include <gtest/gtest.h>

#include <QComboBox>
#include <sstream>
#include <string>
#include <vector>

#include "federationsViewStack.h"
#include "localDorazad.h"
#include "programRun.h"
#include "tempDir.h"
#include "twoNetns.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6337;
constexpr char const* theFederation = "Remote";

TEST(FederationsViewRemote, AnotherHostsFederationIsShownAndCommandedThroughItsAssistant) {
  TempDir shared("federations-view-remote");
  std::string const homeA = shared.path() + "/a", homeB = shared.path() + "/b";
  ::mkdir(homeA.c_str(), 0700);
  ::mkdir(homeB.c_str(), 0700);
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        TempDir home("remote-host-a");
        ProgramRun::Environment const env = QorTest::stewardEnvironment(home, homeA, thePort, ":45");
        ProgramRun steward("steward", {}, env, {}, 150);
        // The federation on this host's own address, where the other host's assistant can name it.
        std::string const address = QorTest::theHostAAddress;
        std::string const rid = home.file(
            "dorazad.wix", QorTest::readFile(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                               "(setqb RTI_tcpForwarderAddr \"" + address + "\")\n(setqb RTI_networkInterfaceAddr \"" +
                               address + "\")\n(setqb RTI_mcastTtl 1)\n");
        ProgramRun dorazad("dorazad", {"-R", rid}, env, {}, 150);
        std::vector<std::string> const options = {"--federation", theFederation, "--rid",     rid,
                                                  "--steps",      "1000",        "--timeout", "90"};
        std::vector<std::string> leadArgs = {"lead"}, followerArgs = {"follower"};
        leadArgs.insert(leadArgs.end(), options.begin(), options.end());
        followerArgs.insert(followerArgs.end(), options.begin(), options.end());
        ASSERT_TRUE(QorTest::waitForFile(shared.file("viewing"), 60)) << steward.errors() << dorazad.errors();
        ProgramRun lead("example-timed2000", leadArgs, env, {}, 150);
        ProgramRun follower("example-timed2000", followerArgs, env, {}, 150);
        EXPECT_TRUE(QorTest::waitForFile(shared.file("done"), 90));
        // Put out of the federation by the other host, the follower fails its run.
        EXPECT_NE(follower.waitForExit(30), 0) << follower.output();
        lead.end(SIGKILL);
        QorTest::endStewardHost(steward, dorazad, home, env);
      },
      [&] {
        TempDir home("remote-host-b");
        QorTest::ViewStack b(home, thePort, theFederation, true);
        ASSERT_TRUE(b.server->isOk());
        // A's connection reaches B's list through A's assistant; shown, the view takes it.
        QComboBox* chooser = b.window()->connectionChooser();
        auto known = [&] {
          std::ostringstream text;
          text << b.connections->remoteAssistants().size() << " remote assistants\n";
          for (auto const& [conn, data] : b.connections->connectionsAndConfigurations().connections()) {
            text << conn.description() << "\n";
            data.print(text);
          }
          return text.str();
        };
        ASSERT_TRUE(b.until(60, [&] { return chooser->count() >= 1 && !chooser->itemText(0).startsWith("No known"); }))
            << known();
        b.view->showFederationsView();
        ASSERT_TRUE(b.until(20, [&] { return b.view->viewedConnection().isValid(); }));
        EXPECT_TRUE(b.view->viewedConnection().useDorazad());
        QorTest::TempDir::writeFile(shared.file("viewing"), "1");
        ASSERT_TRUE(b.until(60, [&] { return b.federateRows() == 2; })) << QorTest::rowsText(b);
        auto timeOf = [&](int child) {
          QTreeWidgetItem* row = b.federationRow() ? b.federationRow()->child(child) : nullptr;
          return row ? row->text(DtFederateTree::CurrentTimeCol).toDouble() : -1.0;
        };
        EXPECT_TRUE(b.until(60, [&] { return timeOf(0) > 0.0 && timeOf(1) > 0.0; })) << QorTest::rowsText(b);
        // A forced resignation from this host's view reaches the other host's dorazad through its assistant.
        QTreeWidgetItem* followerRow = nullptr;
        for (int i = 0; i < b.federateRows(); ++i)
          if (b.federationRow()->child(i)->text(DtFederateTree::FederationFederateCol).startsWith("follower"))
            followerRow = b.federationRow()->child(i);
        ASSERT_NE(followerRow, nullptr) << QorTest::rowsText(b);
        int const handle =
            followerRow->data(DtFederateTree::FederationFederateCol, DtFederateTree::FederateHandleRole).toInt();
        emit b.window()->forceFederateResign(handle, b.federationRow()->text(DtFederateTree::FederationFederateCol));
        EXPECT_TRUE(b.until(30, [&] { return !b.window()->tree()->federateRow(handle, theFederation); }))
            << QorTest::rowsText(b);
        QorTest::TempDir::writeFile(shared.file("done"), "1");
      },
      240);
}

}  // namespace
