// Time-stamped deletions through the dorazad: a federate that has been told of an object's removal at a time
// still ahead of GALT does not discover it again when its owner announces it once more meanwhile, and never keeps
// a ghost of it; a resignation that deletes objects does not overtake a deletion already on its way, whose
// removal reaches a time-constrained subscriber at its time with its tag, while what the resignation itself
// deleted goes at once. Standard-API federates in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

struct Removal {
  std::string tag;
  bool timestamped = false;
  double time = -1.0;
};

class Watcher : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    names[object] = std::string(name.begin(), name.end());
    ++discoveries[names[object]];
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, cls, name);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    removed(object, tag, false, -1.0);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sent, rti1516e::LogicalTime const& time, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    removed(object, tag, sent == rti1516e::TIMESTAMP, dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime());
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sent, rti1516e::LogicalTime const& time, rti1516e::OrderType,
                            rti1516e::MessageRetractionHandle, rti1516e::SupplementalRemoveInfo) override {
    removed(object, tag, sent == rti1516e::TIMESTAMP, dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime());
  }
  void removed(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag, bool timestamped,
               double time) {
    std::string value = text(tag);
    if (!value.empty() && value.back() == '\0') value.pop_back();
    removals[names[object]].push_back({value, timestamped, time});
  }

  void objectInstanceNameReservationSucceeded(std::wstring const&) override { ++reserved; }

  bool regulating = false, constrained = false;
  int reserved = 0;
  double granted = -1.0;
  std::map<rti1516e::ObjectInstanceHandle, std::string> names;
  std::map<std::string, int> discoveries;
  std::map<std::string, std::vector<Removal>> removals;
};

std::wstring const theFederation = L"TimedDeletions";
double const theBound = 60.0;

// A federate steered by words, each answered with reports:
//   'r' regulating (lookahead 1), 'c' constrained, 'p' publishes Vehicle and registers Ghost and Other,
//   'l' registers Late, 's' subscribes Vehicle, 'n' unsubscribes it, 'W' waits for Ghost and Other to be
//   discovered, 'L' for Late to be, 'R' for Ghost's removal, 'O' for Other's, then evokes a second more,
//   'd' deletes Ghost at 10 with the tag "bye" (1, or 0 when refused), 'a' advances to 12 (the time granted,
//   times 10), 'g' whether Ghost is known here (1) or not (0), 'k' what came of Ghost and Other: per name the
//   discoveries, the removals, and of the first removal 1 for the tag "bye", 2 for the orphan text, 3 for an
//   empty one, whether it was time-stamped, and its time times 10 (-1 without one); 'x' resigns with
//   CANCEL_THEN_DELETE_THEN_DIVEST and leaves, 'q' resigns deleting its objects and leaves.
int steered(ChildFederate& self, std::wstring const& settings, bool create) {
  Watcher federate;
  auto rti = daztest::connectedWith(federate, settings);
  if (create) rti->createFederationExecution(theFederation, daztest::theVehicles);
  rti->joinFederationExecution(L"", L"Watcher", theFederation, {daztest::theVehicles});
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandleSet attributes{rti->getAttributeHandle(vehicle, L"speed")};
  rti1516e::ObjectInstanceHandle ghost;
  self.report(1);
  auto wait = [&](std::function<bool()> const& done) {
    bool const ok = evokeUntil(*rti, done, theBound);
    evokeFor(*rti, 1.0);
    self.report(ok ? 1 : 0);
  };
  for (;;) {
    char const word = self.evokeUntilWord(*rti, theBound);
    if (word == 'r') {
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
      self.report(evokeUntil(*rti, [&] { return federate.regulating; }, theBound) ? 1 : 0);
    } else if (word == 'c') {
      rti->enableTimeConstrained();
      self.report(evokeUntil(*rti, [&] { return federate.constrained; }, theBound) ? 1 : 0);
    } else if (word == 'p') {
      rti->publishObjectClassAttributes(vehicle, attributes);
      for (std::wstring const name : {L"Ghost", L"Other"}) rti->reserveObjectInstanceName(name);
      if (!evokeUntil(*rti, [&] { return federate.reserved == 2; }, theBound)) return 4;
      ghost = rti->registerObjectInstance(vehicle, L"Ghost");
      rti->registerObjectInstance(vehicle, L"Other");
      self.report(1);
    } else if (word == 'l') {
      rti->registerObjectInstance(vehicle);
      self.report(1);
    } else if (word == 's') {
      rti->subscribeObjectClassAttributes(vehicle, attributes);
      self.report(1);
    } else if (word == 'n') {
      rti->unsubscribeObjectClass(vehicle);
      self.report(1);
    } else if (word == 'W') {
      wait([&] { return federate.discoveries["Ghost"] > 0 && federate.discoveries["Other"] > 0; });
    } else if (word == 'L') {
      wait([&] { return federate.discoveries.size() > 2; });
    } else if (word == 'R') {
      wait([&] { return !federate.removals["Ghost"].empty(); });
    } else if (word == 'O') {
      wait([&] { return !federate.removals["Other"].empty(); });
    } else if (word == 'd') {
      try {
        rti->deleteObjectInstance(ghost, data("bye"), rti1516e::HLAfloat64Time(10.0));
        self.report(1);
      } catch (rti1516e::Exception const& e) {
        std::fprintf(stderr, "deleteObjectInstance: %ls\n", e.what().c_str());
        self.report(0);
      }
    } else if (word == 'a') {
      federate.granted = -1.0;
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(12.0));
      evokeUntil(*rti, [&] { return federate.granted >= 12.0; }, theBound);
      // What the grant released is delivered with it; a second more catches a removal that came after.
      evokeFor(*rti, 1.0);
      self.report(static_cast<long long>(federate.granted * 10));
    } else if (word == 'g') {
      try {
        rti->getObjectInstanceHandle(L"Ghost");
        self.report(1);
      } catch (rti1516e::ObjectInstanceNotKnown const&) {
        self.report(0);
      }
    } else if (word == 'k') {
      for (std::string const name : {"Ghost", "Other"}) {
        std::vector<Removal> const& list = federate.removals[name];
        self.report(federate.discoveries[name]);
        self.report(static_cast<long long>(list.size()));
        Removal const first = list.empty() ? Removal{"-", false, -1.0} : list.front();
        if (!list.empty())
          std::fprintf(stderr, "%s removed with tag \"%s\" %s at %g\n", name.c_str(), first.tag.c_str(),
                       first.timestamped ? "time-stamped" : "in receive order", first.time);
        self.report(first.tag == "bye"                             ? 1
                    : first.tag.find("orphaned") != std::string::npos ? 2
                    : first.tag.empty()                            ? 3
                                                                   : 0);
        self.report(first.timestamped ? 1 : 0);
        self.report(first.time < 0 ? -1 : static_cast<long long>(first.time * 10));
      }
    } else if (word == 'x') {
      rti->resignFederationExecution(rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST);
      self.report(1);
      rti->disconnect();
      return 0;
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  if (create) daztest::destroyOnceResigned(*rti, theFederation, 100);
  rti->disconnect();
  return 0;
}

struct Deletions {
  explicit Deletions(QorTest::TempDir& dir) : net(daztest::patientNetwork()), dorazad(dir, false, net) {}
  bool up() { return dorazad.startedWithin(theBound); }
  std::unique_ptr<ChildFederate> start(bool create) {
    std::wstring const settings = daztest::federateSettings(false, std::string(), net);
    auto f = std::make_unique<ChildFederate>(
        [settings, create](ChildFederate& self) { return steered(self, settings, create); }, 250);
    long long joined = 0;
    EXPECT_TRUE(f->read(joined, static_cast<int>(theBound * 1000))) << "a federate did not join\n"
                                                                    << dorazad.log();
    return f;
  }
  // The federate's answers to the word.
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

  daztest::Network net;
  daztest::DorazadRun dorazad;
};

using V = std::vector<long long>;

TEST(TimedDeletionFederation, AnObjectRemovedAheadOfGaltIsNotRediscoveredWhenItsOwnerAnnouncesItAgain) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("timed-deletion-ghost");
    Deletions federation(dir);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto owner = federation.start(true);
    auto watcher = federation.start(false);
    // Both regulate, so that neither's GALT passes the deletion's time before they advance.
    EXPECT_EQ(1, Deletions::one(*owner, 'r'));
    EXPECT_EQ(1, Deletions::one(*watcher, 'r'));
    EXPECT_EQ(1, Deletions::one(*owner, 'p'));
    EXPECT_EQ(1, Deletions::one(*watcher, 's'));
    ASSERT_EQ(1, Deletions::one(*watcher, 'W')) << "the watcher did not discover the objects";
    EXPECT_EQ(1, Deletions::one(*owner, 'd'));
    ASSERT_EQ(1, Deletions::one(*watcher, 'R')) << "the watcher was not told of the removal";
    // The owner keeps the object until its GALT reaches 10; a new subscription has it announced again, with
    // an object registered meanwhile that tells the watcher the announcements have come.
    EXPECT_EQ(1, Deletions::one(*watcher, 'n'));
    EXPECT_EQ(1, Deletions::one(*owner, 'l'));
    EXPECT_EQ(1, Deletions::one(*watcher, 's'));
    ASSERT_EQ(1, Deletions::one(*watcher, 'L')) << "the watcher did not discover the late object";
    EXPECT_EQ((V{1, 1, 1, 1, 100, 1, 0, 0, 0, -1}), Deletions::ask(*watcher, 'k', 10))
        << "Ghost: discoveries, removals, tag, time-stamped, time; Other the same";
    EXPECT_EQ(0, Deletions::one(*watcher, 'g')) << "the removed object is known again";
    owner->say('a');
    watcher->say('a');
    long long granted = -99;
    EXPECT_TRUE(owner->read(granted, 70000));
    EXPECT_EQ(120, granted);
    EXPECT_TRUE(watcher->read(granted, 70000));
    EXPECT_EQ(120, granted);
    EXPECT_EQ(0, Deletions::one(*owner, 'g')) << "the owner kept the object past its deletion's time";
    EXPECT_EQ(0, Deletions::one(*watcher, 'g'));
    EXPECT_EQ((V{1, 1, 1, 1, 100, 1, 0, 0, 0, -1}), Deletions::ask(*watcher, 'k', 10));
    watcher->say('q');
    owner->say('q');
    EXPECT_EQ(0, watcher->finish(theBound));
    EXPECT_EQ(0, owner->finish(theBound));
  });
}

// A regulating owner deletes Ghost at 10 and resigns deleting the rest; the constrained watcher regulates too
// or not (the owner's GALT then stays below 10 or passes it at once).
class ResignAfterTimedDelete : public ::testing::TestWithParam<bool> {};

TEST_P(ResignAfterTimedDelete, TheResignationDoesNotOvertakeTheDeletionAndOrphansNothingItDeleted) {
  bool const watcherRegulates = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("timed-deletion-resign");
    Deletions federation(dir);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start";
    auto watcher = federation.start(true);
    auto owner = federation.start(false);
    EXPECT_EQ(1, Deletions::one(*owner, 'r'));
    if (watcherRegulates) {
      EXPECT_EQ(1, Deletions::one(*watcher, 'r'));
    }
    EXPECT_EQ(1, Deletions::one(*watcher, 'c'));
    EXPECT_EQ(1, Deletions::one(*owner, 'p'));
    EXPECT_EQ(1, Deletions::one(*watcher, 's'));
    ASSERT_EQ(1, Deletions::one(*watcher, 'W')) << "the watcher did not discover the objects";
    EXPECT_EQ(1, Deletions::one(*owner, 'd'));
    EXPECT_EQ(1, Deletions::one(*owner, 'x'));
    EXPECT_EQ(0, owner->finish(theBound));
    // What the resignation deleted goes at once, in receive order (as an orphan when the resignation is
    // handled before the deletion reaches the federate); Ghost waits for its time.
    ASSERT_EQ(1, Deletions::one(*watcher, 'O')) << "the watcher was not told Other went";
    V seen = Deletions::ask(*watcher, 'k', 10);
    EXPECT_TRUE(seen[7] == 2 || seen[7] == 3) << seen[7];
    seen[7] = 0;
    EXPECT_EQ((V{1, 0, 0, 0, -1, 1, 1, 0, 0, -1}), seen)
        << "Ghost: discoveries, removals, tag (1 bye, 2 orphaned, 3 empty), time-stamped, time; Other the same";
    EXPECT_EQ(120, Deletions::one(*watcher, 'a'));
    seen = Deletions::ask(*watcher, 'k', 10);
    seen[7] = 0;
    EXPECT_EQ((V{1, 1, 1, 1, 100, 1, 1, 0, 0, -1}), seen) << "Ghost's removal at 10 with its tag, once";
    EXPECT_EQ(0, Deletions::one(*watcher, 'g'));
    watcher->say('q');
    EXPECT_EQ(0, watcher->finish(theBound));
  });
}

INSTANTIATE_TEST_SUITE_P(Watchers, ResignAfterTimedDelete, ::testing::Bool(),
                         [](::testing::TestParamInfo<bool> const& info) {
                           return info.param ? std::string("ARegulatingWatcher") : std::string("AConstrainedWatcher");
                         });

}  // namespace
