// An LRC's statistics reports on the real client against a real assistant server on loopback: every report
// carries the component id the assistant gave the LRC, the four counts reports go out in their order even when
// empty, the server's records count them per component, and each report arrives in the layout its kind fixes
// (the trailer behind the gap of the kind's empty message, one time for the four counts reports).
#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>
#include <QOR/assistant/stewardComponentRecords.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "loopbackServer.h"

namespace {

class LrcStatistics : public ::testing::Test {
 protected:
  void SetUp() override {
    myWasDisabled = std::getenv("RTI_ASSISTANT_DISABLE") != nullptr;
    ::unsetenv("RTI_ASSISTANT_DISABLE");
    ASSERT_TRUE(myServer.isOk());
    myServer.addMsgCallback(DtAssistantConnMsgKind, &onConn, this);
    myServer.addWildcardMsgCallback(&onAny, this);
    myThread = std::thread([this] {
      for (int i = 0; i < 20000 && !myStop; ++i) {
        {
          std::lock_guard<std::mutex> lock(myMutex);
          myServer.tick(0.002);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  void TearDown() override {
    myStop = true;
    if (myThread.joinable()) myThread.join();
    if (myWasDisabled) ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  }
  static void onConn(DtAssistantMsg const& msg, void* self) {
    auto* me = static_cast<LrcStatistics*>(self);
    if (!static_cast<DtAssistantConnMsg const&>(msg).isDisconnect())
      me->myServer.sendConnMsg(me->myServer.currentCompId(), false, QORRti::DtString(""));
  }
  static void onAny(DtAssistantMsg const& msg, void* self) {
    auto* me = static_cast<LrcStatistics*>(self);
    if (msg.msgKind() >= 38 && msg.msgKind() <= 48) {
      me->myStats.emplace_back(msg.msgKind(), msg.compId());
      char const* trailer = msg.srcDestInfoPtr();
      me->myLayouts.push_back({msg.msgKind(), static_cast<int>(msg.length()),
                               trailer ? static_cast<int>(trailer - reinterpret_cast<char const*>(msg.netRep())) : -1});
    }
    if (auto const* r = dynamic_cast<DtAssistantNetStatsMsgUpdateMsg const*>(&msg))
      me->myTimes.push_back(r->getCurrTime());
    if (auto const* r = dynamic_cast<DtAssistantNetStatsRtiAmbUpdateMsg const*>(&msg))
      me->myTimes.push_back(r->getCurrTime());
    if (auto const* r = dynamic_cast<DtAssistantNetStatsFedAmbUpdateMsg const*>(&msg))
      me->myTimes.push_back(r->getCurrTime());
    if (auto const* r = dynamic_cast<DtAssistantNetStatsInteractionsUpdateMsg const*>(&msg))
      me->myTimes.push_back(r->getCurrTime());
    if (auto const* names = dynamic_cast<DtAssistantNetStatsAttrParamStringUpdateMsg const*>(&msg)) {
      me->myHandleTypes.push_back(std::to_string(names->getObjInterHandleType()) + "," +
                                  std::to_string(names->getAttrParamHandleType()) + "," +
                                  std::to_string(names->getParentHandleType()));
      std::vector<unsigned int> parents, classes;
      names->getParentHandles(parents);
      names->getTotalObjInterHandles(classes);
      me->myClassLists.emplace_back(parents, classes);
    }
  }
  // The statistics messages received so far (kind, component id), after waiting for at least n of them.
  std::vector<std::pair<unsigned, int>> statsAfter(std::size_t n) {
    for (int i = 0; i < 500; ++i) {
      {
        std::lock_guard<std::mutex> lock(myMutex);
        if (myStats.size() >= n) return myStats;
      }
      QORRti::DtSleep(0.01);
    }
    std::lock_guard<std::mutex> lock(myMutex);
    return myStats;
  }

  unsigned short myPort = QorTest::freeLoopbackPort();
  DtStewardServer myServer{1, myPort, QORRti::DtInetAddr("127.0.0.1", nullptr)};
  DtStewardComponentRecords myRecords{myServer};
  std::mutex myMutex;
  std::atomic<bool> myStop{false};
  std::thread myThread;
  std::vector<std::pair<unsigned, int>> myStats;
  std::vector<std::string> myHandleTypes;
  struct Layout {
    unsigned kind;
    int length, trailerAt;
  };
  std::vector<Layout> myLayouts;
  std::vector<std::pair<std::vector<unsigned int>, std::vector<unsigned int>>> myClassLists;  // parents, classes
  std::vector<double> myTimes;
  bool myWasDisabled = false;
};

TEST_F(LrcStatistics, EveryReportCarriesTheLrcsComponentIdInItsOrder) {
  DtStewardLrcClient client(myPort);
  ASSERT_TRUE(client.isConnected());
  int const id = client.componentId();
  ASSERT_GE(id, 1);
  // Empty vectors: four reports all the same, with no entries.
  client.sendNetStatsUpdate(1.5, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                            {});
  client.sendNetStatsUpdate(2.5, {84}, {3}, {0.3}, {0.1}, {0.05}, {0.2}, {90}, {1}, {0.1}, {0.1}, {0.1}, {0.1}, {10},
                            {100}, {101}, {10000}, {10100}, {7}, {1}, {20}, {2}, {40});
  client.sendObjectInstanceNetStatsUpdate(3.0, {1}, {2}, {3}, {4}, {5}, {6});
  client.sendNetStatsStringUpdate({2}, {QORRti::DtString("Vehicle")}, {7}, {QORRti::DtString("Horn")});
  client.sendFomTreeData({1, 2}, {0, 1}, {QORRti::DtString("HLAobjectRoot"), QORRti::DtString("Vehicle")}, {}, {}, {});
  client.sendNetStatsAttrStringUpdate({2}, {3}, {QORRti::DtString("position")}, {1}, {2});
  // The default factory makes no FOM update (kind 46): nothing goes out.
  client.sendFomUpdate({2}, {3}, {true}, {false}, {QORRti::DtReliable}, {QORRti::DtReceive}, 0, 3.5, true);
  client.sendNetStatsParamStringUpdate({7}, {1}, {QORRti::DtString("loudness")}, {6}, {7});
  client.sendNetStatsAttrParamStringUpdate({7}, {1}, {QORRti::DtString("loudness")}, {6}, {7}, 1, 4, 1);
  std::vector<std::pair<unsigned, int>> const got = statsAfter(15);
  std::vector<unsigned> const kinds{38, 39, 40, 42, 38, 39, 40, 42, 41, 43, 43, 45, 47, 47, 47};
  ASSERT_EQ(kinds.size(), got.size());
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    EXPECT_EQ(kinds[i], got[i].first) << "report " << i;
    EXPECT_EQ(id, got[i].second) << "report " << i << " of kind " << got[i].first;
  }
  std::lock_guard<std::mutex> lock(myMutex);
  EXPECT_EQ(2u, myRecords.numMessages(id, 38));
  EXPECT_EQ(2u, myRecords.numMessages(id, 43));
  EXPECT_EQ(0u, myRecords.numMessages(id, 46));
  // Handle types of the classes, their attributes or parameters, and the parents.
  EXPECT_EQ((std::vector<std::string>{"0,3,0", "1,4,1", "1,4,1"}), myHandleTypes);
}

// The LRC sets the component id on the empty message, so the trailer's gap is that of the kind's fixed part
// (4 bytes behind 28, none behind 32 or 40) and the trailer may lie on any offset; the receiver finds it there.
TEST_F(LrcStatistics, EachReportArrivesInTheLayoutOfItsKind) {
  DtStewardLrcClient client(myPort);
  ASSERT_TRUE(client.isConnected());
  client.sendNetStatsUpdate(2.5, {226, 227}, {3, 1}, {3.0, 0.5}, {1.0, 0.5}, {0.5, 0.5}, {1.5, 0.5}, {84}, {2}, {0.25},
                            {0.25}, {0.125}, {0.375}, {1, 5, 48}, {1, 2, 3}, {10, 20, 30}, {4, 5, 6}, {100, 200, 300},
                            {9}, {2}, {80}, {0}, {0});
  client.sendObjectInstanceNetStatsUpdate(2.5, {100}, {7}, {1}, {40}, {0}, {0});
  client.sendNetStatsStringUpdate({1, 2}, {QORRti::DtString("A"), QORRti::DtString("B")}, {7},
                                  {QORRti::DtString("Horn")});
  client.sendFomTreeData({1, 2}, {1, 1}, {QORRti::DtString("HLAobjectRoot"), QORRti::DtString("Vehicle")}, {1}, {1},
                         {QORRti::DtString("HLAinteractionRoot")});
  client.sendNetStatsAttrStringUpdate({2}, {3}, {QORRti::DtString("position")}, {1}, {2});
  client.sendNetStatsFomAttrParamUpdate(AssistantAttributeHandle, true, {2}, {3}, {true}, {false}, {QORRti::DtReliable},
                                        {QORRti::DtReceive}, {true}, {false}, {2});
  struct Row {
    char const* what;
    unsigned kind;
    int length, trailerAt;  // the body ends at the trailer less the gap
  } const rows[] = {
      {"three message kinds: body 82, gap 4", 38, 148, 86},
      {"two services: body 108, no gap", 39, 170, 108},
      {"one callback: body 70, no gap", 40, 132, 70},
      {"one interaction class: body 48, gap 4", 42, 114, 52},
      {"one instance: body 52, gap 4", 41, 118, 56},
      {"object class names A, B: body 40, gap 4", 43, 106, 44},
      {"interaction class name Horn: body 37, gap 4", 43, 103, 41},
      {"class trees: body 93, gap 4", 45, 159, 97},
      {"one attribute name: body 57, no gap", 47, 119, 57},
      {"one attribute's state: body 58, no gap", 48, 120, 58},
  };
  statsAfter(std::size(rows));
  std::lock_guard<std::mutex> lock(myMutex);
  ASSERT_EQ(std::size(rows), myLayouts.size());
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    EXPECT_EQ(rows[i].kind, myLayouts[i].kind);
    EXPECT_EQ(rows[i].length, myLayouts[i].length);
    EXPECT_EQ(rows[i].trailerAt, myLayouts[i].trailerAt);
    EXPECT_EQ(client.componentId(), myStats[i].second);
  }
  EXPECT_EQ((std::vector<double>{2.5, 2.5, 2.5, 2.5}), myTimes);
}

// The class lists of an attribute name report: one entry per class of the tree, each class beside its parent
// (the root is its own parent), whatever the number of attributes.
TEST_F(LrcStatistics, AttributeNamesListEachClassOnceBesideItsParent) {
  DtStewardLrcClient client(myPort);
  ASSERT_TRUE(client.isConnected());
  unsigned int const R = 1, S = 2, a1 = 10, a2 = 11;
  client.sendNetStatsAttrStringUpdate({R, S}, {a1, a2}, {QORRti::DtString("a1"), QORRti::DtString("a2")}, {R, R},
                                      {R, S});
  client.sendNetStatsParamStringUpdate({}, {}, {}, {R}, {R});
  statsAfter(2);
  std::lock_guard<std::mutex> lock(myMutex);
  ASSERT_EQ(2u, myClassLists.size());
  EXPECT_EQ((std::vector<unsigned int>{R, R}), myClassLists[0].first);
  EXPECT_EQ((std::vector<unsigned int>{R, S}), myClassLists[0].second);
  EXPECT_EQ((std::vector<unsigned int>{R}), myClassLists[1].first);
  EXPECT_EQ((std::vector<unsigned int>{R}), myClassLists[1].second);
  EXPECT_EQ((std::vector<std::string>{"0,3,0", "1,4,1"}), myHandleTypes);
}

// The attribute and the parameter names both go through the client's one sender of name lists with their three
// handle types, so a client that refines that sender refines both.
class TypeRecordingClient : public DtStewardLrcClient {
 public:
  using DtStewardLrcClient::DtStewardLrcClient;
  void sendNetStatsAttrParamStringUpdate(std::vector<unsigned int> const& classPerElement,
                                         std::vector<unsigned int> const& elements,
                                         std::vector<QORRti::DtString> const& names,
                                         std::vector<unsigned int> const& parents,
                                         std::vector<unsigned int> const& classes, unsigned int classType,
                                         unsigned int elementType, unsigned int parentType) override {
    types.push_back(std::to_string(classType) + "," + std::to_string(elementType) + "," + std::to_string(parentType));
    DtStewardLrcClient::sendNetStatsAttrParamStringUpdate(classPerElement, elements, names, parents, classes,
                                                          classType, elementType, parentType);
  }
  std::vector<std::string> types;
};

TEST_F(LrcStatistics, AttributeAndParameterNamesGoThroughTheOneNameListSender) {
  TypeRecordingClient client(myPort);
  ASSERT_TRUE(client.isConnected());
  client.sendNetStatsAttrStringUpdate({2}, {3}, {QORRti::DtString("position")}, {1}, {2});
  client.sendNetStatsParamStringUpdate({7}, {1}, {QORRti::DtString("loudness")}, {6}, {7});
  EXPECT_EQ((std::vector<std::string>{"0,3,0", "1,4,1"}), client.types);
  statsAfter(2);
  std::lock_guard<std::mutex> lock(myMutex);
  EXPECT_EQ((std::vector<std::string>{"0,3,0", "1,4,1"}), myHandleTypes);
}

// The reports are made through the client's message factory: a kind it makes nothing for is not sent, and the
// others of the same report still go.
TEST_F(LrcStatistics, AKindTheClientsFactoryDoesNotMakeIsNotSent) {
  DtAssistantDfltMsgFactory some;
  auto nothing = [](QORRti::DtBufferPlaceHolder*) -> DtAssistantMsg* { return nullptr; };
  for (DtAssistantMsgKind kind : {38, 40, 41, 42, 45, 47, 48}) some.addSendCreator(kind, nothing);
  DtStewardLrcClient client(myPort);
  ASSERT_TRUE(client.isConnected());
  client.setMsgFactory(&some);
  client.sendNetStatsUpdate(2.5, {226}, {1}, {0.5}, {0.5}, {0.5}, {0.5}, {84}, {2}, {0.25}, {0.25}, {0.125}, {0.375},
                            {1}, {1}, {10}, {4}, {100}, {9}, {2}, {80}, {0}, {0});
  client.sendObjectInstanceNetStatsUpdate(2.5, {100}, {7}, {1}, {40}, {0}, {0});
  client.sendFomTreeData({1}, {1}, {QORRti::DtString("HLAobjectRoot")}, {1}, {1},
                         {QORRti::DtString("HLAinteractionRoot")});
  client.sendNetStatsAttrStringUpdate({1}, {3}, {QORRti::DtString("position")}, {1}, {1});
  client.sendNetStatsFomAttrParamUpdate(AssistantAttributeHandle, true, {1}, {3}, {true}, {false}, {QORRti::DtReliable},
                                        {QORRti::DtReceive}, {true}, {false}, {1});
  client.sendNetStatsStringUpdate({1}, {QORRti::DtString("HLAobjectRoot")}, {1},
                                  {QORRti::DtString("HLAinteractionRoot")});
  std::vector<std::pair<unsigned, int>> const got = statsAfter(3);
  std::vector<unsigned> kinds;
  for (auto const& k : got) kinds.push_back(k.first);
  EXPECT_EQ((std::vector<unsigned>{39, 43, 43}), kinds);
}

}  // namespace
