// The component client against the real assistant server, on a free loopback port: the server runs on a thread of
// its own (as the assistant's timer would drive it), answering connection messages with the component id.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "loopbackServer.h"

namespace {

// Checks that component ids are handed out in order and that exit and notify level messages land
// on the addressed client, with both ends in one process. A test starts a ServerThread, then
// initializes clients on its port; the server answers on its own thread while the test thread
// ticks the clients. Tests send through the server only by way of post(), and see the effect in
// atomic counters or client state polled by tickUntil(). The fixture clears two environment
// variables for the test, and EnvVar puts their former values back afterwards.
class EnvVar {
 public:
  EnvVar(char const* name, char const* value) : myName(name) {
    // The old value is copied before the variable changes, since getenv's storage may not survive
    // that. myHad keeps a variable set to "" apart from an unset one, so the first comes back as
    // "" and the second is removed again.
    if (char const* old = std::getenv(name)) myOld = old, myHad = true;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvVar() { myHad ? setenv(myName, myOld.c_str(), 1) : unsetenv(myName); }

 private:
  // Only the pointer is kept, so the name must outlive this object; the fixture passes literals.
  char const* myName;
  std::string myOld;
  bool myHad = false;
};

// The server and its thread. Work for the server is handed over with post() and run by its thread between ticks.
class ServerThread {
 public:
  ServerThread() : myPort(QorTest::freeLoopbackPort()) {
    myServer = std::make_unique<DtStewardServer>(2, myPort, QORRti::DtInetAddr("127.0.0.1", nullptr));
    // Callbacks are registered before the thread starts, so registration never runs alongside a
    // tick.
    myServer->addMsgCallback(DtAssistantConnMsgKind, &onConn, this);
    myServer->addSocketRemovalCallback(&onRemoved, this);
    myThread = std::thread([this] {
      while (!myStop) {
        myServer->tick(0.005);
        std::vector<std::function<void(DtStewardServer&)>> work;
        {
          std::lock_guard<std::mutex> lock(myMutex);
          // Swapping under the lock and running the work after it is released lets a work item
          // call post() itself without deadlock.
          work.swap(myWork);
        }
        for (auto& w : work) w(*myServer);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  // The flag must be set before the join, or the loop would never end. Work posted after the last
  // swap is dropped unrun.
  ~ServerThread() {
    myStop = true;
    myThread.join();
  }
  bool ok() const { return myServer->isOk(); }
  int port() const { return myPort; }
  // Returns before the work has run, so whatever the callable captures must still be alive later.
  void post(std::function<void(DtStewardServer&)> work) {
    std::lock_guard<std::mutex> lock(myMutex);
    myWork.push_back(std::move(work));
  }
  int removals() const { return myRemovals; }
  int conns() const { return myConns; }

 private:
  // Runs on the server's thread inside tick(), so it may use the server directly without post().
  static void onConn(DtAssistantMsg const& msg, void* self) {
    auto* me = static_cast<ServerThread*>(self);
    int id = me->myServer->currentCompId();
    if (static_cast<DtAssistantConnMsg const&>(msg).isDisconnect()) {
      me->myServer->closeConn(id);
      return;
    }
    ++me->myConns;
    me->myServer->sendConnMsg(id, false, ":9");
  }
  static void onRemoved(int, QORRti::DtString const&, void* self) { ++static_cast<ServerThread*>(self)->myRemovals; }

  int myPort;
  std::unique_ptr<DtStewardServer> myServer;
  std::atomic<bool> myStop{false};
  std::atomic<int> myRemovals{0};
  std::atomic<int> myConns{0};
  std::mutex myMutex;
  std::vector<std::function<void(DtStewardServer&)>> myWork;
  std::thread myThread;
};

template <class Pred>
bool tickUntil(DtStewardClient& client, Pred done, double seconds = 5) {
  // The limit counts rounds, not clock time: 5 seconds gives 500 rounds, each with a tick and a 10
  // ms sleep. The condition is evaluated again after the loop, so it must stay true once reached.
  for (int i = 0; i < static_cast<int>(seconds * 100) && !done(); ++i) {
    client.tick(0.01);
    QORRti::DtSleep(0.01);
  }
  return done();
}

class ServerAndClients : public ::testing::Test {
 protected:
  EnvVar myOn{"RTI_ASSISTANT_DISABLE", nullptr};
  EnvVar myIface{"RTI_ASSISTANT_INTERFACE", nullptr};
  NotifyStateGuard myGuard;
  CaptureNotify myCapture{{&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo}, 1};
};

}  // namespace

TEST_F(ServerAndClients, ClientsGetIdsOneTwoThreeNeverReused) {
  ServerThread server;
  ASSERT_TRUE(server.ok());
  auto first = std::make_unique<DtStewardClient>(AssistantLrcComponent, server.port());
  ASSERT_TRUE(first->initialize()) << myCapture.text();
  EXPECT_EQ(first->componentId(), 1);
  DtStewardClient second(AssistantDorazadComponent, server.port());
  ASSERT_TRUE(second.initialize());
  EXPECT_EQ(second.componentId(), 2);
  first->sendClose();
  first.reset();
  // Waiting for the removal ensures id 1 is no longer in use when the third client connects;
  // otherwise getting 3 would prove nothing about reuse.
  ASSERT_TRUE(tickUntil(second, [&] { return server.removals() == 1; }));
  DtStewardClient third(AssistantLrcComponent, server.port());
  ASSERT_TRUE(third.initialize());
  EXPECT_EQ(third.componentId(), 3);
}

TEST_F(ServerAndClients, ExitFromTheServerShutsTheClientDown) {
  ServerThread server;
  ASSERT_TRUE(server.ok());
  DtStewardClient a(AssistantLrcComponent, server.port());
  DtStewardClient b(AssistantLrcComponent, server.port());
  ASSERT_TRUE(a.initialize());
  ASSERT_TRUE(b.initialize());
  // Ids follow connection order, so a holds 1 and b holds 2.
  server.post([](DtStewardServer& s) { s.sendExitMsg(2); });
  ASSERT_TRUE(tickUntil(b, [&] { return b.isShutDown(); }));
  a.tick(0.2);
  EXPECT_FALSE(a.isShutDown()) << "the exit went to the other component only";
  server.post([](DtStewardServer& s) { s.sendExitMsg(-1); });
  EXPECT_TRUE(tickUntil(a, [&] { return a.isShutDown(); }));
}

// The notify level the assistant sets reaches the component it addresses, and no other.
TEST_F(ServerAndClients, NotifyLevelChangesOnlyTheAddressedComponent) {
  ServerThread server;
  ASSERT_TRUE(server.ok());
  DtStewardClient a(AssistantLrcComponent, server.port());
  DtStewardClient b(AssistantLrcComponent, server.port());
  ASSERT_TRUE(a.initialize());
  ASSERT_TRUE(b.initialize());
  std::atomic<int> seenA{0}, seenB{0};
  struct Seen {
    static void count(DtAssistantMsg const&, void* n) { ++*static_cast<std::atomic<int>*>(n); }
  };
  a.addMsgCallback(DtAssistantNtfyLvlUpdateMsgKind, &Seen::count, &seenA);
  b.addMsgCallback(DtAssistantNtfyLvlUpdateMsgKind, &Seen::count, &seenB);
  server.post([](DtStewardServer& s) {
    auto msg = std::unique_ptr<DtAssistantMsg>(DtAssistantDfltMsgFactory().create(DtAssistantNtfyLvlUpdateMsgKind, nullptr));
    static_cast<DtAssistantNtfyLvlUpdateMsg&>(*msg).setNotifyLevel(1);
    // forwardMsg ignores a message without a source host, whatever its component id.
    msg->setSourceHost("far");
    msg->setCompId(2);
    s.forwardMsg(*msg);
  });
  ASSERT_TRUE(tickUntil(b, [&] { return seenB == 1; }));
  // Gives a wrongly delivered copy time to arrive before the count is checked.
  a.tick(0.2);
  EXPECT_EQ(seenA, 0);
}
