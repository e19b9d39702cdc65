#pragma once

// The 1516-2010 member of a mixed federation: the program rti1516_partner2010 run with the settings, the FDD and
// the federation name, with a pipe to its standard input for the words the test says and one from its
// descriptor 3 for the words it says (see mixed/partner2010.cpp for its steps); integer, the federation it
// creates is on HLAinteger64Time.
#include <RTI/RTI1516.h>

#include <memory>
#include <string>
#include <vector>

#include "dorazad1516.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "partnerProgram.h"

namespace fed1516 {

struct Partner2010 : QorTest::PartnerProgram {
  Partner2010(std::wstring const& settings, std::wstring const& federation, bool timed, bool integer = false)
      : PartnerProgram("rti1516_partner2010", arguments(settings, federation, timed, integer)) {}
  static std::vector<std::string> arguments(std::wstring const& settings, std::wstring const& federation, bool timed,
                                            bool integer) {
    std::vector<std::string> args{narrow(settings), narrow(theVehicles), narrow(federation)};
    if (timed) args.push_back("time");
    if (integer) args.push_back("integer");
    return args;
  }
  // Evokes until the partner said the word.
  bool said(rti1516::RTIambassador& rti, char word, double seconds = 30) {
    return QorTest::steps::evokeUntil(
        rti, [&] { return hasSaid(word); }, seconds);
  }
};

// The partner's values, and this federate's.
inline std::string const theSpeed("\x00\x02\xfe\xff fast", 9);
inline std::string const theTarget("\xff\x00tower\x80", 8);
inline std::string const theSignal("\x01\x00sig\xfe", 6);
inline std::string const theReply("\x00\xffreply", 7);

// The exchange of this federate, joined to the federation, with the partner that it starts: each discovers the
// other's object and reflects its updates, each receives the other's interactions, byte for byte; timed, both
// advance in lock-step, regulating and constrained, each time-stamped update reaching the other before the
// grant of its time. The partner has resigned at the end. Integer, the partner creates the federation on
// HLAinteger64Time, and this federate's times must encode as that time does.
inline void exchangeWithPartner(rti1516::RTIambassador& rti, Recorder& federate, std::wstring const& settings,
                                std::wstring const& federation, bool timed, bool integer = false) {
  using namespace QorTest::steps;
  rti1516::ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  rti1516::AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  rti1516::InteractionClassHandle const fire = rti.getInteractionClassHandle(L"Fire");
  rti1516::ParameterHandle const target = rti.getParameterHandle(fire, L"target");
  rti1516::InteractionClassHandle const signal = rti.getInteractionClassHandle(L"Signal");
  rti1516::ParameterHandle const text = rti.getParameterHandle(signal, L"text");
  rti.subscribeObjectClassAttributes(vehicle, {speed});
  rti.publishObjectClassAttributes(vehicle, {speed});
  rti.subscribeInteractionClass(fire);
  rti.publishInteractionClass(signal);

  Partner2010 partner(settings, federation, timed, integer);
  ASSERT_TRUE(partner.run && partner.run->started());
  auto const partnerErrors = [&] { return partner.run->errors(); };
  ASSERT_TRUE(partner.said(rti, 'p')) << partnerErrors() << partner.run->output();
  evokeFor(rti, 0.3);
  partner.say('j');
  rti.reserveObjectInstanceName(L"Car2000");
  ASSERT_TRUE(evokeUntil(rti, [&] { return federate.has("reserved Car2000"); }));
  rti1516::ObjectInstanceHandle const car = rti.registerObjectInstance(vehicle, L"Car2000");
  ASSERT_TRUE(partner.said(rti, 's')) << partnerErrors();
  std::string const speedLine = "speed: " + narrow(speed.toString()) + "=" + theSpeed;
  std::string const shotLine = "shot: " + narrow(target.toString()) + "=" + theTarget;
  ASSERT_TRUE(evokeUntil(rti, [&] { return federate.knows("Car2010") && federate.arrivalsNow().size() >= 2; }))
      << "discovered " << federate.knows("Car2010") << ", arrivals " << federate.arrivalsNow().size();
  EXPECT_EQ((std::vector<std::string>{speedLine, shotLine}), federate.arrivalsNow());
  EXPECT_EQ(vehicle, rti.getKnownObjectClassHandle(federate.instance("Car2010")));
  rti.sendInteraction(signal, {{text, data(theSignal)}}, data("signal"));
  rti.updateAttributeValues(car, {{speed, data(theReply)}}, data("reply"));
  EXPECT_TRUE(partner.said(rti, 'r')) << partnerErrors();

  if (timed) {
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    auto const at = [&](double value) { return timeAt(*factory, value, integer); };
    auto const shown = [&](double value) { return narrow(at(value)->toString()); };
    // Both regulate before either is constrained: a federate made regulating while another is constrained
    // starts beyond that one's bound.
    rti.enableTimeRegulation(*intervalOf(*factory, 1.0, integer));
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return federate.has("regulating " + shown(0)); }, 20));
    partner.say('a');
    ASSERT_TRUE(partner.said(rti, 'e')) << partnerErrors();
    rti.enableTimeConstrained();
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return federate.has("constrained " + shown(0)); }, 20));
    partner.say('c');
    ASSERT_TRUE(partner.said(rti, 'k')) << partnerErrors();
    partner.say('t');
    rti.timeAdvanceRequest(*at(1.0));
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return federate.has("granted " + shown(1)); }, 20))
        << partnerErrors();
    std::vector<std::string> const inOrder{speedLine, shotLine,
                                           "timed: " + narrow(speed.toString()) + "=at1 @" + shown(1)};
    EXPECT_EQ(inOrder, federate.arrivalsNow()) << "the partner's update at 1 before the grant of 1";
    rti.updateAttributeValues(car, {{speed, data("at2000")}}, data("timed"), *at(2.0));
    rti.timeAdvanceRequest(*at(2.0));
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return federate.has("granted " + shown(2)); }, 20))
        << partnerErrors();
    EXPECT_TRUE(partner.said(rti, 'g')) << partnerErrors();
  }
  partner.say('q');
  EXPECT_EQ(0, partner.run->waitForExit(30, [&] { rti.evokeMultipleCallbacks(0.0, 0.01); })) << partnerErrors();
}

}  // namespace fed1516
