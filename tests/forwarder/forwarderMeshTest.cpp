// Two forwarder networks formed without a routes file, {A - B} and {P - Q}, joined at run time when one forwarder is
// asked to link to one of the other network (the assistant's forwarder-connect request). The forwarders introduce
// each other, so that every forwarder links to every other one and no two keep one node id; a message from any LAN
// then reaches every other LAN exactly once and none passes round the mesh. Losing the root leaves a mesh that
// elects the forwarder with the lowest id left.

#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "inOutForwarderPort.h"
#include "rawRtiClient.h"
#include "routeMap.h"
#include "rtiMsgs.h"

namespace {

using QorTest::nodeParams;
using QorTest::tickAll;

constexpr int theLan[4] = {24871, 24872, 24873, 24874};
constexpr int theFwd[4] = {25871, 25872, 25873, 25874};
char const* const theNames[4] = {"A", "B", "P", "Q"};

QORRti::DtInetEndpoint peerAt(int port) {
  return QORRti::DtInetEndpoint(QORRti::DtInetAddr("127.0.0.1"), static_cast<unsigned short>(port),
                                QORRti::DtInetProtocolTCP);
}

std::vector<DtForwarderStack*> live(std::unique_ptr<DtForwarderStack> (&nodes)[4]) {
  std::vector<DtForwarderStack*> out;
  for (auto& n : nodes)
    if (n) out.push_back(n.get());
  return out;
}

// Every live forwarder ready and linked to every other live one.
bool isFullMesh(std::vector<DtForwarderStack*> const& nodes) {
  for (auto* n : nodes)
    if (!n->isReady() || n->inOutPort()->connections().size() != nodes.size() - 1) return false;
  return true;
}

bool idsDistinct(std::vector<DtForwarderStack*> const& nodes) {
  std::set<unsigned long long> ids;
  for (auto* n : nodes)
    if (n->localNodeId() == 0 || !ids.insert(n->localNodeId()).second) return false;
  return true;
}

std::string describe(std::vector<DtForwarderStack*> const& nodes) {
  std::string text;
  for (auto* n : nodes)
    text += std::to_string(n->localNodeId()) + (n->inOutPort()->isRoot() ? "(root)" : "") + " links " +
            std::to_string(n->inOutPort()->connections().size()) + (n->isReady() ? " ready; " : " not ready; ");
  return text;
}

// One client on the LAN of each forwarder of lans sends an Alive numbered after its LAN; each client counts what
// reaches it by number. Reading goes on for a while after the last one expected, so that a copy that comes round
// again is counted too.
std::map<int, std::map<int, int>> deliveries(std::vector<DtForwarderStack*> const& ticked,
                                             std::vector<int> const& lans) {
  std::map<int, std::map<int, int>> got;  // receiving LAN -> sending LAN -> copies
  std::atomic<bool> done{false};
  std::thread clients([&] {
    std::vector<std::unique_ptr<RawRtiClient>> c;
    for (int lan : lans) c.push_back(std::make_unique<RawRtiClient>(static_cast<unsigned short>(lan)));
    for (auto& one : c) one->readKind(DtConnectMsgKind, 5000);
    for (std::size_t i = 0; i < c.size(); ++i) {
      DtAliveMsg alive;
      alive.setSequenceNumber(static_cast<unsigned long>(lans[i]));
      c[i]->send(std::vector<unsigned char>(alive.bytes(), alive.bytes() + alive.length()));
    }
    std::size_t const expected = lans.size() * (lans.size() - 1);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    auto quietUntil = deadline;
    while (std::chrono::steady_clock::now() < std::min(deadline, quietUntil)) {
      std::size_t total = 0;
      for (std::size_t i = 0; i < c.size(); ++i) {
        auto m = c[i]->read(20);
        if (m.size() >= 24 && m[5] == DtAliveMsgKind) ++got[lans[i]][static_cast<int>(RawRtiClient::u32At(m, 16))];
      }
      for (auto const& [to, from] : got)
        for (auto const& [sender, copies] : from) total += static_cast<std::size_t>(copies);
      if (total >= expected && quietUntil == deadline)
        quietUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(800);
    }
    done = true;
  });
  for (int i = 0; i < 2000 && !done; ++i) tickAll(ticked, 10);
  clients.join();
  return got;
}

void expectEachOnce(std::map<int, std::map<int, int>> const& got, std::vector<int> const& lans, char const* when) {
  for (int to : lans)
    for (int from : lans) {
      auto at = got.find(to);
      int copies = 0;
      if (at != got.end() && at->second.count(from)) copies = at->second.at(from);
      EXPECT_EQ(copies, to == from ? 0 : 1) << when << ": LAN " << from << " to LAN " << to;
    }
}

struct JoinCase {
  char const* name;
  int asker, target;  // indexes into A, B, P, Q
};

void PrintTo(JoinCase const& c, std::ostream* os) { *os << c.name; }

class ForwarderMesh : public ::testing::TestWithParam<JoinCase> {};

TEST_P(ForwarderMesh, JoinedNetworksFormAMeshThatDeliversEachMessageOnce) {
  JoinCase const c = GetParam();
  QorTest::expectRan(QorTest::runInPrivateNetns([c] {
    std::vector<std::unique_ptr<DtRIDParameters>> params;
    for (int i = 0; i < 4; ++i) {
      params.push_back(nodeParams("", theLan[i], theFwd[i]));
      // A forwarder not back within half a second is lost for good.
      params.back()->setPeerForwarderReconnectNumberOfTries(1);
      params.back()->setPeerForwarderReconnectDelay(0.5f);
    }
    std::unique_ptr<DtForwarderStack> nodes[4];
    // Two networks, each founded by its first forwarder (id 1) and joined by its second (id 2).
    for (int root : {0, 2}) {
      nodes[root] = std::make_unique<DtForwarderStack>(params[root].get(), false);
      tickAll({nodes[root].get()}, 20);
      nodes[root + 1] = std::make_unique<DtForwarderStack>(params[root + 1].get(), false, peerAt(theFwd[root]));
      // The joiner is ready once it took its id; the root completes the link on its node information that follows.
      for (int i = 0; i < 300 && !(nodes[root + 1]->isReady() && nodes[root]->inOutPort()->connections().size() == 1);
           ++i)
        tickAll({nodes[root].get(), nodes[root + 1].get()}, 10);
      ASSERT_TRUE(nodes[root + 1]->isReady()) << theNames[root + 1];
    }
    for (int i = 0; i < 4; ++i) ASSERT_EQ(nodes[i]->localNodeId(), i % 2 == 0 ? 1u : 2u) << theNames[i];

    ASSERT_TRUE(nodes[c.asker]->node()->connectForwarder(QORRti::DtString(theNames[c.target]),
                                                         QORRti::DtInetAddr("127.0.0.1"), theFwd[c.target]));
    std::vector<DtForwarderStack*> all = live(nodes);
    for (int i = 0; i < 600 && !(isFullMesh(all) && idsDistinct(all)); ++i) tickAll(all, 10);
    tickAll(all, 300);  // anything still under way would show now
    ASSERT_TRUE(isFullMesh(all)) << describe(all);
    EXPECT_TRUE(idsDistinct(all)) << describe(all);
    int roots = 0;
    for (auto* n : all) roots += n->inOutPort()->isRoot() ? 1 : 0;
    EXPECT_LE(roots, 1) << describe(all);
    // Each forwarder knows every other one by the id that one goes by.
    for (auto* n : all) {
      for (auto* other : all) {
        if (n == other) continue;
        EXPECT_EQ(n->node()->routeMap()->nodeIdByAddress(other->inOutPort()->listeningAddress()), other->localNodeId())
            << describe(all);
      }
    }
    std::vector<int> const lans4{theLan[0], theLan[1], theLan[2], theLan[3]};
    expectEachOnce(deliveries(all, lans4), lans4, "joined");

    // The root goes for good: the forwarder with the lowest id left becomes the root, and the rest stays a mesh.
    int lost = 0;
    for (int i = 0; i < 4; ++i)
      if (nodes[i]->localNodeId() < nodes[lost]->localNodeId()) lost = i;
    DtAddrPort const lostKey = nodes[lost]->inOutPort()->listeningAddress();
    nodes[lost].reset();
    std::vector<DtForwarderStack*> left = live(nodes);
    // Lost for good once its repair window has passed: the survivors forget it.
    auto forgotten = [&] {
      for (auto* n : left)
        if (n->node()->routeMap()->nodeIdByAddress(lostKey) != 0) return false;
      return true;
    };
    for (int i = 0; i < 600 && !(isFullMesh(left) && forgotten()); ++i) tickAll(left, 10);
    tickAll(left, 200);
    EXPECT_TRUE(forgotten());
    ASSERT_TRUE(isFullMesh(left)) << describe(left);
    DtForwarderStack* lowest = left.front();
    for (auto* n : left)
      if (n->localNodeId() < lowest->localNodeId()) lowest = n;
    for (auto* n : left) EXPECT_EQ(n->inOutPort()->isRoot(), n == lowest) << describe(left);
    std::vector<int> lans;
    for (int i = 0; i < 4; ++i)
      if (nodes[i]) lans.push_back(theLan[i]);
    expectEachOnce(deliveries(left, lans), lans, "after the root was lost");
  }));
}

JoinCase const theJoins[] = {
    {"RootAsksRoot", 0, 2},
    {"MemberAsksMember", 1, 3},
    {"MemberAsksRoot", 3, 0},
};

INSTANTIATE_TEST_SUITE_P(Joins, ForwarderMesh, ::testing::ValuesIn(theJoins),
                         [](testing::TestParamInfo<JoinCase> const& i) { return std::string(i.param.name); });

}  // namespace
