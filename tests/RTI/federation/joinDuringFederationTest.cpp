// A federate that joins while the federation registers synchronization points or saves, through the dorazad
// program and its hubrelay, with every federate written to the standard API in a process of its own inside a
// private network namespace. Whatever the order of the join and the request, a joiner that is announced a point
// can achieve it and the federation waits for it; a joiner that is asked to save can save and the federation's
// save waits for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "meetingFederation.h"
#include "privateNetns.h"

namespace {

using namespace daztest::meet;

bool startsWith(std::string const& line, std::string const& lead) { return line.rfind(lead, 0) == 0; }

// What went wrong for a joiner in its own lines, or "" when nothing did: every point told synchronized to it was
// announced to it and achieved by it first, every save that ended for it was asked of it and done by it first
// and ended saved, and none of its services was refused.
std::string joinerFault(std::vector<std::string> const& lines) {
  std::vector<std::string> announced, achieved;
  std::string initiated;
  bool saveDone = false;
  for (std::string const& line : lines) {
    std::string const label = line.substr(line.find(' ') + 1, line.find(' ', line.find(' ') + 1) - line.find(' ') - 1);
    auto const has = [&](std::vector<std::string> const& list) {
      return std::find(list.begin(), list.end(), label) != list.end();
    };
    if (startsWith(line, "error")) return "refused: " + line;
    if (startsWith(line, "announce ")) announced.push_back(label);
    if (startsWith(line, "done achieve ")) {
      std::string const point = line.substr(13, line.rfind(' ') - 13);
      achieved.push_back(point);
    }
    if (startsWith(line, "synchronized ")) {
      if (!has(announced)) return "synchronized at a point never announced to it: " + line;
      if (!has(achieved)) return "synchronized before it achieved the point: " + line;
    }
    if (startsWith(line, "initiate ")) {
      initiated = label;
      saveDone = false;
    }
    if (startsWith(line, "done save ")) saveDone = true;
    if (startsWith(line, "saved") || startsWith(line, "notsaved")) {
      if (initiated.empty()) return "a save ended that it was never asked for: " + line;
      if (!saveDone) return "the save " + initiated + " ended before it saved: " + line;
      if (line != "saved") return "the save " + initiated + " failed: " + line;
      initiated.clear();
    }
  }
  if (!initiated.empty() && !saveDone) return "asked to save " + initiated + " but never saved";
  return "";
}

// Whether every point announced to the federate has been synchronized and every save asked of it has ended.
bool settled(SyncFederate& federate) {
  return federate.count("announce ") == federate.count("synchronized ") &&
         federate.count("initiate ") == federate.count("saved") + federate.count("notsaved");
}

// Waits, bounded, until the condition holds.
template <class Done>
bool waitUntil(SyncFederate& federate, Done const& done, double seconds = 20.0) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    federate.seen(0.02);
  }
  return true;
}

// The joiner holds each part it takes for a while, so that a federation that did not wait for it would be seen
// to go on without it.
Behaviour const theJoiner{0.3};
Behaviour const theEager{0.0};
Behaviour const theSlow{1.0};

enum class Order { Before, During, After };
enum class Kind { Point, Save };

char const* nameOf(Order order) {
  return order == Order::Before ? "Before" : order == Order::During ? "During" : "After";
}

using Case = std::tuple<Kind, Order, int>;

class JoinDuringFederation : public ::testing::TestWithParam<Case> {};

TEST_P(JoinDuringFederation, AJoinerToldOfAPointOrASaveTakesPartAndIsAwaited) {
  Kind const kind = std::get<0>(GetParam());
  Order const order = std::get<1>(GetParam());
  std::string const model = "(setqb RTI_processingModel " + std::to_string(std::get<2>(GetParam())) + ")\n";
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir saves("join-during-saves");
    Meeting meeting("join-during", model, "(setq RTI_saveRestoreDirectory \"" + saves.path() + "\")\n");
    ASSERT_TRUE(meeting.ready()) << "the dorazad or its hubrelay did not start";
    SyncFederate& a = meeting.join("A", theEager);
    // Joined after a request while B still holds its part, a joiner meets a point or a save under way.
    SyncFederate& b = meeting.join("B", order == Order::After ? theSlow : theEager);
    ASSERT_NE(0u, a.number);
    ASSERT_NE(0u, b.number) << meeting.dorazad.stop();
    std::string const request = kind == Kind::Point ? "register P -" : "save S";
    std::string const churn = kind == Kind::Point ? "churn 1000" : "churnSave 1000";
    std::string const ended = kind == Kind::Point ? "synchronized " : "saved";
    // A joiner's requests and the registrar's churn may overlap in every way: several joiners each take their
    // chance at one.
    int const rounds = order == Order::During ? 4 : 1;
    for (int round = 1; round <= rounds; ++round) {
      std::string const name = "J" + std::to_string(round);
      SyncFederate* joiner = nullptr;
      if (order == Order::Before) {
        joiner = &meeting.join(name, theJoiner);
        ASSERT_NE(0u, joiner->number);
        a.command(request);
      } else if (order == Order::After) {
        a.command(request);
        EXPECT_TRUE(a.await("done " + request)) << a.transcript();
        joiner = &meeting.join(name, theJoiner);
        ASSERT_NE(0u, joiner->number);
      } else {
        long const before = a.count(ended);
        a.command(churn);
        EXPECT_TRUE(waitUntil(a, [&] { return a.count(ended) > before; })) << a.transcript();
        joiner = &meeting.join(name, theJoiner);
        ASSERT_NE(0u, joiner->number) << a.transcript();
        // The churn goes on for a while with the joiner a member.
        EXPECT_TRUE(waitUntil(*joiner, [&] { return joiner->count("done ") >= 2; })) << joiner->transcript();
        a.command("stop");
        EXPECT_TRUE(a.await("done stop"));
      }
      EXPECT_TRUE(waitUntil(a, [&] { return settled(a) && a.count(ended) > 0; })) << a.transcript();
      EXPECT_TRUE(waitUntil(*joiner, [&] { return settled(*joiner); })) << joiner->transcript();
      if (order == Order::Before) {
        EXPECT_EQ(1, joiner->count(ended)) << "the joiner took part\n" << joiner->transcript();
      }
      EXPECT_EQ("", joinerFault(joiner->seen(0.2))) << joiner->transcript() << "A:\n" << a.transcript();
      EXPECT_EQ(0, joiner->quit());
    }
    // Nothing failed anywhere: every point synchronized with no unsuccessful federate, every save saved.
    for (SyncFederate* f : {&a, &b}) {
      EXPECT_EQ(0, f->count("error")) << f->transcript();
      EXPECT_EQ(0, f->count("notsaved")) << f->transcript();
      for (std::string const& line : f->seen())
        if (startsWith(line, "synchronized ")) {
          EXPECT_EQ("{}", line.substr(line.size() - 2)) << line;
        }
    }
    EXPECT_TRUE(meeting.allQuit());
  });
}

INSTANTIATE_TEST_SUITE_P(Orders, JoinDuringFederation,
                         ::testing::Combine(::testing::Values(Kind::Point, Kind::Save),
                                            ::testing::Values(Order::Before, Order::During, Order::After),
                                            ::testing::Values(0, 2)),
                         [](::testing::TestParamInfo<Case> const& info) {
                           return std::string(std::get<0>(info.param) == Kind::Point ? "Point" : "Save") +
                                  nameOf(std::get<1>(info.param)) + "Model" + std::to_string(std::get<2>(info.param));
                         });

}  // namespace
