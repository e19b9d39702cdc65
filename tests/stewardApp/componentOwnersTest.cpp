// Who runs a connected component: the owner of the other end of its loopback connection, from the host's socket
// table; shut-down requests are taken only from the same user.

#include <QOR/assistant/stewardServer.h>
#include <QOR/assistant/stewardToAssistantClient.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "componentOwners.h"
#include "privateNetns.h"
#include "stewardHost.h"

namespace {

// Checks the lookup of a connection's owner in two ways: on a fixed socket table and on a live
// loopback connection. The table holds a listener and both ends of one connection, with a
// different uid at each end, so a lookup that takes the wrong end is caught. In the live test a
// thread plays the client while the main thread ticks the server, and two atomics, connected and
// done, tell the sides when to go on.
std::string const theTable =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:18A3 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 1 1 0 100 0\n"
    "   1: 0100007F:D431 0100007F:18A3 01 00000000:00000000 00:00000000 00000000  1001        0 2 1 0 20 4\n"
    "   2: 0100007F:18A3 0100007F:D431 01 00000000:00000000 00:00000000 00000000     0        0 3 1 0 20 4\n";

TEST(ComponentOwners, TheClientsOwnSocketNamesItsUser) {
  // The local end is given first, then the remote one. Ports are in hexadecimal: D431 is 54321,
  // the client's, and 18A3 is 6307, the listener's, so this call matches row 1 and its uid 1001.
  EXPECT_EQ(DtComponentOwners::ownerInTable(theTable, "0100007F:D431", "0100007F:18A3"), 1001u);
  EXPECT_EQ(DtComponentOwners::ownerInTable(theTable, "0100007F:18A3", "0100007F:D431"), 0u);
  EXPECT_EQ(DtComponentOwners::ownerInTable(theTable, "0100007F:D432", "0100007F:18A3"),
            DtComponentOwners::theUnknownOwner)
      << "no such socket: unknown, never anyone";
  EXPECT_EQ(DtComponentOwners::ownerInTable("", "a", "b"), DtComponentOwners::theUnknownOwner);
  // In the added row x stands where the uid belongs, after the state and three other fields.
  EXPECT_EQ(DtComponentOwners::ownerInTable(theTable + "   3: 0100007F:0001 0100007F:0002 01 0 0 0 x\n",
                                            "0100007F:0001", "0100007F:0002"),
            DtComponentOwners::theUnknownOwner)
      << "a malformed uid";
}

TEST(ComponentOwners, ARealConnectionIsOfThisUser) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const port = 6323;
    std::shared_ptr<DtStewardServer> server;
    QORRti::DtInetAddr address;
    std::string why;
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ASSERT_EQ(DtStewardHost::createServer(2, port, server, address, why), DtStewardHost::Listening) << why;
    DtStewardHost host(*server);
    DtComponentOwners owners(*server);
    std::atomic<bool> connected{false}, done{false};
    std::atomic<int> attempts{0};
    std::thread tool([&] {
      // A loaded machine may let a first client give up before the server answers: the tool tries again.
      std::unique_ptr<DtStewardToAssistantClient> client;
      while (!done && attempts < 5 && !(client && client->isConnected())) {
        ++attempts;
        client = std::make_unique<DtStewardToAssistantClient>(port);
      }
      connected = client && client->isConnected();
      // Holds the client's connection open while the owners are looked up, for 3000 waits of 10
      // ms, about 30 s, unless done ends it sooner.
      for (int i = 0; i < 3000 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    for (int i = 0; i < 12000 && !(connected && server->numConnections() == 1); ++i) server->tick(0.005);
    if (!connected) {
      // done is set before the join, which would otherwise wait out the thread's remaining loops.
      done = true;
      tool.join();
      FAIL() << "the tool did not connect in " << attempts << " attempts";
    }
    // The live connection is the last one the server numbered.
    int live = 0;
    for (int id = 1; id <= 5 * attempts; ++id)
      if (owners.owner(id) == ::getuid()) live = id;
    ASSERT_NE(live, 0);
    EXPECT_TRUE(owners.isSameUser(live));
    EXPECT_FALSE(owners.isSameUser(live + 100)) << "an unknown component is nobody's";
    done = true;
    tool.join();
  });
}

}  // namespace
