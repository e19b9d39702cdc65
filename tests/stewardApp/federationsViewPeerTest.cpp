// The Federations View of a dorazad reached only through a peer forwarder: host A runs a real steward, a dorazad
// and its hubrelay H1; host B runs a second hubrelay H2, linked to H1 as a peer by a routes file, the standard-API
// federates that join through H2, and the managers the steward builds for the view (on Qt's offscreen platform).
// Viewing H2's connection, B finds the dorazad behind the peer through A's assistant: the tree and the map's peer
// node show the federation, follow its joins and resignations, and a forced resignation from B's view reaches a
// federate through the peer.

#include <gtest/gtest.h>

#include <QComboBox>
#include <sstream>
#include <string>
#include <vector>

#include "federationsViewStack.h"
#include "localDorazad.h"
#include "networkMapWidget.h"
#include "programRun.h"
#include "tempDir.h"
#include "twoNetns.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6341;
constexpr char const* theFederation = "BehindPeer";
constexpr char const* theDisplay = ":46";
// The forwarders' links to each other; each its own port, so that the map's nodes (host name and port) differ on
// two hosts of one name.
constexpr int theH1LinkPort = 17431;
constexpr int theH2LinkPort = 17432;

// Whether the view is opened before the federates join or after.
enum class ViewOpened { BeforeJoins, AfterJoins };

std::string knownConnections(QorTest::ViewStack const& b);

// The routes file of one host's forwarder: both forwarders, linked, and which of them this host's is.
std::string routesFor(TempDir const& home, char const* ownAddress) {
  return home.file("routes.wix", "(setqb RTI_forwarderInterfaceAddr \"" + std::string(ownAddress) +
                                     "\")\n(RTI_addForwarder \"h1\" \"" + QorTest::theHostAAddress + "\" " +
                                     std::to_string(theH1LinkPort) + ")\n(RTI_addForwarder \"h2\" \"" +
                                     QorTest::theHostBAddress + "\" " + std::to_string(theH2LinkPort) +
                                     ")\n(RTI_addForwarderConnection \"h1\" \"h2\")\n");
}

// The example RID on this host's own address, its forwarder linked to the other host's through the routes file.
std::string ridFor(TempDir const& home, char const* ownAddress, int linkPort) {
  std::string const address = ownAddress;
  return home.file(
      "rid.wix", QorTest::readFile(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                     "(setqb RTI_tcpForwarderAddr \"" + address + "\")\n(setqb RTI_networkInterfaceAddr \"" + address +
                     "\")\n(setqb RTI_mcastTtl 1)\n(setqb RTI_distributedForwarderPort " + std::to_string(linkPort) +
                     ")\n(setqb RTI_forwarderRoutesFile \"" + routesFor(home, ownAddress) + "\")\n");
}

// The connection B's assistant knows for a forwarder at this TCP address; invalid until it knows one.
DtRtiConnectionInfo connectionAt(QorTest::ViewStack const& b, char const* address) {
  for (auto const& entry : b.connections->connectionsAndConfigurations().connections())
    if (entry.first.useDorazad() && entry.first.tcpAddress() == QORRti::DtInetAddr(address)) return entry.first;
  return DtRtiConnectionInfo::invalidConn();
}

std::string knownConnections(QorTest::ViewStack const& b) {
  std::ostringstream text;
  text << "model viewing " << b.federations->viewedConnection().isValid() << " waiting "
       << b.federations->toBeViewedConnection().isValid() << "\n";
  DtAssistantFederationsInfoMgr::DorazadLocation where;
  bool const found = b.federations->locateDorazad(b.view->viewedConnection(), where);
  text << "located " << found << " id " << where.id << " local " << where.local << " target "
       << where.target.description() << "\n";
  for (auto const& [conn, map] : b.federations->knownFederations()) {
    text << "known: " << conn.description() << ": " << map.size() << " federations";
    for (auto const& [name, f] : map) text << " " << name << " handle " << f.federationHandle();
    text << "\n";
  }
  for (auto const& [conn, data] : b.connections->connectionsAndConfigurations().connections()) {
    if (auto const* info = b.forwarders->forwarderInfo(conn)) {
      std::set<DtRtiConnectionInfo> peers;
      text << conn.description() << " record: " << info->peerForwarders().size() << " peer entries, "
           << b.forwarders->getPeerForwarders(conn, peers) << " peer connections";
      for (auto const& p : info->peerForwarders())
        text << " [" << p.second.address().toDtString() << " private " << p.second.privateAddress().toDtString()
             << " port " << p.second.port() << " host " << p.second.hostName() << "]";
      text << "\n";
    }
  }
  text << b.connections->remoteAssistants().size() << " remote assistants, " << b.components->components().size()
       << " local components (" << b.components->forwarderComponents().size() << " forwarders)\n";
  for (auto const& [conn, data] : b.connections->connectionsAndConfigurations().connections()) {
    text << conn.description() << "\n";
    data.print(text);
  }
  return text.str();
}

QTreeWidgetItem* rowOfType(QorTest::ViewStack const& b, char const* type) {
  for (int i = 0; i < b.federateRows(); ++i)
    if (b.federationRow()->child(i)->text(DtFederateTree::FederationFederateCol).startsWith(type))
      return b.federationRow()->child(i);
  return nullptr;
}

// Host B's side as each test sees it: the view's managers, H2 running, both connections known.
struct HostB {
  QorTest::ViewStack& b;
  TempDir const& home;
  ProgramRun::Environment env;
  std::string rid;
  DtRtiConnectionInfo viewed;  // H2's connection, this host's
  DtRtiConnectionInfo behind;  // H1's, known through A's assistant

  void serve() {
    b.until(0.005, [] { return false; });
  }
  // A federate of the example pair or the manager, joining through H2.
  std::unique_ptr<ProgramRun> federate(char const* program, std::vector<std::string> args) {
    for (char const* option : {"--federation", theFederation, "--rid", rid.c_str(), "--timeout", "120"})
      args.push_back(option);
    return std::make_unique<ProgramRun>(program, args, env, std::function<void()>(), 150);
  }
  // The window shown with H2's connection chosen; the view manager takes it at once.
  void openView() {
    b.view->showFederationsView();
    QComboBox* chooser = b.window()->connectionChooser();
    QString const name = b.connections->connectionName(viewed).c_str();
    ASSERT_TRUE(b.until(30, [&] { return chooser->findText(name) >= 0; })) << name.toStdString() << "\n"
                                                                           << knownConnections(b);
    chooser->setCurrentIndex(chooser->findText(name));
    ASSERT_TRUE(b.until(20, [&] { return b.view->viewedConnection() == viewed; }));
  }
  // The map shows H2 as the main forwarder and H1, as H2's record names it, as its peer.
  bool drawsPeer() const {
    DtNetworkMapWidget* map = b.window()->mapWidget();
    auto const* record = b.forwarders->forwarderInfo(viewed);
    if (!map->hasForwarder() || !record || record->peerForwarders().size() != 1) return false;
    DtAssistantNetworkCompInfo const& h1 = record->peerForwarders().begin()->second;
    return h1.address() == behind.tcpAddress() && h1.port() == theH1LinkPort &&
           map->isPeerForwarder(h1.hostName(), h1.port());
  }
  bool viewsThroughPeer() const {
    return b.federations->viewedConnection() == viewed && !b.federations->toBeViewedConnection().isValid() &&
           b.forwarders->isObservedPeerOfViewedConnection(behind);
  }
};

// Host A: a real steward, the dorazad and H1 (which the dorazad starts with its RID), until host B is done. Host B:
// the view's managers, H2 linked to H1, then the test's own part.
void runBehindAPeer(char const* name, std::function<void(HostB&)> const& part) {
  TempDir shared(name);
  std::string const homeA = shared.path() + "/a", homeB = shared.path() + "/b";
  ::mkdir(homeA.c_str(), 0700);
  ::mkdir(homeB.c_str(), 0700);
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        TempDir home("peer-host-a");
        ProgramRun::Environment const env = QorTest::stewardEnvironment(home, homeA, thePort, theDisplay);
        ProgramRun steward("steward", {}, env, {}, 200);
        ProgramRun dorazad("dorazad", {"-R", ridFor(home, QorTest::theHostAAddress, theH1LinkPort)}, env, {}, 200);
        EXPECT_TRUE(QorTest::waitForFile(shared.file("done"), 180));
        EXPECT_EQ(dorazad.errors(), "") << dorazad.output() << steward.errors();
        QorTest::endStewardHost(steward, dorazad, home, env);
      },
      [&] {
        TempDir home("peer-host-b");
        // Host A ends its part once this host's is over, also when it failed.
        struct Done {
          std::string file, relayPid;
          ~Done() {
            QorTest::endRelay(relayPid);
            QorTest::TempDir::writeFile(file, "1");
          }
        } const done{shared.file("done"), home.file("hubrelay.pid")};
        // The components of this host connect to the view's server only when they name its display.
        ::setenv("DISPLAY", theDisplay, 1);
        QorTest::ViewStack b(home, thePort, theFederation, true);
        ASSERT_TRUE(b.server->isOk());
        // This host's components report to the view's own server, on the port after its peer's.
        HostB host{b,
                   home,
                   QorTest::stewardEnvironment(home, homeB, thePort + 1, theDisplay),
                   ridFor(home, QorTest::theHostBAddress, theH2LinkPort),
                   DtRtiConnectionInfo::invalidConn(),
                   DtRtiConnectionInfo::invalidConn()};
        ProgramRun relay("hubrelay",
                         {"-M", "-R", host.rid, "-t", QorTest::theHostBAddress, "-T", "16418", "-D",
                          std::to_string(theH2LinkPort), "-r", home.file("routes.wix"), "-l", home.file("h2.log")},
                         host.env, {}, 30);
        // It registers with this host's assistant before it goes to the background: the assistant is served meanwhile.
        EXPECT_EQ(relay.waitForExit(30, [&] { host.serve(); }), 0) << relay.output() << relay.errors();
        // H2's connection is this host's; H1's comes through A's assistant.
        ASSERT_TRUE(b.until(90, [&] {
          return !b.components->forwarderComponents().empty() && connectionAt(b, QorTest::theHostAAddress).isValid();
        })) << knownConnections(b);
        host.viewed = *b.components->forwarderComponents().begin()->second->connUsed();
        host.behind = connectionAt(b, QorTest::theHostAAddress);
        part(host);
      },
      240);
}

class FederationsViewPeer : public ::testing::TestWithParam<ViewOpened> {};

TEST_P(FederationsViewPeer, AFederationBehindAPeerForwarderIsShownFollowedAndCommanded) {
  ViewOpened const opened = GetParam();
  runBehindAPeer("federations-view-peer", [&](HostB& host) {
    QorTest::ViewStack& b = host.b;
    std::vector<std::unique_ptr<ProgramRun>> federates;
    // The lead waits for its follower; the manager stays as long as the lead.
    auto joinLeadAndManager = [&] {
      federates.push_back(host.federate("example-timed2000", {"lead", "--steps", "3"}));
      ASSERT_TRUE(
          b.until(60, [&] { return federates.back()->output().find("waiting for the follower") != std::string::npos; }))
          << federates.back()->output() << federates.back()->errors();
      federates.push_back(host.federate("example-manager", {}));
    };
    if (opened == ViewOpened::AfterJoins) {
      joinLeadAndManager();
      host.openView();
    } else {
      host.openView();
      ASSERT_FALSE(HasFatalFailure());
      // The federates come once the view observes the dorazad through H2's link to H1, as the map shows it.
      ASSERT_TRUE(b.until(60, [&] { return host.viewsThroughPeer() && host.drawsPeer(); })) << knownConnections(b);
      joinLeadAndManager();
    }
    ASSERT_FALSE(HasFatalFailure());

    // Viewing H2's connection: the dorazad is behind its peer H1, observed through A's assistant.
    ASSERT_TRUE(b.until(60, [&] { return b.federateRows() == 2; }))
        << QorTest::rowsText(b) << knownConnections(b) << federates[0]->output() << federates[1]->output();
    EXPECT_TRUE(host.viewsThroughPeer());
    EXPECT_TRUE(b.forwarders->isPeerForwarder(host.viewed, host.behind));
    EXPECT_TRUE(b.until(20, [&] { return host.drawsPeer(); })) << knownConnections(b);

    // A forced resignation from this view reaches the manager through the peer: its row goes.
    QTreeWidgetItem* managerRow = rowOfType(b, "ExampleManager");
    ASSERT_NE(managerRow, nullptr) << QorTest::rowsText(b);
    int const handle =
        managerRow->data(DtFederateTree::FederationFederateCol, DtFederateTree::FederateHandleRole).toInt();
    emit b.window()->forceFederateResign(handle, b.federationRow()->text(DtFederateTree::FederationFederateCol));
    EXPECT_TRUE(b.until(30, [&] { return !b.window()->tree()->federateRow(handle, theFederation); }))
        << QorTest::rowsText(b) << knownConnections(b) << federates[1]->output() << federates[1]->errors();
    EXPECT_TRUE(
        b.until(30,
                [&] {
                  return (federates[1]->output() + federates[1]->errors()).find("the dorazad's operator removed it") !=
                         std::string::npos;
                }))
        << federates[1]->output() << federates[1]->errors();

    // The follower joins and runs with the lead; both resign at their end and the federation leaves the tree.
    federates.push_back(host.federate("example-timed2000", {"follower", "--steps", "3"}));
    EXPECT_TRUE(b.until(90, [&] { return b.federationRow() == nullptr; }))
        << QorTest::rowsText(b) << federates[2]->output() << federates[2]->errors();
    EXPECT_EQ(federates[2]->waitForExit(30, [&] { host.serve(); }), 0)
        << federates[2]->output() << federates[2]->errors();
    EXPECT_EQ(federates[0]->waitForExit(30, [&] { host.serve(); }), 0)
        << federates[0]->output() << federates[0]->errors();
  });
}

INSTANTIATE_TEST_SUITE_P(Orders, FederationsViewPeer,
                         ::testing::Values(ViewOpened::BeforeJoins, ViewOpened::AfterJoins),
                         [](::testing::TestParamInfo<ViewOpened> const& info) {
                           return info.param == ViewOpened::BeforeJoins ? "ViewOpenedBeforeJoins"
                                                                        : "ViewOpenedAfterJoins";
                         });

// The link between the forwarders cut (refused and destroyed on host B) and then let be again: while
// it is down the view waits for the dorazad, its federation removed and the peer gone from the map; once H2 links
// to H1 again the view resumes through the peer.
TEST(FederationsViewPeerLink, TheViewWaitsWhileThePeerLinkIsDownAndResumesOnceItIsBack) {
  runBehindAPeer("federations-view-peer-link", [&](HostB& host) {
    QorTest::ViewStack& b = host.b;
    host.openView();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(b.until(30, [&] { return host.viewsThroughPeer() && host.drawsPeer(); })) << knownConnections(b);
    std::unique_ptr<ProgramRun> lead = host.federate("example-timed2000", {"lead"});
    ASSERT_TRUE(b.until(60, [&] { return b.federateRows() == 1; })) << QorTest::rowsText(b) << lead->errors();
    int noFederations = 0;
    QObject::connect(b.federations.get(), &DtAssistantFederationsInfoMgr::dorazadHasNoFederations,
                     [&](DtRtiConnectionInfo const& conn) { noFederations += conn == host.viewed; });

    // Cut on this host: H2's attempts to reach H1 and its answers to H1's attempts refused, the open link destroyed.
    std::string const toH1 = std::to_string(theH1LinkPort), fromH2 = std::to_string(theH2LinkPort);
    std::vector<std::vector<std::string>> const cut = {
        {"nft", "add", "table", "inet", "qorcut"},
        {"nft", "add", "chain", "inet", "qorcut", "out", "{ type filter hook output priority 0; }"},
        {"nft", "add", "rule", "inet", "qorcut", "out", "tcp", "dport", toH1, "reject", "with", "tcp", "reset"},
        {"nft", "add", "rule", "inet", "qorcut", "out", "tcp", "sport", fromH2, "reject", "with", "tcp", "reset"},
        {"ss", "-K", "(", "dport", "=", ":" + toH1, "or", "sport", "=", ":" + fromH2, ")"}};
    auto run = [](std::vector<std::string> const& step) {
      std::vector<char const*> argv;
      for (auto const& arg : step) argv.push_back(arg.c_str());
      return QorTest::detail::runProgram(argv);
    };
    for (auto const& step : cut) ASSERT_EQ(run(step), "") << step[0] << " " << step[1] << " " << step[2];
    bool const waiting = b.until(60, [&] {
      return !b.federations->viewedConnection().isValid() && b.federations->toBeViewedConnection() == host.viewed;
    });
    EXPECT_TRUE(waiting) << knownConnections(b);
    EXPECT_GE(noFederations, 1);
    EXPECT_EQ(b.federationRow(), nullptr) << QorTest::rowsText(b);
    EXPECT_FALSE(host.drawsPeer());
    EXPECT_FALSE(b.forwarders->isObservedPeerOfViewedConnection(host.behind));
    // The view's own choice stays: it is the model that waits.
    EXPECT_EQ(b.view->viewedConnection(), host.viewed);

    // Let be, H2 links to H1 again and the view goes on through it.
    EXPECT_EQ(run({"nft", "delete", "table", "inet", "qorcut"}), "");
    EXPECT_TRUE(b.until(60, [&] { return host.viewsThroughPeer() && host.drawsPeer(); }))
        << knownConnections(b) << QorTest::readFile(host.home.file("h2.log"));
  });
}

}  // namespace
