// The HLA 1.3 time services in the states where they differ from the 1516 ones, for a federate joined through a
// real dorazad and hubrelay in a private network namespace: the lookahead is asked for and changed whether or not
// the federate regulates or advances, a retraction handle is either valid or invalid, and a requested save's time
// is checked against logical time plus lookahead also for a federate that does not regulate; and, among two or ten
// federates that all regulate with zero lookahead, that a next-event request stops at the events at the
// federate's own time also when they come while it waits.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cmath>
#include <cstdio>
#include <fedtime.hh>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "TimeServices13";

double lookaheadOf(RTI::RTIambassador& rti) {
  RTIfedTime answer(-7.0);
  rti.queryLookahead(answer);
  return answer.getTime();
}

TEST(TimeServices13, LookaheadRetractionAndSaveTimeFollowTheHla13States) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("timeservices13");
    daztest::Network net;
    net.port = 27601;
    net.group = "239.17.0.201";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    // Save and restore off, quietly: the save time is checked all the same.
    std::wstring const wide = daztest::federateSettings(
        false,
        "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 1)\n"
        "(setqb RTI_nextEventRequestAndRetractServiceEnabled 1)\n"
        "(setqb RTI_enableSaveRestoreWhenUsingDorazad 0)\n(setqb RTI_throwExceptionForDisabledService 0)\n",
        net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Recorder federate;
    auto rti = joinedTo(theFederation, "Clock", federate);

    // Neither regulating nor advancing: the lookahead is answered and changed.
    EXPECT_EQ("", failureOf([&] { EXPECT_EQ(0.0, lookaheadOf(*rti)); }));
    EXPECT_EQ("", failureOf([&] { rti->modifyLookahead(RTIfedTime(2.0)); }));
    EXPECT_EQ("", failureOf([&] { EXPECT_EQ(2.0, lookaheadOf(*rti)); }));

    // A federate that does not regulate, in a federation without a regulator: the save time is checked against
    // its logical time plus lookahead, and a later one is taken.
    rti->timeAdvanceRequest(RTIfedTime(3.0));
    // While the advance is open the lookahead still changes.
    EXPECT_EQ("", failureOf([&] { rti->modifyLookahead(RTIfedTime(1.0)); }));
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.has("granted 3"); }, 20));
    struct SaveCase {
      double time;
      std::string expected;
    };
    for (SaveCase const& c :
         {SaveCase{2.0, "FederationTimeAlreadyPassed Save time is less than logical time plus lookahead."},
          SaveCase{10.0, ""}})
      EXPECT_EQ(c.expected, failureOf([&] { rti->requestFederationSave("s", RTIfedTime(c.time)); })) << c.time;

    // Regulating: a handle of a sent event is retracted once; then, like one never handed out or another
    // federate's, it is invalid.
    rti->enableTimeRegulation(RTIfedTime(3.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.has("regulating 3"); }, 20));
    RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
    rti->publishInteractionClass(fire);
    auto const target = parameters({{rti->getParameterHandle("target", fire), "t"}});
    RTI::EventRetractionHandle const sent = rti->sendInteraction(fire, *target, RTIfedTime(8.0), "x");
    EXPECT_EQ("", failureOf([&] { rti->retract(sent); }));
    RTI::EventRetractionHandle never = sent;
    never.theSerialNumber += 1000;
    RTI::EventRetractionHandle other = sent;
    other.sendingFederate += 1;
    for (RTI::EventRetractionHandle const& invalid : {sent, never, other})
      EXPECT_EQ("InvalidRetractionHandle ", failureOf([&] { rti->retract(invalid); }))
          << invalid.sendingFederate << "/" << invalid.theSerialNumber;
    rti->unpublishInteractionClass(fire);
    resignAndDestroy(*rti, theFederation);
  });
}

// ---- next-event requests among zero-lookahead regulators ------------------------------------------------------

char const* const theRules = "Rules13";

// What a member saw, reported to the test as it happens: an event (kind 1) or a grant (kind 2) at a time; the
// markers that it got ready, asked and ended.
long long entry(int kind, double time) { return kind * 1000000LL + std::llround(time * 1000); }
std::string describe(long long value) {
  static char const* const kinds[] = {"?", "event", "grant"};
  long long const kind = value / 1000000;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%s %g", kinds[kind >= 0 && kind < 3 ? kind : 0],
                static_cast<double>(value % 1000000) / 1000);
  return buffer;
}
long long const theReady = -1, theEnd = -2, theAsked = 7;

void report(int fd, long long value) { (void)!::write(fd, &value, sizeof value); }
bool readValue(Forked const& child, long long& value, int millis) {
  pollfd wait{child.fromChild(), POLLIN, 0};
  return ::poll(&wait, 1, millis) == 1 && ::read(child.fromChild(), &value, sizeof value) == sizeof value;
}

// Reports every event and grant on the pipe once told to.
class OwnTimeMember : public NullFederateAmbassador {
 public:
  void timeRegulationEnabled(RTI::FedTime const&) override { regulating = true; }
  void timeConstrainedEnabled(RTI::FedTime const&) override { constrained = true; }
  void timeAdvanceGrant(RTI::FedTime const& time) override {
    granted = RTIfedTime(time).getTime();
    advancing = false;
    if (up >= 0) report(up, entry(2, granted));
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&,
                          RTI::FedTime const& time, char const*, RTI::EventRetractionHandle) override {
    if (up >= 0) report(up, entry(1, RTIfedTime(time).getTime()));
  }

  int up = -1;
  bool regulating = false, constrained = false, advancing = false;
  double granted = 0;
};

// Every member regulates with zero lookahead and is constrained, all at 0. When told, the sender sends at 0 and 1;
// each asks for 1 by the request given, and again after every grant below it, and reports what it sees.
std::string ownTimeMember(int up, int down, bool available, bool sender) {
  OwnTimeMember federate;
  auto rti = joinedTo(theRules, sender ? "Sender" : "Member", federate);
  RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
  RTI::ParameterHandle const target = rti->getParameterHandle("target", fire);
  rti->publishInteractionClass(fire);
  rti->subscribeInteractionClass(fire);
  rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(0.0));
  if (!tickUntil(*rti, [&] { return federate.regulating; }, 60)) return "never regulating";
  rti->enableTimeConstrained();
  if (!tickUntil(*rti, [&] { return federate.constrained; }, 60)) return "never constrained";
  report(up, theReady);
  if (!tickUntilWord(*rti, down, 'a', 120)) return "never told to ask";
  federate.up = up;
  if (sender) {
    for (double t : {0.0, 1.0}) rti->sendInteraction(fire, *parameters({{target, "t"}}), RTIfedTime(t), "e");
  }
  auto const ask = [&] {
    federate.advancing = true;
    if (available)
      rti->nextEventRequestAvailable(RTIfedTime(1.0));
    else
      rti->nextEventRequest(RTIfedTime(1.0));
  };
  ask();
  report(up, theAsked);
  for (int asked = 1; federate.granted < 1 && asked <= 4; ++asked) {
    if (!tickUntil(*rti, [&] { return !federate.advancing; }, 40)) break;
    if (federate.granted < 1) ask();
  }
  federate.up = -1;
  report(up, theEnd);
  if (!tickUntilWord(*rti, down, 'q', 120)) return "never told to quit";
  resignAndDestroy(*rti, theRules);
  return "";
}

struct OwnTimeRow {
  int federates;
  bool available;    // asking by nextEventRequestAvailable
  bool senderFirst;  // the sender sends and asks before the others ask
};
void PrintTo(OwnTimeRow const& row, std::ostream* out) {
  *out << row.federates << " federates asking by " << (row.available ? "nextEventRequestAvailable" : "nextEventRequest")
       << (row.senderFirst ? ", the sender first" : ", the sender last");
}

class OwnTimeEventRows13 : public ::testing::TestWithParam<OwnTimeRow> {};

// A request that stops at the events at the federate's own time delivers only those and is granted that time,
// whether the events came before it asked or while it waited; the events at 1 come with the next request. The
// sender, with nothing for it, is granted 1.
TEST_P(OwnTimeEventRows13, ANextEventRequestStopsAtTheEventsAtTheFederatesOwnTime) {
  OwnTimeRow const row = GetParam();
  // Ten federates on a loaded machine take their time.
  QOR_NETNS_RESULT(QorTest::runInPrivateNetns(
      [&] {
        QorTest::TempDir dir("own-time13");
        daztest::Network net = daztest::patientNetwork();
        net.port = 27603;
        net.group = "239.17.0.203";
        daztest::DorazadRun dorazad(dir, false, net);
        ASSERT_TRUE(dorazad.forwarderStarted()) << "the dorazad did not start\n" << dorazad.log();
        std::wstring const wide = daztest::federateSettings(
            false,
            "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_enableNameReservation 0)\n(setqb RTI_timeMgmt 1)\n"
            "(setqb RTI_nextEventRequestAndRetractServiceEnabled 1)\n",
            net);
        useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
        bool const available = row.available;
        std::vector<std::unique_ptr<Forked>> members;
        for (int i = 0; i < row.federates; ++i) {
          members.push_back(std::make_unique<Forked>(
              250, [available, i](int up, int down) { return ownTimeMember(up, down, available, i == 0); }));
          ASSERT_TRUE(members.back()->started());
        }
        long long value = 0;
        for (auto& member : members)
          ASSERT_TRUE(readValue(*member, value, 120000) && value == theReady)
              << "a federate did not get ready: " << member->report(1000) << "\n"
              << dorazad.stop();
        std::vector<std::vector<std::string>> seen(members.size());
        auto const go = [&](std::size_t i) {
          members[i]->say('a');
          while (readValue(*members[i], value, 60000) && value != theAsked) seen[i].push_back(describe(value));
          EXPECT_EQ(theAsked, value) << "federate " << i << " did not ask";
        };
        if (row.senderFirst) go(0);
        for (std::size_t i = 1; i < members.size(); ++i) go(i);
        if (!row.senderFirst) go(0);
        for (std::size_t i = 0; i < members.size(); ++i) {
          SCOPED_TRACE(i == 0 ? std::string("the sender") : "federate " + std::to_string(i));
          while (seen[i].size() < 100 && readValue(*members[i], value, 120000) && value != theEnd)
            seen[i].push_back(describe(value));
          std::vector<std::string> const expected =
              i == 0 ? std::vector<std::string>{"grant 1"}
                     : std::vector<std::string>{"event 0", "grant 0", "event 1", "grant 1"};
          EXPECT_EQ(expected, seen[i]);
        }
        for (auto& member : members) member->say('q');
        for (auto& member : members) EXPECT_EQ("", member->report(60000));
      },
      240));
}

INSTANTIATE_TEST_SUITE_P(TimeServices13, OwnTimeEventRows13,
                         ::testing::Values(OwnTimeRow{2, false, false}, OwnTimeRow{2, true, false},
                                           OwnTimeRow{2, false, true}, OwnTimeRow{2, true, true},
                                           OwnTimeRow{10, false, false}, OwnTimeRow{10, true, false},
                                           OwnTimeRow{10, false, true}));

}  // namespace
