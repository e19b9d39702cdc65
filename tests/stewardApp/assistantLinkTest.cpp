// Direct links between assistants beyond multicast reach, between two hosts (each a network namespace of its own):
// a real steward on host A, and on host B the managers the steward builds (peer, connection information manager,
// link handshake manager, the remote assistants page and its manager), driven through the page's own buttons or as
// the page drives them. The handshake completes and the link stays once the other assistant is known, a disconnect
// is one FIN, and a peer that never answers ends by its time-out, with RST, and frees its socket.

#include <QOR/assistant/stewardPeer.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QTreeWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "assistantSignalRouter.h"
#include "connInfoMgr.h"
#include "modalDriver.h"
#include "programRun.h"
#include "remoteAssistantInfoMgr.h"
#include "remoteAssistantViewMgr.h"
#include "runInChild.h"
#include "tempDir.h"
#include "twoNetns.h"

namespace {

using QorTest::ProgramRun;
using QorTest::TempDir;

constexpr int thePort = 6323;
constexpr int theSilentPort = 6324;

double seconds() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void touch(std::string const& path) { TempDir::writeFile(path, "1"); }

// The assistant of host B as the steward builds it, ticked as the steward does.
struct LinkingAssistant {
  explicit LinkingAssistant(std::string const& home) {
    peer = std::make_shared<DtStewardPeer>(thePort, thePort, QORRti::DtInetAddr("229.7.7.10"),
                                           QORRti::DtInetAddr("ff12::7:10"), 1, true, QORRti::DtU128(0, 9));
    info = std::make_shared<DtAssistantConnectionInfoMgr>(nullptr, peer, router, QORRti::DtFilename(home.c_str()),
                                                          "steward.log");
    links = std::make_shared<DtRemoteAssistantInfoMgr>(nullptr, peer, router, info);
    view = std::make_shared<DtRemoteAssistantViewMgr>(nullptr, peer, router, info);
    QObject::connect(links.get(), &DtRemoteAssistantInfoMgr::assistantToAssistantConnectionChanged,
                     [this](DtAssistantConnectionStruct const&, DtAssistantConnectionState state) {
                       states.push_back({static_cast<int>(state), seconds()});
                     });
    router.connectSignals();
    info->setAssistantUpdateInterval(10);
    info->setLightweightMemory(120);
    info->initialize();
    links->initialize();
    view->initialize();
  }
  bool tickUntil(double limit, std::function<bool()> const& condition) {
    double const end = seconds() + limit;
    while (seconds() < end) {
      peer->tick(0.01);
      info->tick();
      links->tick();
      if (condition()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    return condition();
  }
  int lastState() const { return states.empty() ? -1 : states.back().first; }
  DtAssistantConnectionStruct record(char const* address, int port, DtAssistantConnectionType type) const {
    DtAssistantConnectionStruct r;
    r.publicAddress = QORRti::DtInetAddr(address, nullptr);
    r.port = static_cast<unsigned int>(port);
    r.connectionType = type;
    r.connectionId = DtRemoteAssistantInfoMgr::newConnectionId();
    return r;
  }

  DtAssistantSignalRouter router;
  std::shared_ptr<DtStewardPeer> peer;
  std::shared_ptr<DtAssistantConnectionInfoMgr> info;
  std::shared_ptr<DtRemoteAssistantInfoMgr> links;
  std::shared_ptr<DtRemoteAssistantViewMgr> view;
  std::vector<std::pair<int, double>> states;
};

ProgramRun::Environment stewardEnvironment(std::string const& home) {
  return {{"RTI_ASSISTANT_DISABLE", std::nullopt},
          {"RTI_ASSISTANT_PORT", std::to_string(thePort)},
          {"RTI_ASSISTANT_CLIENT_PORT", std::nullopt},
          {"RTI_ASSISTANT_HOME", home},
          {"QT_QPA_PLATFORM", "offscreen"},
          {"DISPLAY", ":43"}};
}

// The two hosts' assistant homes under one shared directory, and where host A's steward saves its links.
struct LinkHomes {
  LinkHomes() {
    ::mkdir(a.c_str(), 0700);
    ::mkdir(b.c_str(), 0700);
  }
  TempDir shared{"assistant-link"};
  std::string const a = shared.path() + "/a", b = shared.path() + "/b";
  std::string const cacheA = a + "/4.6/" + DtGetLocalHostName().c_str() + "/connections.xml";
};

// Host A: the real steward, serving until host B is done; then the saved links are checked, and it is ended.
void stewardOnHostA(LinkHomes const& homes, double seconds, std::function<void(std::string const&)> const& saved,
                    ProgramRun::Environment const& more = {}) {
  ProgramRun::Environment environment = stewardEnvironment(homes.a);
  for (auto const& [name, value] : more) environment[name] = value;
  ProgramRun steward("steward", {"-d"}, environment, {}, static_cast<unsigned>(seconds + 30));
  ASSERT_TRUE(QorTest::waitForFile(homes.cacheA, 30)) << steward.output() << steward.errors();
  touch(homes.shared.file("ready"));
  EXPECT_TRUE(QorTest::waitForFile(homes.shared.file("done"), seconds));
  if (saved) saved(QorTest::readFile(homes.cacheA));
  steward.end(SIGTERM);
}

TEST(AssistantLink, TheHandshakeLinksARealStewardAndADisconnectIsOneFin) {
  LinkHomes homes;
  TempDir const& shared = homes.shared;
  std::string const& homeB = homes.b;
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        stewardOnHostA(homes, 60, [](std::string const& text) {
          // The linked assistant was recorded and saved by the steward.
          EXPECT_NE(text.find(std::string("ipAddress=\"") + QorTest::theHostBAddress + "\""), std::string::npos)
              << text;
        });
      },
      [&] {
        ASSERT_TRUE(QorTest::waitForFile(shared.file("ready"), 40));
        LinkingAssistant b(homeB);
        DtAssistantConnectionStruct const toA = b.record(QorTest::theHostAAddress, thePort, DtAssistantUdpConnection);
        b.links->processConnectionAdded(toA);
        ASSERT_EQ(b.info->connectionsAndConfigurations().foreignAssistants().size(), 1u);
        DtAssistantConnectionStruct const stored = *b.info->connectionsAndConfigurations().foreignAssistants().begin();
        b.links->processConnectionConnect(stored);
        b.links->processConnectionConnect(stored);  // a repeated request sends no second SYN
        EXPECT_EQ(b.links->numPendingSyns(), 1u);
        EXPECT_TRUE(b.tickUntil(12, [&] { return b.lastState() == DtAssistantConnectionConnected; }));
        ASSERT_GE(b.states.size(), 2u);
        EXPECT_EQ(b.states.front().first, DtAssistantConnectionConnecting);
        // The other assistant becomes known over the link, so the link stays past the 10 s it is given.
        EXPECT_TRUE(b.tickUntil(10, [&] { return b.info->remoteAssistants().size() == 1; }));
        double const linkedAt = b.states.back().second;
        b.tickUntil(linkedAt + 13 - seconds(), [] { return false; });
        EXPECT_EQ(b.lastState(), DtAssistantConnectionConnected) << "both sides keep the link";
        ASSERT_EQ(b.info->remoteAssistants().size(), 1u);
        QORRti::DtU128 const uuidA = b.info->remoteAssistants().begin()->first.uuid();
        EXPECT_TRUE(b.links->isLinked(uuidA));
        // Disconnecting: state 2 at once, and the other side's FIN-ACK changes nothing afterwards.
        DtAssistantConnectionStruct linked = stored;
        linked.uuid = uuidA;
        std::size_t const before = b.states.size();
        b.links->processConnectionDisconnect(linked);
        EXPECT_EQ(b.states.size(), before + 1);
        EXPECT_EQ(b.lastState(), DtAssistantConnectionDisconnected);
        EXPECT_FALSE(b.links->isLinked(uuidA));
        b.tickUntil(3, [] { return false; });
        EXPECT_EQ(b.states.size(), before + 1);
        touch(shared.file("done"));
      },
      120);
}

// The other assistant's messages carry its client port as their source id; with RTI_ASSISTANT_CLIENT_PORT that is not
// the port its peer listens on, so the link must keep going to the port the user entered.
TEST(AssistantLink, ALinkToAStewardWithAnotherClientPortComesUpAndKeepsThePortEntered) {
  LinkHomes homes;
  TempDir const& shared = homes.shared;
  std::string const& homeB = homes.b;
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        stewardOnHostA(homes, 60, {}, {{"RTI_ASSISTANT_CLIENT_PORT", std::to_string(theSilentPort + 2)}});
      },
      [&] {
        ASSERT_TRUE(QorTest::waitForFile(shared.file("ready"), 40));
        LinkingAssistant b(homeB);
        b.links->processConnectionAdded(b.record(QorTest::theHostAAddress, thePort, DtAssistantUdpConnection));
        ASSERT_EQ(b.info->connectionsAndConfigurations().foreignAssistants().size(), 1u);
        DtAssistantConnectionStruct const stored = *b.info->connectionsAndConfigurations().foreignAssistants().begin();
        b.links->processConnectionConnect(stored);
        EXPECT_TRUE(b.tickUntil(12, [&] { return b.lastState() == DtAssistantConnectionConnected; }));
        EXPECT_TRUE(b.tickUntil(10, [&] { return b.info->remoteAssistants().size() == 1; }))
            << "the other assistant never became known over the link";
        double const linkedAt = b.states.empty() ? seconds() : b.states.back().second;
        b.tickUntil(linkedAt + 13 - seconds(), [] { return false; });
        EXPECT_EQ(b.lastState(), DtAssistantConnectionConnected);
        auto const links = b.info->connectionsAndConfigurations().foreignAssistants();
        ASSERT_EQ(links.size(), 1u);
        EXPECT_EQ(links.begin()->port, static_cast<unsigned>(thePort));
        EXPECT_EQ(links.begin()->publicAddress, stored.publicAddress);
        touch(shared.file("done"));
      },
      120);
}

TEST(AssistantLink, APeerThatNeverAnswersEndsByItsTimeOutAndFreesItsSocket) {
  TempDir shared("assistant-link");
  std::string const homeB = shared.path() + "/b";
  ::mkdir(homeB.c_str(), 0700);
  QOR_RUN_ON_TWO_HOSTS(
      [&] {
        // Accepts the link's TCP connection and never says a word.
        int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(theSilentPort);
        ::inet_pton(AF_INET, QorTest::theHostAAddress, &at.sin_addr);
        ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
        ASSERT_EQ(::listen(listener, 4), 0);
        touch(shared.file("ready"));
        timeval limit{40, 0};
        ::setsockopt(listener, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        int conn = ::accept(listener, nullptr, nullptr);
        ASSERT_GE(conn, 0) << "the SYN's TCP connection never came";
        double const accepted = seconds();
        ::setsockopt(conn, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(conn, buffer, sizeof buffer)) > 0) {
        }
        // The other side closed its socket after its time-out (0 is the end of the stream, not a read time-out).
        EXPECT_EQ(n, 0);
        double const closedAfter = seconds() - accepted;
        EXPECT_GT(closedAfter, 9.0);
        EXPECT_LT(closedAfter, 20.0);
        ::close(conn);
        ::close(listener);
        EXPECT_TRUE(QorTest::waitForFile(shared.file("done"), 40));
      },
      [&] {
        ASSERT_TRUE(QorTest::waitForFile(shared.file("ready"), 40));
        LinkingAssistant b(homeB);
        DtAssistantConnectionStruct const silentTcp =
            b.record(QorTest::theHostAAddress, theSilentPort, DtAssistantTcpConnection);
        DtAssistantConnectionStruct const silentUdp =
            b.record(QorTest::theHostAAddress, theSilentPort + 1, DtAssistantUdpConnection);
        double const start = seconds();
        b.links->processConnectionConnect(silentTcp);
        b.links->processConnectionConnect(silentUdp);
        EXPECT_TRUE(b.tickUntil(20, [&] {
          int reset = 0;
          for (auto const& s : b.states) reset += s.first == DtAssistantConnectionReset;
          return reset == 2;
        }));
        for (auto const& [state, at] : b.states) {
          if (state != DtAssistantConnectionReset) continue;
          EXPECT_GT(at - start, 10.0);
          EXPECT_LT(at - start, 20.0);
        }
        EXPECT_FALSE(b.links->isConnecting(silentTcp));
        EXPECT_FALSE(b.links->isConnecting(silentUdp));
        b.tickUntil(1, [] { return false; });
        touch(shared.file("done"));
      },
      120);
}

// The page's row of a link ("ADDRESS:PORT UDP"); null when there is none.
QTreeWidgetItem* wanRow(DtRemoteAssistantWidget* page, std::string const& text) {
  for (int i = 0; i < page->wanConnectionsItem->childCount(); ++i)
    if (page->wanConnectionsItem->child(i)->text(0).toStdString() == text) return page->wanConnectionsItem->child(i);
  return nullptr;
}

// A link entered as the operator enters it: Add, the address, UDP and the port, OK.
void addFromThePage(DtRemoteAssistantWidget* page, char const* address, int port) {
  QorTest::ModalDriver driver;
  driver.then([=](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("ipAddressLineEdit")->setText(address);
    dialog->findChild<QComboBox*>("protocolComboBox")->setCurrentIndex(0);
    dialog->findChild<QLineEdit*>("portLineEdit")->setText(QString::number(port));
    dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  page->findChild<QPushButton*>("addButton")->click();
}

TEST(AssistantLink, FromThePageALinkToARealStewardIsMadeAndUndoneAndASilentOneEndsByItsTimeOut) {
  LinkHomes homes;
  TempDir const& shared = homes.shared;
  std::string const& homeB = homes.b;
  QOR_RUN_ON_TWO_HOSTS(
      [&] { stewardOnHostA(homes, 90, {}); },
      [&] {
        ASSERT_TRUE(QorTest::waitForFile(shared.file("ready"), 40));
        LinkingAssistant b(homeB);
        DtRemoteAssistantWidget* page = b.view->pageWidget;
        auto* connect = page->findChild<QPushButton*>("connectButton");
        std::string const toA = std::string(QorTest::theHostAAddress) + ":" + std::to_string(thePort) + " UDP";
        std::string const silent = std::string(QorTest::theHostAAddress) + ":" + std::to_string(theSilentPort) + " UDP";
        addFromThePage(page, QorTest::theHostAAddress, thePort);
        addFromThePage(page, QorTest::theHostAAddress, theSilentPort);
        QTreeWidgetItem* row = wanRow(page, toA);
        QTreeWidgetItem* silentRow = wanRow(page, silent);
        ASSERT_TRUE(row && silentRow);
        EXPECT_EQ(page->connectionStatus(row), 2u) << "a new link starts disconnected";
        EXPECT_EQ(b.info->connectionsAndConfigurations().foreignAssistants().size(), 2u) << "both links are kept";

        double const start = seconds();
        page->assistantList->setCurrentItem(silentRow);
        connect->click();
        EXPECT_EQ(page->connectionStatus(silentRow), 3u);
        page->assistantList->setCurrentItem(row);
        connect->click();
        EXPECT_TRUE(b.tickUntil(12, [&] { return page->connectionStatus(row) == 1; })) << page->connectionStatus(row);
        EXPECT_TRUE(b.tickUntil(10, [&] { return b.info->remoteAssistants().size() == 1; }));

        // The silent one: no answer, so its own time-out resets it, shown as disconnected.
        EXPECT_TRUE(b.tickUntil(20, [&] { return page->connectionStatus(silentRow) != 3; }));
        EXPECT_EQ(page->connectionStatus(silentRow), 2u);
        EXPECT_GT(seconds() - start, 10.0);
        EXPECT_EQ(page->connectionStatus(row), 1u) << "the answered link stays";

        // Disconnect from the page: at once, and it stays so.
        page->assistantList->setCurrentItem(row);
        connect->click();
        EXPECT_EQ(page->connectionStatus(row), 2u);
        b.tickUntil(3, [] { return false; });
        EXPECT_EQ(page->connectionStatus(row), 2u);
        touch(shared.file("done"));
      },
      150);
}

}  // namespace
