// The statistics' stopwatch against the wall clock, and the records that the statistics reach through remembered
// slots.
#include <gtest/gtest.h>

#include <sys/time.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "netStatsRecords.h"
#include "netStatsTimer.h"

namespace {

double wallSeconds() {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) * 1e-6;
}

// Readings are wall-clock seconds, microsecond resolution: they lie between the test's own wall-clock reads
// inside and around the stopwatch. An unstarted stopwatch reads 0 until it is started.
TEST(NetStatsTimer, ReadingsAreWallClockSecondsAndAnUnstartedStopwatchReadsNothing) {
  for (int sleepMs : {0, 2, 30}) {
    SCOPED_TRACE(std::to_string(sleepMs) + " ms");
    double const before = wallSeconds();
    DtNetStatsTimer timer;
    double const started = wallSeconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
    double const ended = wallSeconds();
    double const timed = timer.elapsedRealTime();
    double const after = wallSeconds();
    EXPECT_GE(timed, ended - started - 1e-6);
    EXPECT_LE(timed, after - before + 1e-6);
  }
  DtNetStatsTimer idle(DtNetStatsTimer::unstarted);
  EXPECT_FALSE(idle.started());
  EXPECT_EQ(0.0, idle.elapsedRealTime());
  idle.init();
  EXPECT_TRUE(idle.started());
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_GE(idle.elapsedRealTime(), 0.002 - 1e-6);
  EXPECT_LT(idle.elapsedRealTime(), 1.0) << "a stopwatch times from its init";
  // A service's stopwatch is started only while something will be recorded.
  EXPECT_FALSE(DtNetStatsTimer::startedIf(false).started());
  EXPECT_TRUE(DtNetStatsTimer::startedIf(true).started());
}

// The slots of a record stay right when keys share a slot, when records are cleared, and when the traffic moves.
struct Step {
  DtRtiAmbAPIType code;
  double seconds;
};

TEST(NetStatsTimer, RecordsReachedThroughSlotsCountEachKeyApart) {
  // 102 and 166 fall in one slot of 64, 103 in the next: alternating keys replace each other's slot.
  auto const code = [](unsigned n) { return static_cast<DtRtiAmbAPIType>(n); };
  std::vector<Step> const steps = {{code(102), 0.5},  {code(166), 0.25}, {code(102), 0.125}, {code(103), 1.0},
                                   {code(166), 0.75}, {code(102), 0.0},  {code(230), 2.0},   {code(166), 0.5}};
  DtTrafficStats t;
  std::map<unsigned, std::pair<std::uint64_t, double>> expected;
  for (Step const& s : steps) {
    t.rtiAmbCalled(s.code, s.seconds);
    t.fedAmbCalled(static_cast<DtFedAmbAPIType>(s.code), s.seconds);
    // Kinds 2, 66 and 130 share a slot too.
    t.msgSent(1, static_cast<DtRtiMsgKind>(s.code - 100), 10, s.seconds);
    expected[s.code].first += 1;
    expected[s.code].second += s.seconds;
  }
  ASSERT_EQ(expected.size(), t.serviceRecords.size());
  ASSERT_EQ(expected.size(), t.callbackRecords.size());
  for (auto const& [c, want] : expected) {
    SCOPED_TRACE("code " + std::to_string(c));
    DtRtiApiStats const& svc = t.serviceRecords.at(code(c));
    DtRtiApiStats const& cb = t.callbackRecords.at(static_cast<DtFedAmbAPIType>(c));
    EXPECT_EQ(want.first, svc.calls);
    EXPECT_DOUBLE_EQ(want.second, svc.totalTime);
    EXPECT_DOUBLE_EQ(want.second / static_cast<double>(want.first), svc.averageTime());
    EXPECT_EQ(want.first, cb.calls);
    EXPECT_DOUBLE_EQ(want.second, cb.totalTime);
  }
  std::uint64_t sent = 0;
  for (auto const& e : t.msgRecords) {
    sent += e.second.sentMsgs;
    EXPECT_EQ(expected.at(static_cast<unsigned>(e.first) + 100).first, e.second.sentMsgs) << e.first;
  }
  EXPECT_EQ(steps.size(), sent);

  // The traffic moved elsewhere counts into the records it took; the one moved from (its maps left empty) makes
  // records of its own rather than counting into the ones it gave away.
  DtTrafficStats moved = std::move(t);
  moved.rtiAmbCalled(code(102), 1.0);
  EXPECT_EQ(4u, moved.serviceRecords.at(code(102)).calls);
  ASSERT_TRUE(t.serviceRecords.empty());
  t.rtiAmbCalled(code(102), 1.0);
  t.msgSent(1, static_cast<DtRtiMsgKind>(2), 10, 0.0);
  EXPECT_EQ(4u, moved.serviceRecords.at(code(102)).calls);
  EXPECT_EQ(1u, t.serviceRecords.at(code(102)).calls);
  EXPECT_EQ(3u, moved.getMsgStats(static_cast<DtRtiMsgKind>(2))->sentMsgs);
  EXPECT_EQ(sent, moved.sentMsgs);

  // After a reset the records are made anew (a slot left pointing at a cleared record would be used after free).
  t.reset();
  t.rtiAmbCalled(code(102), 0.5);
  t.fedAmbCalled(static_cast<DtFedAmbAPIType>(102), 0.5);
  t.msgSent(1, DtUpdateRoMsgKind, 10, 0.5);
  EXPECT_EQ(1u, t.serviceRecords.at(code(102)).calls);
  EXPECT_EQ(1u, t.callbackRecords.at(static_cast<DtFedAmbAPIType>(102)).calls);
  EXPECT_EQ(1u, t.getMsgStats(DtUpdateRoMsgKind)->sentMsgs);
  EXPECT_EQ(1u, t.serviceRecords.size());
}

// Updates of many instances, more than there are slots and in an order that makes them share: each instance's
// record counts its own, the first one of an instance makes its record with the names given, and later ones keep
// them.
TEST(NetStatsTimer, UpdatesOfManyInstancesCountIntoTheirOwnRecords) {
  DtTrafficStats t;
  std::uint32_t const instances = 150;
  std::map<std::uint32_t, std::uint64_t> updates, bytes;
  for (int round = 0; round < 3; ++round) {
    for (std::uint32_t i = 0; i < instances; ++i) {
      // Forwards, then backwards, then by steps of 67: the keys meet in their slots in every order.
      std::uint32_t const instance = 1 + (round == 0 ? i : round == 1 ? instances - 1 - i : (i * 67) % instances);
      std::uint32_t const size = 20 + instance % 7;
      std::string const name = "car" + std::to_string(instance);
      t.recordUpdate(round != 1, size, 0.0, instance, name.c_str(), 3, "HLAobjectRoot.Vehicle");
      updates[instance] += 1;
      bytes[instance] += size;
    }
  }
  ASSERT_EQ(instances, t.myObjects.size());
  EXPECT_EQ(instances, t.newInstances.size()) << "each instance is new once";
  for (auto const& [instance, n] : updates) {
    SCOPED_TRACE("instance " + std::to_string(instance));
    DtObjIntStats* r = t.objectRecord(instance);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(&t.myObjects.at(instance), r);
    EXPECT_EQ(n, r->updatesSent + r->updatesReceived);
    EXPECT_EQ(bytes[instance], r->bytesSent + r->bytesReceived);
    EXPECT_EQ("car" + std::to_string(instance), std::string(r->name.c_str()));
    EXPECT_EQ(3u, r->classHandle);
  }
  EXPECT_EQ(nullptr, t.objectRecord(instances + 1)) << "an instance never seen has no record";
}

}  // namespace
