// Objects deleted before a synchronization point, through the dorazad: a federate that subscribes afterwards
// never discovers them, deleted at once or at a time still ahead, whether the federates evoke their callbacks or
// have them delivered by the RTI's own thread, with data distribution on or off; and the objects a federate
// deletes locally are forgotten once their owner has answered. Standard-API federates in processes of their own,
// inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "objectMgr.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

// What a federate saw of objects and of the synchronization point; callbacks may come on the RTI's thread.
class Seer : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    std::lock_guard<std::mutex> const hold(lock);
    discovered.push_back(std::string(name.begin(), name.end()));
    known[object] = discovered.back();
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, cls, name);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    std::lock_guard<std::mutex> const hold(lock);
    ++removals;
    known.erase(object);
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override {
    std::lock_guard<std::mutex> const hold(lock);
    regulating = true;
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override {
    std::lock_guard<std::mutex> const hold(lock);
    constrained = true;
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    std::lock_guard<std::mutex> const hold(lock);
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sent, rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo info) override {
    removeObjectInstance(object, tag, sent, info);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sent, rti1516e::LogicalTime const&, rti1516e::OrderType,
                            rti1516e::MessageRetractionHandle, rti1516e::SupplementalRemoveInfo info) override {
    removeObjectInstance(object, tag, sent, info);
  }
  void announceSynchronizationPoint(std::wstring const&, rti1516e::VariableLengthData const&) override {
    std::lock_guard<std::mutex> const hold(lock);
    announced = true;
  }
  void federationSynchronized(std::wstring const&, rti1516e::FederateHandleSet const&) override {
    std::lock_guard<std::mutex> const hold(lock);
    synchronized = true;
  }
  template <class F>
  auto with(F const& f) {
    std::lock_guard<std::mutex> const hold(lock);
    return f();
  }

  std::mutex lock;
  std::vector<std::string> discovered;
  std::map<rti1516e::ObjectInstanceHandle, std::string> known;
  int removals = 0;
  bool announced = false, synchronized = false, regulating = false, constrained = false;
  double granted = -1.0;
};

std::wstring const theFederation = L"DeletedBeforeSync";
double const theBound = 60.0;

// Waits for the condition, evoking in the evoked model and sleeping in the immediate one; then lets the seconds
// more pass the same way.
bool waitFor(rti1516e::RTIambassador& rti, bool evoked, std::function<bool()> const& done, double seconds,
             double after = 0.0) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  bool ok = true;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) {
      ok = false;
      break;
    }
    if (evoked)
      rti.evokeMultipleCallbacks(0.01, 0.05);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  auto const more = std::chrono::steady_clock::now() + std::chrono::duration<double>(after);
  while (std::chrono::steady_clock::now() < more) {
    if (evoked)
      rti.evokeMultipleCallbacks(0.01, 0.05);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ok;
}

// A federate steered by words, each answered with one report (two for 'g'):
//   'p' publishes Vehicle and registers three objects, naming them with the federate's letter ("A11" ...);
//   'u' updates them; 'd' deletes them, 'D' deletes them at 10 (the number deleted); 'r' regulates (lookahead 1),
//   'c' is constrained; 't' advances to 12 (the time granted, times 10); 's' subscribes Vehicle, 'n'
//   unsubscribes it; 'y' registers the point "Case"; 'a' achieves it once announced and waits for the federation
//   to be synchronized; 'w' lets two seconds pass; 'K' waits until three objects are known; 'L' deletes every
//   known object locally (the number); 'm' how many of those the object manager still keeps among the objects
//   deleted locally; 'g' the number of discoveries so far, then the number of objects known now; 'q' resigns
//   and leaves.
int steered(ChildFederate& self, std::wstring const& settings, bool create, char letter, bool evoked) {
  Seer federate;
  auto rti = daztest::connectedWith(federate, settings, evoked ? rti1516e::HLA_EVOKED : rti1516e::HLA_IMMEDIATE);
  if (create) rti->createFederationExecution(theFederation, daztest::theVehicles);
  rti->joinFederationExecution(std::wstring(1, static_cast<wchar_t>(letter)), L"Seer", theFederation,
                               {daztest::theVehicles});
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti1516e::AttributeHandleSet const attributes{speed, rti->getAttributeHandle(vehicle, L"position")};
  std::vector<rti1516e::ObjectInstanceHandle> mine;
  std::set<rti1516e::ObjectInstanceHandle> forgotten;
  int round = 0;
  self.report(1);
  for (;;) {
    char word = 0;
    for (int i = 0; i < static_cast<int>(theBound * 50) && !word; ++i) {
      word = self.awaitWord(evoked ? 0 : 20);
      if (!word && evoked) rti->evokeMultipleCallbacks(0.01, 0.02);
    }
    if (word == 'p') {
      rti->publishObjectClassAttributes(vehicle, attributes);
      ++round;
      for (int i = 1; i <= 3; ++i) {
        std::wstring const name = std::wstring(1, static_cast<wchar_t>(letter)) + std::to_wstring(round * 10 + i);
        rti->reserveObjectInstanceName(name);
      }
      waitFor(*rti, evoked, [] { return false; }, 0.3);
      for (int i = 1; i <= 3; ++i) {
        std::wstring const name = std::wstring(1, static_cast<wchar_t>(letter)) + std::to_wstring(round * 10 + i);
        try {
          mine.push_back(rti->registerObjectInstance(vehicle, name));
        } catch (rti1516e::ObjectInstanceNameNotReserved const&) {
          mine.push_back(rti->registerObjectInstance(vehicle));
        }
      }
      self.report(1);
    } else if (word == 'u') {
      rti1516e::AttributeHandleValueMap values{{speed, data("12")}};
      for (auto const& object : mine) rti->updateAttributeValues(object, values, data("u"));
      self.report(1);
    } else if (word == 'r') {
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
      self.report(waitFor(*rti, evoked, [&] { return federate.with([&] { return federate.regulating; }); }, theBound));
    } else if (word == 'c') {
      rti->enableTimeConstrained();
      self.report(waitFor(*rti, evoked, [&] { return federate.with([&] { return federate.constrained; }); }, theBound));
    } else if (word == 'D') {
      for (auto const& object : mine) rti->deleteObjectInstance(object, data("gone"), rti1516e::HLAfloat64Time(10.0));
      self.report(static_cast<long long>(mine.size()));
      mine.clear();
    } else if (word == 't') {
      federate.with([&] { return federate.granted = -1.0; });
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(12.0));
      waitFor(*rti, evoked, [&] { return federate.with([&] { return federate.granted >= 12.0; }); }, theBound, 1.0);
      self.report(static_cast<long long>(federate.with([&] { return federate.granted; }) * 10));
    } else if (word == 'd') {
      for (auto const& object : mine) rti->deleteObjectInstance(object, data("gone"));
      self.report(static_cast<long long>(mine.size()));
      mine.clear();
    } else if (word == 's') {
      rti->subscribeObjectClassAttributes(vehicle, attributes);
      self.report(1);
    } else if (word == 'n') {
      rti->unsubscribeObjectClass(vehicle);
      self.report(1);
    } else if (word == 'y') {
      federate.with([&] { return federate.announced = federate.synchronized = false; });
      rti->registerFederationSynchronizationPoint(L"Case", rti1516e::VariableLengthData());
      self.report(1);
    } else if (word == 'a') {
      bool ok = waitFor(*rti, evoked, [&] { return federate.with([&] { return federate.announced; }); }, theBound);
      if (ok) rti->synchronizationPointAchieved(L"Case");
      ok = ok && waitFor(*rti, evoked, [&] { return federate.with([&] { return federate.synchronized; }); }, theBound);
      federate.with([&] { return federate.announced = federate.synchronized = false; });
      self.report(ok ? 1 : 0);
    } else if (word == 'w') {
      waitFor(*rti, evoked, [] { return false; }, 2.0);
      self.report(1);
    } else if (word == 'K') {
      self.report(waitFor(*rti, evoked, [&] { return federate.with([&] { return federate.known.size() == 3; }); },
                          theBound));
    } else if (word == 'L') {
      std::vector<rti1516e::ObjectInstanceHandle> known;
      federate.with([&] {
        for (auto const& entry : federate.known) known.push_back(entry.first);
        federate.known.clear();
        return 0;
      });
      for (auto const& object : known) rti->localDeleteObjectInstance(object);
      forgotten.insert(known.begin(), known.end());
      self.report(static_cast<long long>(known.size()));
    } else if (word == 'm') {
      // How many of the objects deleted locally here the object manager still keeps among them.
      DtObjectMgr* objects = static_cast<DtRTIambassador*>(rti.get())->getImplementation()->nakedFedMgr()->objMgr();
      long long kept = 0;
      for (auto const& object : forgotten)
        if (objects->forgetLocallyDeleted(rti1516e::makeObjectInstanceHandleImpl(object))) ++kept;
      self.report(kept);
    } else if (word == 'g') {
      federate.with([&] {
        for (auto const& name : federate.discovered) std::fprintf(stderr, "%c discovered %s\n", letter, name.c_str());
        return 0;
      });
      self.report(federate.with([&] { return static_cast<long long>(federate.discovered.size()); }));
      self.report(federate.with([&] { return static_cast<long long>(federate.known.size()); }));
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  if (create) daztest::destroyOnceResigned(*rti, theFederation, 100);
  rti->disconnect();
  return 0;
}

struct Federation {
  Federation(QorTest::TempDir& dir, std::string const& extra)
      : extra(extra), net(daztest::patientNetwork()), dorazad(dir, false, net) {}
  bool up() { return dorazad.startedWithin(theBound); }
  std::unique_ptr<ChildFederate> start(bool create, char letter, bool evoked) {
    std::wstring const settings = daztest::federateSettings(false, extra, net);
    auto f = std::make_unique<ChildFederate>(
        [=](ChildFederate& self) { return steered(self, settings, create, letter, evoked); }, 250);
    long long joined = 0;
    EXPECT_TRUE(f->read(joined, static_cast<int>(theBound * 1000))) << "a federate did not join\n"
                                                                    << dorazad.log();
    return f;
  }
  static std::vector<long long> ask(ChildFederate& f, char word, int answers = 1) {
    f.say(word);
    std::vector<long long> values;
    for (int i = 0; i < answers; ++i) {
      long long value = -99;
      EXPECT_TRUE(f.read(value, static_cast<int>(theBound * 1000) + 5000)) << "no answer to '" << word << "'";
      values.push_back(value);
    }
    return values;
  }
  static long long one(ChildFederate& f, char word) { return ask(f, word).front(); }
  // Every federate's answer to the word, asked of all first.
  static void all(std::vector<ChildFederate*> const& federates, char word) {
    for (ChildFederate* f : federates) f->say(word);
    for (ChildFederate* f : federates) {
      long long value = -99;
      EXPECT_TRUE(f->read(value, static_cast<int>(theBound * 1000) + 5000)) << "no answer to '" << word << "'";
      EXPECT_EQ(1, value) << "'" << word << "'";
    }
  }

  std::string extra;
  daztest::Network net;
  daztest::DorazadRun dorazad;
};

using V = std::vector<long long>;

struct Case {
  char const* name;
  bool evoked;
  std::string extra;
};

class DeletedBeforeSync : public ::testing::TestWithParam<Case> {};

TEST_P(DeletedBeforeSync, ASubscriberAfterThePointDiscoversNoneOfTheDeletedObjects) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("deleted-before-sync");
    Federation federation(dir, c.extra);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto a = federation.start(true, 'A', c.evoked);
    auto b = federation.start(false, 'B', c.evoked);
    auto d = federation.start(false, 'C', c.evoked);
    std::vector<ChildFederate*> const everyone{a.get(), b.get(), d.get()};
    // Round 1: C watches, A registers, updates and deletes; the point; then B subscribes.
    EXPECT_EQ(1, Federation::one(*d, 's'));
    EXPECT_EQ(1, Federation::one(*a, 'p'));
    EXPECT_EQ(1, Federation::one(*a, 'u'));
    EXPECT_EQ(1, Federation::one(*a, 'w'));
    EXPECT_EQ(3, Federation::one(*a, 'd'));
    EXPECT_EQ(1, Federation::one(*a, 'y'));
    Federation::all(everyone, 'a');
    EXPECT_EQ(1, Federation::one(*b, 's'));
    Federation::all(everyone, 'w');
    EXPECT_EQ((V{0, 0}), Federation::ask(*b, 'g', 2)) << "B: discoveries, known";
    EXPECT_EQ((V{3, 0}), Federation::ask(*d, 'g', 2)) << "C: discoveries, known";
    // Round 2: B registers and deletes its own while A and C subscribe again after the point.
    EXPECT_EQ(1, Federation::one(*d, 'n'));
    EXPECT_EQ(1, Federation::one(*b, 'p'));
    EXPECT_EQ(1, Federation::one(*b, 'u'));
    EXPECT_EQ(3, Federation::one(*b, 'd'));
    EXPECT_EQ(1, Federation::one(*b, 'y'));
    Federation::all(everyone, 'a');
    EXPECT_EQ(1, Federation::one(*a, 's'));
    EXPECT_EQ(1, Federation::one(*d, 's'));
    Federation::all(everyone, 'w');
    EXPECT_EQ((V{0, 0}), Federation::ask(*a, 'g', 2)) << "A: discoveries, known";
    EXPECT_EQ((V{3, 0}), Federation::ask(*d, 'g', 2)) << "C: discoveries, known";
    for (ChildFederate* f : everyone) f->say('q');
    EXPECT_EQ(0, d->finish(theBound));
    EXPECT_EQ(0, b->finish(theBound));
    EXPECT_EQ(0, a->finish(theBound));
  });
}

TEST_P(DeletedBeforeSync, ASubscriberAfterThePointDiscoversNoObjectWhoseTimedDeletionIsUnderWay) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("deleted-before-sync-timed");
    Federation federation(dir, c.extra);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto a = federation.start(true, 'A', c.evoked);
    auto b = federation.start(false, 'B', c.evoked);
    auto d = federation.start(false, 'C', c.evoked);
    std::vector<ChildFederate*> const everyone{a.get(), b.get(), d.get()};
    // A and B regulate, so that A's deletions at 10 wait for B's time; C is constrained and watches.
    EXPECT_EQ(1, Federation::one(*a, 'r'));
    EXPECT_EQ(1, Federation::one(*b, 'r'));
    EXPECT_EQ(1, Federation::one(*d, 'c'));
    EXPECT_EQ(1, Federation::one(*d, 's'));
    EXPECT_EQ(1, Federation::one(*a, 'p'));
    EXPECT_EQ(1, Federation::one(*a, 'u'));
    EXPECT_EQ(1, Federation::one(*a, 'w'));
    EXPECT_EQ(3, Federation::one(*a, 'D'));
    EXPECT_EQ(1, Federation::one(*a, 'y'));
    Federation::all(everyone, 'a');
    EXPECT_EQ(1, Federation::one(*b, 's'));
    Federation::all(everyone, 'w');
    EXPECT_EQ((V{0, 0}), Federation::ask(*b, 'g', 2)) << "B: discoveries, known";
    EXPECT_EQ((V{3, 3}), Federation::ask(*d, 'g', 2)) << "C: discoveries, known (their removal is at 10)";
    for (ChildFederate* f : everyone) f->say('t');
    for (ChildFederate* f : everyone) {
      long long granted = -99;
      EXPECT_TRUE(f->read(granted, 70000));
      EXPECT_EQ(120, granted);
    }
    Federation::all(everyone, 'w');
    EXPECT_EQ((V{0, 0}), Federation::ask(*b, 'g', 2)) << "B: discoveries, known";
    EXPECT_EQ((V{3, 0}), Federation::ask(*d, 'g', 2)) << "C: discoveries, known";
    for (ChildFederate* f : everyone) f->say('q');
    EXPECT_EQ(0, d->finish(theBound));
    EXPECT_EQ(0, b->finish(theBound));
    EXPECT_EQ(0, a->finish(theBound));
  });
}

// The objects a federate deleted locally are kept only until their owner answers with a new announcement or
// deletes them: discovered again, or deleted, they are forgotten.
TEST_P(DeletedBeforeSync, ObjectsDeletedLocallyAreForgottenOnceDiscoveredAgainOrDeleted) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("deleted-locally");
    Federation federation(dir, c.extra);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto a = federation.start(true, 'A', c.evoked);
    auto b = federation.start(false, 'B', c.evoked);
    EXPECT_EQ(1, Federation::one(*b, 's'));
    EXPECT_EQ(1, Federation::one(*a, 'p'));
    ASSERT_EQ(1, Federation::one(*b, 'K')) << "B did not discover A's objects";
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(3, Federation::one(*b, 'L'));
      ASSERT_EQ(1, Federation::one(*b, 'K')) << "B did not discover A's objects again";
    }
    // Deleted locally and at once by their owner, whatever comes first at B.
    EXPECT_EQ(3, Federation::one(*b, 'L'));
    EXPECT_EQ(3, Federation::one(*a, 'd'));
    EXPECT_EQ(1, Federation::one(*b, 'w'));
    EXPECT_EQ(0, Federation::ask(*b, 'g', 2)[1]) << "B still knows one of the deleted objects";
    EXPECT_EQ(0, Federation::one(*b, 'm')) << "handles kept among the objects deleted locally";
    for (ChildFederate* f : {b.get(), a.get()}) f->say('q');
    EXPECT_EQ(0, b->finish(theBound));
    EXPECT_EQ(0, a->finish(theBound));
  });
}

INSTANTIATE_TEST_SUITE_P(Orders, DeletedBeforeSync,
                         ::testing::Values(Case{"Evoked", true, ""}, Case{"Immediate", false, ""},
                                           Case{"EvokedWithoutDdm", true, "(setqb RTI_dataDistMgmt 0)\n"}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
