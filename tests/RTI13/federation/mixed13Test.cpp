// One federation of a federate written to the HLA 1.3 API (this process, on liblrc13) and one written to the
// 1516-2010 API (the program rti1516_partner2010, on the 1516-2010 LRC), with HLA 1.3 and 1516 interoperation
// on, without the dorazad and through a real dorazad and its hubrelay, each in a private network namespace:
// each discovers the other's object and reflects its updates, each receives the other's interactions, byte for
// byte; through the dorazad both advance in lock-step, regulating and constrained, each time-stamped update
// reaching the other before the grant of its time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "programRun.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Mixed13";

// The partner's values, and this federate's.
std::string const theSpeed("\x00\x02\xfe\xff fast", 9);
std::string const theTarget("\xff\x00tower\x80", 8);
std::string const theSignal("\x01\x00sig\xfe", 6);
std::string const theReply("\x00\xffreply", 7);

// HLA 1.3 and 1516 federates meet in one federation; the FED file's dimensions join the default and global
// spaces.
std::string const theInterop = "(setqb RTI_extend13and1516interop 1)\n(setqb RTI_enableFomBackwardsCompatibility 0)\n";

// The partner program with a pipe to its standard input for the words this test says, and one from its
// descriptor 3 for the words it says.
struct Partner {
  Partner(std::string const& settings, bool timed) {
    if (::pipe(words) != 0 || ::pipe(replies) != 0) return;
    std::vector<std::string> args{settings, theVehicles, theFederation};
    if (timed) args.push_back("time");
    // This federate's tags travel as texts with their terminator, and reach the partner so.
    args.push_back("nul-tags");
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
  // Ticks until the partner said the word.
  bool said(RTI::RTIambassador& rti, char word, double seconds = 30) {
    return tickUntil(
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

// An ambassador that created the federation (or found it made), made again while the forwarder does not accept
// yet or the dorazad does not answer yet (an HLA 1.3 ambassador connects while it is made).
std::unique_ptr<RTI::RTIambassador> creator() {
  for (int attempt = 0;; ++attempt) {
    try {
      auto rti = std::make_unique<RTI::RTIambassador>();
      try {
        rti->createFederationExecution(theFederation, theVehicles.c_str());
      } catch (RTI::FederationExecutionAlreadyExists const&) {
      }
      return rti;
    } catch (RTI::RTIinternalError const&) {
      if (attempt >= 40) throw;
      ::usleep(250000);
    }
  }
}

class Mixed13 : public testing::TestWithParam<bool> {};

TEST_P(Mixed13, AnHla13AndA2010FederateExchangeObjectsInteractionsAndTime) {
  bool const dorazad = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mixed13");
    daztest::Network net;
    net.port = 27446;
    net.group = "239.17.0.46";
    std::string settings;
    if (dorazad) {
      std::wstring const wide = daztest::federateSettings(
          true, theInterop + "(setqb RTI_timeMgmt 1)\n(setqb RTI_momServiceAvailable 0)\n", net);
      settings.assign(wide.begin(), wide.end());
    } else {
      settings = withoutDorazad("239.17.0.46", 27446,
                                theInterop + "(setqb RTI_timeMgmt 0)\n(setqb RTI_enableNameReservation 1)\n");
    }
    std::unique_ptr<daztest::DorazadRun> executive;
    if (dorazad) {
      executive = std::make_unique<daztest::DorazadRun>(dir, true, net);
      ASSERT_TRUE(executive->forwarderStarted()) << executive->log();
    }
    useSettings(dir, "member13.rid", settings);
    Recorder federate;
    std::unique_ptr<Partner> partnerRun;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = creator();
      rti->joinFederationExecution("Member13", theFederation, &federate);
      RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
      RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
      RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
      RTI::ParameterHandle const target = rti->getParameterHandle("target", fire);
      RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
      RTI::ParameterHandle const text = rti->getParameterHandle("text", signal);
      rti->subscribeObjectClassAttributes(vehicle, *attributes({speed}));
      rti->publishObjectClass(vehicle, *attributes({speed}));
      rti->subscribeInteractionClass(fire);
      rti->publishInteractionClass(signal);

      partnerRun = std::make_unique<Partner>(settings, dorazad);
      Partner& partner = *partnerRun;
      ASSERT_TRUE(partner.run && partner.run->started());
      auto const partnerErrors = [&] { return partner.run->errors(); };
      ASSERT_TRUE(partner.said(*rti, 'p')) << partnerErrors();
      tickFor(*rti, 0.3);
      partner.say('j');
      // Names are reserved in this federation, which HLA 1.3 cannot do: the RTI names the car.
      RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle);
      ASSERT_TRUE(partner.said(*rti, 's')) << partnerErrors();
      std::string const speedLine = "speed: " + std::to_string(speed) + "=" + theSpeed;
      std::string const shotLine = "shot: " + std::to_string(target) + "=" + theTarget;
      ASSERT_TRUE(tickUntil(
          *rti, [&] { return federate.discovered.count("Car2010") && federate.arrivals.size() >= 2; }, 20))
          << "discovered " << federate.discovered.count("Car2010") << ", arrivals " << federate.arrivals.size();
      EXPECT_EQ((std::vector<std::string>{speedLine, shotLine}), federate.arrivals);
      EXPECT_EQ(vehicle, rti->getObjectClass(federate.discovered["Car2010"]));
      rti->sendInteraction(signal, *parameters({{text, theSignal}}), "signal");
      rti->updateAttributeValues(car, *values({{speed, theReply}}), "reply");
      EXPECT_TRUE(partner.said(*rti, 'r')) << partnerErrors();

      if (dorazad) {
        // Both regulate before either is constrained: a federate made regulating while another is constrained
        // starts beyond that one's bound.
        rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
        ASSERT_TRUE(tickUntil(
            *rti, [&] { return federate.has("regulating 0"); }, 20))
            << partnerErrors();
        partner.say('a');
        ASSERT_TRUE(partner.said(*rti, 'e')) << partnerErrors();
        rti->enableTimeConstrained();
        ASSERT_TRUE(tickUntil(
            *rti, [&] { return federate.has("constrained 0"); }, 20))
            << partnerErrors();
        partner.say('c');
        ASSERT_TRUE(partner.said(*rti, 'k')) << partnerErrors();
        partner.say('t');
        rti->timeAdvanceRequest(RTIfedTime(1.0));
        ASSERT_TRUE(tickUntil(
            *rti, [&] { return federate.has("granted 1"); }, 20))
            << partnerErrors();
        std::vector<std::string> const timed{speedLine, shotLine, "timed: " + std::to_string(speed) + "=at1 @1"};
        EXPECT_EQ(timed, federate.arrivals) << "the partner's update at 1 before the grant of 1";
        rti->updateAttributeValues(car, *values({{speed, "at2000"}}), RTIfedTime(2.0), "timed");
        rti->timeAdvanceRequest(RTIfedTime(2.0));
        ASSERT_TRUE(tickUntil(
            *rti, [&] { return federate.has("granted 2"); }, 20))
            << partnerErrors();
        EXPECT_TRUE(partner.said(*rti, 'g')) << partnerErrors();
      }
      partner.say('q');
      EXPECT_EQ(0, partner.run->waitForExit(30, [&] { rti->tick(0.0, 0.01); })) << partnerErrors();
      rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      for (int attempt = 0;; ++attempt) {
        try {
          rti->destroyFederationExecution(theFederation);
          break;
        } catch (RTI::FederatesCurrentlyJoined const&) {
          if (attempt >= 40) throw;
          ::usleep(100000);
        }
      }
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "; partner: " << (partnerRun && partnerRun->run ? partnerRun->run->errors() : "");
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Paths, Mixed13, testing::Values(false, true), [](testing::TestParamInfo<bool> const& info) {
  return std::string(info.param ? "ThroughTheDorazad" : "WithoutTheDorazad");
});

}  // namespace
