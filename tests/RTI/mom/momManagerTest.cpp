// The MOM manager's own state: the wall-clock time a federate spends granted and waiting for advances, on a
// clock the test sets, and the object counts written by one thread while another reads them; and the
// inspector's answers where a manager it asks is missing.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "handleHelper.h"
#include "momInspector.h"
#include "momManager.h"
#include "momObserver1516e.h"
#include "momWrapper1516e.h"
#include "tallyList.h"

namespace {

// The manager on a clock that stands still until the test moves it.
class SetClockMomMgr : public DtMomMgr {
 public:
  // The base gets a null pointer, so the time bookkeeping is tested with nothing behind the
  // manager.
  SetClockMomMgr() : DtMomMgr(nullptr) {}
  // Counted in seconds, while the manager answers in milliseconds: moving this by 0.25 shows up as
  // 250.
  double seconds = 100.0;

 protected:
  // The manager takes the time from this override, so a period has exactly the length a test adds
  // to seconds, however slowly the test itself runs.
  double now() const override { return seconds; }
};

// The steps 0.25, 0.5, 2.0 and 0.125 are exact in binary, so the cut to whole milliseconds loses
// nothing and the totals can be compared for equality.
TEST(MomMgrTimeTrack, GrantedTimeGrowsWhileGrantedAndStopsWhenAdvancing) {
  SetClockMomMgr mom;
  mom.resetTimeTrack(true);
  mom.switchToGrantedTime();
  mom.seconds += 0.25;
  EXPECT_EQ(250u, mom.grantedTime());
  mom.seconds += 0.5;
  EXPECT_EQ(750u, mom.grantedTime()) << "read twice in one granted period, it grows with the clock";
  EXPECT_EQ(0u, mom.advancingTime());
  mom.switchToAdvancingTime();
  mom.seconds += 2.0;
  EXPECT_EQ(750u, mom.grantedTime()) << "no longer granted";
  EXPECT_EQ(2000u, mom.advancingTime());
  // The second granted period is added to the first: 750 + 125 gives 875, while the advancing
  // total stays at the 2000 it had at the switch.
  mom.switchToGrantedTime();
  mom.seconds += 0.125;
  EXPECT_EQ(2000u, mom.advancingTime());
  EXPECT_EQ(875u, mom.grantedTime());
}

TEST(MomMgrTimeTrack, ResetsDropOrKeepTheTotals) {
  struct Case {
    char const* what;
    bool clearTotals;
    std::uint64_t granted, advancing;
  };
  // The reset comes while the advancing period is still running. When the totals are kept, that
  // open period has to be closed into them first, or its 3 seconds would be missing from the 3000.
  for (Case const& c : {Case{"a clearing reset drops both totals", true, 0, 0},
                        Case{"a keeping reset adds the running period", false, 1000, 3000}}) {
    SetClockMomMgr mom;
    mom.switchToGrantedTime();
    mom.seconds += 1.0;
    mom.switchToAdvancingTime();
    mom.seconds += 3.0;
    mom.resetTimeTrack(c.clearTotals);
    EXPECT_EQ(c.granted, mom.grantedTime()) << c.what;
    EXPECT_EQ(c.advancing, mom.advancingTime()) << c.what;
    mom.seconds += 5.0;
    EXPECT_EQ(c.granted, mom.grantedTime()) << c.what << ": no period runs until the next switch";
    EXPECT_EQ(c.advancing, mom.advancingTime()) << c.what << ": no period runs until the next switch";
    // The delta functions measure only the running period, from its start to the time passed in.
    // None runs after a reset, so they give 0 even in the case whose totals are 1000 and 3000.
    EXPECT_EQ(0u, mom.deltaGrantedTime(mom.seconds));
    EXPECT_EQ(0u, mom.deltaAdvancingTime(mom.seconds));
  }
}

TEST(MomMgrTimeTrack, DurationsAreTruncatedToWholeMilliseconds) {
  SetClockMomMgr mom;
  mom.seconds = 10.0;
  mom.switchToGrantedTime();
  // 1.9999 ms have passed, which rounding would turn into 2; 2.5 ms in the next line likewise give
  // 2.
  EXPECT_EQ(1u, mom.deltaGrantedTime(10.0019999));
  EXPECT_EQ(2u, mom.deltaGrantedTime(10.0025));
  EXPECT_EQ(0u, mom.deltaGrantedTime(9.0)) << "a time before the start is no duration";
  EXPECT_EQ(0u, mom.deltaAdvancingTime(11.0)) << "not advancing";
}

TEST(MomMgrTimeTrack, ReadingResetsRestartTheRunningPeriod) {
  SetClockMomMgr mom;
  mom.switchToAdvancingTime();
  // 0.4 has no exact binary form, but 100.0 + 0.4 is stored slightly above 100.4, so truncation
  // gives 400. Another start or step could land just below and give one millisecond less.
  mom.seconds += 0.4;
  EXPECT_EQ(400u, mom.advancingTime());
  mom.resetAdvancingTime();
  EXPECT_EQ(0u, mom.advancingTime());
  // 31.25 ms after the reset are cut to 31; the 400 ms before it no longer count.
  mom.seconds += 0.03125;
  EXPECT_EQ(31u, mom.advancingTime()) << "the running period starts again at the reset";
  mom.resetGrantedTime();
  mom.seconds += 1.0;
  EXPECT_EQ(0u, mom.grantedTime()) << "a reset while not granted starts no period";
}

// The counts are written by the threads that run services and callbacks and read by the one that ticks the
// MOM objects: none is lost.
TEST(MomMgrCounts, CountsFromSeveralThreadsAreAllKept) {
  DtMomMgr mom(nullptr);
  int const perThread = 20000;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    unsigned long last = 0;
    // The counts only grow while the writers run, so a value below the last one read would mean a
    // broken read or a lost write.
    while (!done.load()) {
      unsigned long const now = mom.objectRegisterCount();
      EXPECT_LE(last, now);
      last = now;
    }
  });
  // The observer counts the services, the wrapper the callbacks; the manager reads both.
  rti1516e::ObjectClassHandle const cls = rti1516e::makeObjectClassHandle(3);
  rti1516e::ObjectInstanceHandle const object = rti1516e::makeObjectInstanceHandle(9);
  std::vector<std::thread> writers;
  for (int t = 0; t < 4; ++t)
    writers.emplace_back([&] {
      // Each pass makes one call of each kind, so all four counts must end at the same number, 4 *
      // 20000 = 80000.
      for (int i = 0; i < perThread; ++i) {
        mom.observer()->registerObjectInstance(cls, object, nullptr);
        mom.observer()->deleteObjectInstance(object, rti1516e::VariableLengthData(), nullptr);
        mom.wrapper()->discoverObjectInstance(object, cls, L"o");
        mom.wrapper()->removeObjectInstance(object, rti1516e::VariableLengthData(), rti1516e::RECEIVE,
                                            rti1516e::SupplementalRemoveInfo());
      }
    });
  // The writers are joined before done is set, so the reader keeps reading for as long as anything
  // is written. Both joins come before the exact comparisons, which need the final counts.
  for (auto& w : writers) w.join();
  done = true;
  reader.join();
  EXPECT_EQ(4ul * perThread, mom.objectRegisterCount());
  EXPECT_EQ(4ul * perThread, mom.objectDeleteCount());
  EXPECT_EQ(4ul * perThread, mom.objectDiscoverCount());
  EXPECT_EQ(4ul * perThread, mom.objectRemoveCount());
  // Registrations and deletions are counted in the observer, discoveries and removals in the
  // wrapper, so both must be reset before the sum can be 0.
  mom.observer()->reset();
  mom.wrapper()->reset();
  EXPECT_EQ(0ul,
            mom.objectRegisterCount() + mom.objectDeleteCount() + mom.objectDiscoverCount() + mom.objectRemoveCount());
}

TEST(MomMgrFederates, TheFederateListKeepsTheHandlesInOrder) {
  DtMomMgr mom(nullptr);
  EXPECT_EQ(0, mom.federateList().count());
  mom.federateList().append(3);
  // 65537 is 2^16 + 1 and would come back as 1 if handles were cut to 16 bits.
  mom.federateList().append(65537);
  std::vector<unsigned long> seen;
  DtMomHandleList const& list = mom.federateList();
  for (QORRti::DtListItem const* i = list.first(); i; i = i->next()) seen.push_back(list.data(i));
  EXPECT_EQ((std::vector<unsigned long>{3, 65537}), seen);
}

// An inspector whose federate has none of the engine's managers yet, beside a MOM manager on the test's clock.
class BareInspector : public DtMomInspector {
 public:
  explicit BareInspector(DtMomMgr* mom) : DtMomInspector(nullptr), myMom(mom) {}
  // Both overloads are overridden, so const and non-const callers alike get the test's manager
  // instead of the base's answer.
  DtMomMgr* momMgr() override { return myMom; }
  DtMomMgr const* momMgr() const override { return myMom; }

 private:
  // Not owned: the manager has to outlive the inspector, so the test declares it first.
  DtMomMgr* myMom;
};

TEST(MomInspector, EachReadOfTheGrantedTimeRestartsTheMeasure) {
  SetClockMomMgr mom;
  BareInspector inspector(&mom);
  mom.switchToGrantedTime();
  mom.seconds += 1.5;
  EXPECT_EQ(1500u, inspector.getGrantedTime());
  EXPECT_EQ(0u, inspector.getGrantedTime()) << "read again at once";
  mom.seconds += 0.25;
  // The answer is 250 and not 1750, because the reads before it took the 1500 ms out of the
  // measure.
  EXPECT_EQ(250u, inspector.getGrantedTime());
  EXPECT_EQ(0u, inspector.getAdvancingTime());
  mom.switchToAdvancingTime();
  mom.seconds += 0.5;
  EXPECT_EQ(500u, inspector.getAdvancingTime());
  EXPECT_EQ(0u, inspector.getAdvancingTime());
}

TEST(MomInspector, MissingManagersGiveTheEmptyAnswersAndTouchNothing) {
  BareInspector inspector(nullptr);
  EXPECT_FALSE(inspector.getTimeConstrained());
  EXPECT_FALSE(inspector.getTimeRegulating());
  EXPECT_FALSE(inspector.getAsynchronousDelivery());
  EXPECT_EQ(DtMomTimeGranted, inspector.getTimeManagerState());
  EXPECT_EQ(DtMomFederateActive, inspector.getFederateState());
  EXPECT_EQ(0u, inspector.getROlength());
  EXPECT_EQ(0u, inspector.getTSOlength());
  EXPECT_EQ(0u, inspector.getGrantedTime());
  EXPECT_EQ(0u, inspector.getTotalObjectsRegistered());
  EXPECT_EQ(0u, inspector.getTotalObjectsOwned());
  EXPECT_EQ(0u, inspector.getTotalUpdatesSent());
  EXPECT_EQ(0, inspector.getFederatesInFederation().count());
  // The list is made with true because a list made with false stays empty whatever is decoded into
  // it, and the count of 0 below would then prove nothing.
  DtMomTallyList list(true);
  inspector.getReflectionsReceived(QORRti::DtReliable, list);
  inspector.getObjectsOwned(list);
  EXPECT_EQ(0, list.count());
  std::wstring text = L"untouched";
  EXPECT_FALSE(inspector.getMimData(text));
  EXPECT_FALSE(inspector.getFederationFomModuleData(text, 0));
  EXPECT_EQ(L"untouched", text);
  EXPECT_STREQ("QOR RTI 4.6.1 HLA 1516-2010", inspector.getRTIversion().c_str());
  EXPECT_FALSE(inspector.getFederateHost().isEmpty()) << "the host name is read at construction";
}

}  // namespace
