// One federation of a federate written to the 1516-2000 API (this process) and one written to the 1516-2010 API
// (the program rti1516_partner2010), without the dorazad and through a real dorazad and its hubrelay, each in a
// private network namespace: each discovers the other's object and reflects its updates, each receives the
// other's interactions, byte for byte; through the dorazad both advance in lock-step, regulating and
// constrained, each time-stamped update reaching the other before the grant of its time.
#include <RTI/RTI1516.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

std::wstring const theFederation = L"Mixed2000";

// The partner's values, and this federate's.
std::string const theSpeed("\x00\x02\xfe\xff fast", 9);
std::string const theTarget("\xff\x00tower\x80", 8);
std::string const theSignal("\x01\x00sig\xfe", 6);
std::string const theReply("\x00\xffreply", 7);

// The partner program with a pipe to its standard input for the words this test says, and one from its
// descriptor 3 for the words it says.
struct Partner {
  Partner(std::wstring const& settings, bool timed) {
    if (::pipe(words) != 0 || ::pipe(replies) != 0) return;
    std::vector<std::string> args{narrow(settings), narrow(theVehicles), narrow(theFederation)};
    if (timed) args.push_back("time");
    int const in = words[0], unused = words[1], out = replies[1], mine = replies[0];
    run = std::make_unique<QorTest::ProgramRun>("rti1516_partner2010", args, QorTest::ProgramRun::Environment{},
                                                [in, unused, out, mine] {
                                                  ::dup2(in, STDIN_FILENO);
                                                  ::dup2(out, 3);
                                                  ::close(unused);
                                                  ::close(mine);
                                                });
    ::close(words[0]);
    ::close(replies[1]);
    ::fcntl(replies[0], F_SETFL, O_NONBLOCK);
  }
  ~Partner() {
    ::close(words[1]);
    ::close(replies[0]);
  }
  void say(char word) const { (void)!::write(words[1], &word, 1); }
  // Evokes until the partner said the word.
  bool said(rti1516::RTIambassador& rti, char word, double seconds = 30) {
    return evokeUntil(
        rti,
        [&] {
          char c = 0;
          while (::read(replies[0], &c, 1) == 1) heard += c;
          return heard.find(word) != std::string::npos;
        },
        seconds);
  }
  int words[2] = {-1, -1}, replies[2] = {-1, -1};
  std::string heard;
  std::unique_ptr<QorTest::ProgramRun> run;
};

class Mixed1516 : public testing::TestWithParam<bool> {};

TEST_P(Mixed1516, FederatesOfBothGenerationsExchangeObjectsInteractionsAndTime) {
  bool const dorazad = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    std::wstring const settings =
        dorazad ? daztest::federateSettings(true, std::string(), net) + L" (setqb RTI_timeMgmt 1)"
                : withoutDorazad(L"239.17.0.45", 27445);
    std::unique_ptr<daztest::DorazadRun> executive;
    if (dorazad) {
      executive = std::make_unique<daztest::DorazadRun>(dir, true, net);
      ASSERT_TRUE(executive->forwarderStarted()) << executive->log();
      ASSERT_TRUE(executive->ready()) << executive->log();
    }
    Recorder federate;
    auto rti = ambassador(settings, 20);
    // Through the dorazad the FDD reaches the partner from it; without, each reads its own copy.
    if (dorazad)
      rti->createFederationExecution(theFederation, theVehicles, L"HLAfloat64Time");
    else
      createIfMissing(*rti, theFederation);
    rti->joinFederationExecution(L"Member2000", theFederation, federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
    rti1516::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
    rti1516::ParameterHandle const target = rti->getParameterHandle(fire, L"target");
    rti1516::InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
    rti1516::ParameterHandle const text = rti->getParameterHandle(signal, L"text");
    rti->subscribeObjectClassAttributes(vehicle, {speed});
    rti->publishObjectClassAttributes(vehicle, {speed});
    rti->subscribeInteractionClass(fire);
    rti->publishInteractionClass(signal);

    Partner partner(settings, dorazad);
    ASSERT_TRUE(partner.run && partner.run->started());
    auto const partnerErrors = [&] { return partner.run->errors(); };
    ASSERT_TRUE(partner.said(*rti, 'p')) << partnerErrors() << partner.run->output();
    evokeFor(*rti, 0.3);
    partner.say('j');
    rti->reserveObjectInstanceName(L"Car2000");
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("reserved Car2000"); }));
    rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle, L"Car2000");
    ASSERT_TRUE(partner.said(*rti, 's')) << partnerErrors();
    std::string const speedLine = "speed: " + narrow(speed.toString()) + "=" + theSpeed;
    std::string const shotLine = "shot: " + narrow(target.toString()) + "=" + theTarget;
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.knows("Car2010") && federate.arrivalsNow().size() >= 2; }))
        << "discovered " << federate.knows("Car2010") << ", arrivals " << federate.arrivalsNow().size();
    EXPECT_EQ((std::vector<std::string>{speedLine, shotLine}), federate.arrivalsNow());
    EXPECT_EQ(vehicle, rti->getKnownObjectClassHandle(federate.instance("Car2010")));
    rti->sendInteraction(signal, {{text, data(theSignal)}}, data("signal"));
    rti->updateAttributeValues(car, {{speed, data(theReply)}}, data("reply"));
    EXPECT_TRUE(partner.said(*rti, 'r')) << partnerErrors();

    if (dorazad) {
      auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
      // Both regulate before either is constrained: a federate made regulating while another is constrained
      // starts beyond that one's bound.
      rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("regulating 0.0"); }, 20));
      partner.say('a');
      ASSERT_TRUE(partner.said(*rti, 'e')) << partnerErrors();
      rti->enableTimeConstrained();
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("constrained 0.0"); }, 20));
      partner.say('c');
      ASSERT_TRUE(partner.said(*rti, 'k')) << partnerErrors();
      partner.say('t');
      rti->timeAdvanceRequest(*timeAt(*factory, 1.0));
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("granted 1.0"); }, 20)) << partnerErrors();
      std::vector<std::string> const timed{speedLine, shotLine, "timed: " + narrow(speed.toString()) + "=at1 @1.0"};
      EXPECT_EQ(timed, federate.arrivalsNow()) << "the partner's update at 1 before the grant of 1";
      rti->updateAttributeValues(car, {{speed, data("at2000")}}, data("timed"), *timeAt(*factory, 2.0));
      rti->timeAdvanceRequest(*timeAt(*factory, 2.0));
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("granted 2.0"); }, 20)) << partnerErrors();
      EXPECT_TRUE(partner.said(*rti, 'g')) << partnerErrors();
    }
    partner.say('q');
    EXPECT_EQ(0, partner.run->waitForExit(30, [&] { rti->evokeMultipleCallbacks(0.0, 0.01); })) << partnerErrors();
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, theFederation);
  });
}

auto const thePathName = [](testing::TestParamInfo<bool> const& info) {
  return std::string(info.param ? "ThroughTheDorazad" : "WithoutTheDorazad");
};
INSTANTIATE_TEST_SUITE_P(Paths, Mixed1516, testing::Values(false, true), thePathName);

}  // namespace
