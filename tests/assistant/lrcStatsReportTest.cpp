// An LRC's statistics reports on the real client against a real assistant server on loopback: every report
// carries the component id the assistant gave the LRC, the four counts reports go out in their order even when
// empty, and the server's records count them per component.
#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>
#include <QOR/assistant/stewardComponentRecords.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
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
    if (msg.msgKind() >= 38 && msg.msgKind() <= 48) me->myStats.emplace_back(msg.msgKind(), msg.compId());
    if (auto const* names = dynamic_cast<DtAssistantNetStatsAttrParamStringUpdateMsg const*>(&msg))
      me->myHandleTypes.push_back(std::to_string(names->getObjInterHandleType()) + "," +
                                  std::to_string(names->getAttrParamHandleType()) + "," +
                                  std::to_string(names->getParentHandleType()));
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

}  // namespace
