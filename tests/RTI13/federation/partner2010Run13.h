#pragma once

// The 1516-2010 member of a mixed federation with an HLA 1.3 federate: the program rti1516_partner2010 run with
// the settings, the FED file and the federation name, with a pipe to its standard input for the words the test
// says and one from its descriptor 3 for the words it says (see tests/RTI1516/mixed/partner2010.cpp for its
// steps), and the exchange of the HLA 1.3 federate with it.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <vector>

#include "federation13.h"
#include "partnerProgram.h"

namespace fed13 {

// The partner's values, and this federate's.
inline std::string const theSpeed("\x00\x02\xfe\xff fast", 9);
inline std::string const theTarget("\xff\x00tower\x80", 8);
inline std::string const theSignal("\x01\x00sig\xfe", 6);
inline std::string const theReply("\x00\xffreply", 7);

// HLA 1.3 and 1516 federates meet in one federation; the FED file's dimensions join the default and global
// spaces.
inline std::string const theInterop =
    "(setqb RTI_extend13and1516interop 1)\n(setqb RTI_enableFomBackwardsCompatibility 0)\n";

// The partner program.
struct Partner2010 : QorTest::PartnerProgram {
  // Integer, the federation it creates is on HLAinteger64Time.
  Partner2010(std::string const& settings, std::string const& federation, bool timed, bool integer = false)
      : PartnerProgram("rti1516_partner2010", arguments(settings, federation, timed, integer)) {}
  static std::vector<std::string> arguments(std::string const& settings, std::string const& federation, bool timed,
                                            bool integer) {
    std::vector<std::string> args{settings, theVehicles, federation};
    if (timed) args.push_back("time");
    if (integer) args.push_back("integer");
    // This federate's tags travel as texts with their terminator, and reach the partner so.
    args.push_back("nul-tags");
    return args;
  }
  // Ticks until the partner said the word.
  bool said(RTI::RTIambassador& rti, char word, double seconds = 30) {
    return tickUntil(
        rti, [&] { return hasSaid(word); }, seconds);
  }
};

// The exchange of this federate, joined to the federation, with the partner that it starts (kept in partnerRun,
// so that the caller can tell its errors): each discovers the other's object and reflects its updates, each
// receives the other's interactions, byte for byte; timed, both advance in lock-step, regulating and
// constrained, each time-stamped update reaching the other before the grant of its time; the partner's car is
// removed here with its tag whole. The partner has resigned at the end. The HLA 1.3 exceptions pass to the caller.
inline void exchangeWithPartner(RTI::RTIambassador& rti, Recorder& federate, std::unique_ptr<Partner2010>& partnerRun,
                                std::string const& settings, std::string const& federation, bool timed) {
  RTI::ObjectClassHandle const vehicle = rti.getObjectClassHandle("Vehicle");
  RTI::AttributeHandle const speed = rti.getAttributeHandle("speed", vehicle);
  RTI::InteractionClassHandle const fire = rti.getInteractionClassHandle("Fire");
  RTI::ParameterHandle const target = rti.getParameterHandle("target", fire);
  RTI::InteractionClassHandle const signal = rti.getInteractionClassHandle("Signal");
  RTI::ParameterHandle const text = rti.getParameterHandle("text", signal);
  rti.subscribeObjectClassAttributes(vehicle, *attributes({speed}));
  rti.publishObjectClass(vehicle, *attributes({speed}));
  rti.subscribeInteractionClass(fire);
  rti.publishInteractionClass(signal);

  partnerRun = std::make_unique<Partner2010>(settings, federation, timed);
  Partner2010& partner = *partnerRun;
  ASSERT_TRUE(partner.run && partner.run->started());
  auto const partnerErrors = [&] { return partner.run->errors(); };
  ASSERT_TRUE(partner.said(rti, 'p')) << partnerErrors();
  tickFor(rti, 0.3);
  partner.say('j');
  // Names are reserved in this federation, which HLA 1.3 cannot do: the RTI names the car.
  RTI::ObjectHandle const car = rti.registerObjectInstance(vehicle);
  ASSERT_TRUE(partner.said(rti, 's')) << partnerErrors();
  std::string const speedLine = "speed: " + std::to_string(speed) + "=" + theSpeed;
  std::string const shotLine = "shot: " + std::to_string(target) + "=" + theTarget;
  ASSERT_TRUE(tickUntil(
      rti, [&] { return federate.discovered.count("Car2010") && federate.arrivals.size() >= 2; }, 20))
      << "discovered " << federate.discovered.count("Car2010") << ", arrivals " << federate.arrivals.size();
  EXPECT_EQ((std::vector<std::string>{speedLine, shotLine}), federate.arrivals);
  EXPECT_EQ(vehicle, rti.getObjectClass(federate.discovered["Car2010"]));
  rti.sendInteraction(signal, *parameters({{text, theSignal}}), "signal");
  rti.updateAttributeValues(car, *values({{speed, theReply}}), "reply");
  EXPECT_TRUE(partner.said(rti, 'r')) << partnerErrors();

  if (timed) {
    // Both regulate before either is constrained: a federate made regulating while another is constrained
    // starts beyond that one's bound.
    rti.enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(
        rti, [&] { return federate.has("regulating 0"); }, 20))
        << partnerErrors();
    partner.say('a');
    ASSERT_TRUE(partner.said(rti, 'e')) << partnerErrors();
    rti.enableTimeConstrained();
    ASSERT_TRUE(tickUntil(
        rti, [&] { return federate.has("constrained 0"); }, 20))
        << partnerErrors();
    partner.say('c');
    ASSERT_TRUE(partner.said(rti, 'k')) << partnerErrors();
    partner.say('t');
    rti.timeAdvanceRequest(RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(
        rti, [&] { return federate.has("granted 1"); }, 20))
        << partnerErrors();
    std::vector<std::string> const inOrder{speedLine, shotLine, "timed: " + std::to_string(speed) + "=at1 @1"};
    EXPECT_EQ(inOrder, federate.arrivals) << "the partner's update at 1 before the grant of 1";
    rti.updateAttributeValues(car, *values({{speed, "at2000"}}), RTIfedTime(2.0), "timed");
    rti.timeAdvanceRequest(RTIfedTime(2.0));
    ASSERT_TRUE(tickUntil(
        rti, [&] { return federate.has("granted 2"); }, 20))
        << partnerErrors();
    EXPECT_TRUE(partner.said(rti, 'g')) << partnerErrors();
  }
  // The partner's car goes with its tag whole, though no NUL ends it. Constrained, this federate is handed the
  // receive-order removal outside a time advance only with asynchronous delivery.
  if (timed) rti.enableAsynchronousDelivery();
  partner.say('d');
  EXPECT_TRUE(partner.said(rti, 'x')) << partnerErrors();
  tickUntil(
      rti, [&] { return !federate.removals.empty(); }, 20);
  EXPECT_EQ(std::vector<std::string>{"gone"}, federate.removals);
  partner.say('q');
  EXPECT_EQ(0, partner.run->waitForExit(30, [&] { rti.tick(0.0, 0.01); })) << partnerErrors();
}

}  // namespace fed13
