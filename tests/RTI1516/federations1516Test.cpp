// Two federate processes written to the 1516-2000 API in one federation, without the dorazad and through a real
// dorazad and the hubrelay it starts, each inside a private network namespace, in every processing model and
// with the subscriber joining before or after the publisher registered its object: discovery, updates and
// interactions byte for byte, interactions filtered by regions and time-stamped updates in time order in lock-step
// where the settings allow them (through the dorazad), an ownership transfer on request, resign and destroy.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "childReport.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;
using QorTest::readReport;

std::wstring const theFederation = L"Meeting2000";

// Binary values with zero bytes and high bytes inside, which must arrive unchanged.
std::string const theSpeed("\x00\x01\xfe\xff speed", 10);
std::string const thePosition("pos\x00ition", 9);
std::string const theTarget("\xff\x00target\x80", 9);

struct Case {
  char const* name;
  bool dorazad;
  int model;
  // The subscriber joins only after the publisher registered its object.
  bool lateSubscriber;
};

std::ostream& operator<<(std::ostream& out, Case const& c) { return out << c.name; }

// The settings of both federates: without the dorazad the settings check leaves neither time management nor
// regions on; through it both are on.
std::wstring settingsOf(Case const& c, daztest::Network const& net) {
  std::wstring const model = L" (setqb RTI_processingModel " + std::to_wstring(c.model) + L")";
  if (!c.dorazad) return withoutDorazad(L"239.17.0.43", 27443) + model;
  return daztest::federateSettings(true, std::string(), net) +
         L" (setqb RTI_timeMgmt 1) (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
         L" (setqb RTI_fomDataTransportTypeControl 2)"
         L" (setqb RTI_minChannelAddr \"239.18.1.1\") (setqb RTI_maxChannelAddr \"239.18.1.9\")" + model;
}

struct Model {
  explicit Model(rti1516::RTIambassador& rti, bool regions)
      : vehicle(rti.getObjectClassHandle(L"Vehicle")),
        speed(rti.getAttributeHandle(vehicle, L"speed")),
        position(rti.getAttributeHandle(vehicle, L"position")),
        fire(rti.getInteractionClassHandle(L"Fire")),
        target(rti.getParameterHandle(fire, L"target")),
        signal(rti.getInteractionClassHandle(L"Signal")),
        text(rti.getParameterHandle(signal, L"text")) {
    if (regions) range = rti.getDimensionHandle(L"Range");
  }
  rti1516::ObjectClassHandle vehicle;
  rti1516::AttributeHandle speed, position;
  rti1516::InteractionClassHandle fire;
  rti1516::ParameterHandle target;
  rti1516::InteractionClassHandle signal;
  rti1516::ParameterHandle text;
  rti1516::DimensionHandle range;
};

// A committed region of this federate over Range [lower, upper).
rti1516::RegionHandle region(rti1516::RTIambassador& rti, Model const& m, unsigned long lower, unsigned long upper) {
  rti1516::RegionHandle const r = rti.createRegion({m.range});
  rti.setRangeBounds(r, m.range, rti1516::RangeBounds(lower, upper));
  rti.commitRegionModifications({r});
  return r;
}

// Regulating and constrained with lookahead 1, for the lock-step advance.
void enableTime(rti1516::RTIambassador& rti, Recorder& federate, rti1516::LogicalTimeFactory& factory,
                std::function<void(bool, std::string const&)> const& check) {
  rti.enableTimeRegulation(*intervalOf(factory, 1.0));
  check(evokeUntil(rti, [&] { return federate.has("regulating 0.0"); }, 20), "regulation not enabled");
  rti.enableTimeConstrained();
  check(evokeUntil(rti, [&] { return federate.has("constrained 0.0"); }, 20), "constrained not enabled");
}

// The publisher, in the child: registers the car, updates it, sends the interactions, advances in lock-step
// with time-stamped updates and gives up the speed when asked.
std::string runPublisher(Case const& c, std::wstring const& settings, int toParent, int fromParent) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Recorder federate;
  auto rti = ambassador(settings, 20);
  if (c.dorazad && hear(fromParent, 30000) != 'c') return "the federation was never created";
  createIfMissing(*rti, theFederation);
  rti->joinFederationExecution(L"Publisher", theFederation, federate);
  Model const m(*rti, c.dorazad);
  rti->publishObjectClassAttributes(m.vehicle, {m.speed, m.position});
  rti->subscribeObjectClassAttributes(m.vehicle, {m.speed, m.position});
  rti->publishInteractionClass(m.fire);
  rti->publishInteractionClass(m.signal);
  rti1516::ObjectInstanceHandle car;
  auto const registerCar = [&] {
    rti->reserveObjectInstanceName(L"Car1");
    check(evokeUntil(*rti, [&] { return federate.has("reserved Car1"); }), "name not reserved");
    car = rti->registerObjectInstance(m.vehicle, L"Car1");
  };
  if (c.lateSubscriber) {
    registerCar();
    say(toParent, 'r');
  }
  if (heard(*rti, fromParent) != 'j') return failures + "the subscriber never joined";
  if (!c.lateSubscriber) registerCar();
  evokeFor(*rti, 0.5);
  rti->updateAttributeValues(car, {{m.speed, data(theSpeed)}, {m.position, data(thePosition)}}, data("first"));
  rti->sendInteraction(m.fire, {{m.target, data(theTarget)}}, data("shot"));
  if (c.dorazad) {
    rti1516::RegionHandle const far = region(*rti, m, 50, 60), near = region(*rti, m, 5, 6);
    rti->sendInteractionWithRegions(m.signal, {{m.text, data("miss")}}, {far}, data("far"));
    rti->sendInteractionWithRegions(m.signal, {{m.text, data("hit")}}, {near}, data("near"));
  }
  evokeFor(*rti, 0.2);
  say(toParent, 's');

  if (c.dorazad) {
    // Lock-step: step 1 sends at 2 and then at 1, step 2 at 3; each grant needs the other's advance.
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    if (heard(*rti, fromParent) != 't') return failures + "the subscriber never got ready for time";
    enableTime(*rti, federate, *factory, check);
    say(toParent, 'e');
    for (int step = 1; step <= 3; ++step) {
      if (step == 1) {
        rti->updateAttributeValues(car, {{m.speed, data("b")}}, data("two"), *timeAt(*factory, 2.0));
        rti->updateAttributeValues(car, {{m.speed, data("a")}}, data("one"), *timeAt(*factory, 1.0));
      }
      if (step == 2) rti->updateAttributeValues(car, {{m.speed, data("c")}}, data("three"), *timeAt(*factory, 3.0));
      rti->timeAdvanceRequest(*timeAt(*factory, step));
      std::string const granted = "granted " + std::to_string(step) + ".0";
      check(evokeUntil(*rti, [&] { return federate.has(granted); }, 20), "publisher not " + granted);
    }
    rti->disableTimeRegulation();
    rti->disableTimeConstrained();
    say(toParent, 'g');
  }

  // The subscriber asks for the speed; the publisher lets it go.
  check(evokeUntil(*rti, [&] { return federate.has("release? 1 mine"); }, 15), "no release request");
  // Nobody wants the position: nothing is divested, whatever the set held when it was passed in.
  rti1516::AttributeHandleSet unwanted{m.position};
  rti->attributeOwnershipDivestitureIfWanted(car, {m.position}, unwanted);
  check(unwanted.empty(), "the position was reported divested");
  rti1516::AttributeHandleSet divested;
  rti->attributeOwnershipDivestitureIfWanted(car, {m.speed}, divested);
  check(divested == rti1516::AttributeHandleSet{m.speed}, "speed not divested");
  check(!rti->isAttributeOwnedByFederate(car, m.speed), "speed still owned after the divestiture");
  check(rti->isAttributeOwnedByFederate(car, m.position), "position lost");
  check(evokeUntil(*rti, [&] { return !federate.arrivalsNow().empty(); }, 15), "the new owner's update never came");
  auto const arrivals = federate.arrivalsNow();
  if (!arrivals.empty())
    check(arrivals.back() == "taken: " + narrow(m.speed.toString()) + "=new", "new owner's update: " + arrivals.back());
  check(raises<rti1516::AttributeNotOwned>(
            [&] { rti->updateAttributeValues(car, {{m.speed, data("old")}}, data("")); }),
        "the old owner could still update");
  say(toParent, 'o');
  if (heard(*rti, fromParent) != 'q') return failures + "never told to quit";
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS_THEN_DIVEST);
  return failures;
}

class Federations1516 : public testing::TestWithParam<Case> {};

// The subscriber, in the test's process; stage names where it is, for a failure that an exception ends.
void runSubscriber(Case const& c, std::string& stage) {
  {
    QorTest::TempDir dir;
    daztest::Network const net;
    std::wstring const settings = settingsOf(c, net);
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (c.dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir, true, net);
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
      ASSERT_TRUE(dorazad->ready()) << dorazad->log();
    }
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 90, [&](int up, int down) { return runPublisher(c, settings, up, down); }));
    QorTest::ForkedReaper reaper{forked, forked};
    auto const publisher = [&] { return readReport(forked.result[0], "publisher", 10000); };
    stage = "join";
    Recorder federate;
    auto rti = ambassador(settings, 20);
    if (c.dorazad) {
      // The creator's FDD reaches the publisher from the dorazad.
      rti->createFederationExecution(theFederation, theVehicles, L"HLAfloat64Time");
      say(forked.down[1], 'c');
    }
    if (c.lateSubscriber) {
      ASSERT_EQ('r', hear(forked.up[0], 30000)) << publisher();
    }
    createIfMissing(*rti, theFederation);
    rti1516::FederateHandle const me = rti->joinFederationExecution(L"Subscriber", theFederation, federate);
    EXPECT_TRUE(me.isValid());
    Model const m(*rti, c.dorazad);
    rti->subscribeObjectClassAttributes(m.vehicle, {m.speed, m.position});
    rti->publishObjectClassAttributes(m.vehicle, {m.speed});
    rti->subscribeInteractionClass(m.fire);
    if (c.dorazad) rti->subscribeInteractionClassWithRegions(m.signal, {region(*rti, m, 0, 10)});
    evokeFor(*rti, 0.3);
    say(forked.down[1], 'j');
    ASSERT_EQ('s', heard(*rti, forked.up[0])) << publisher();

    stage = "exchange";
    std::string const speed = narrow(m.speed.toString()), position = narrow(m.position.toString());
    // The values of one reflection come in handle order.
    std::map<rti1516::AttributeHandle, std::string> const first{{m.speed, speed + "=" + theSpeed},
                                                                {m.position, position + "=" + thePosition}};
    std::vector<std::string> expected{"first:", "shot: " + narrow(m.target.toString()) + "=" + theTarget};
    for (auto const& [handle, value] : first) expected.front() += " " + value;
    if (c.dorazad) expected.push_back("near: " + narrow(m.text.toString()) + "=hit");
    // Attributes of different transportation may travel apart: two reflections of one update count as the one.
    auto const merged = [&] {
      std::vector<std::string> lines = federate.arrivalsNow();
      std::string const one = "first: " + first.at(m.speed), two = "first: " + first.at(m.position);
      for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if ((lines[i] == one && lines[i + 1] == two) || (lines[i] == two && lines[i + 1] == one)) {
          lines[i] = expected.front();
          lines.erase(lines.begin() + static_cast<long>(i) + 1);
        }
      }
      return lines;
    };
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.knows("Car1") && merged().size() >= expected.size(); }, 15))
        << "discovered " << federate.knows("Car1") << ", arrivals " << federate.arrivalsNow().size();
    rti1516::ObjectInstanceHandle const car = federate.instance("Car1");
    EXPECT_EQ(m.vehicle, rti->getKnownObjectClassHandle(car));
    evokeFor(*rti, 0.5);  // what should not come has its chance
    EXPECT_EQ(expected, merged());

    stage = "time";
    if (c.dorazad) {
      auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
      std::string failures;
      enableTime(*rti, federate, *factory, QorTest::checkInto(failures));
      EXPECT_EQ("", failures);
      say(forked.down[1], 't');
      ASSERT_EQ('e', heard(*rti, forked.up[0])) << publisher();
      std::vector<std::string> timed = expected;
      std::string const steps[] = {"one: " + speed + "=a @1.0", "two: " + speed + "=b @2.0",
                                   "three: " + speed + "=c @3.0"};
      for (int step = 1; step <= 3; ++step) {
        rti->timeAdvanceRequest(*timeAt(*factory, step));
        std::string const granted = "granted " + std::to_string(step) + ".0";
        ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has(granted); }, 20)) << granted << "\n" << publisher();
        timed.push_back(steps[step - 1]);
        EXPECT_EQ(timed, merged()) << "after " << granted;
      }
      ASSERT_EQ('g', heard(*rti, forked.up[0])) << publisher();
      rti->disableTimeRegulation();
      rti->disableTimeConstrained();
    }

    stage = "ownership";
    // Ownership on request: the owner is asked and lets the speed go.
    EXPECT_TRUE(raises<rti1516::AttributeNotOwned>(
        [&] { rti->updateAttributeValues(car, {{m.speed, data("early")}}, data("")); }));
    rti->attributeOwnershipAcquisition(car, {m.speed}, data("mine"));
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("acquired 1"); }, 15)) << publisher();
    EXPECT_TRUE(rti->isAttributeOwnedByFederate(car, m.speed));
    EXPECT_FALSE(rti->isAttributeOwnedByFederate(car, m.position));
    EXPECT_EQ("none", failureOf([&] { rti->updateAttributeValues(car, {{m.speed, data("new")}}, data("taken")); }));
    EXPECT_EQ('o', heard(*rti, forked.up[0]));
    stage = "resign";
    say(forked.down[1], 'q');
    EXPECT_EQ("", readReport(forked.result[0], "publisher", 30000));
    // The speed is this federate's now: it goes with the resignation.
    rti->resignFederationExecution(rti1516::UNCONDITIONALLY_DIVEST_ATTRIBUTES);
    destroyOnceResigned(*rti, theFederation);
    if (c.dorazad) {
      EXPECT_TRUE(raises<rti1516::FederationExecutionDoesNotExist>(
          [&] { rti->joinFederationExecution(L"Again", theFederation, federate); }));
    }
  }
}

TEST_P(Federations1516, ExchangeObjectsInteractionsTimeAndOwnership) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    std::string stage = "start";
    try {
      runSubscriber(c, stage);
    } catch (rti1516::Exception const& e) {
      ADD_FAILURE() << "the subscriber failed at " << stage << ": " << narrow(e.what());
    }
  });
}

// Every processing model on both paths, the late subscriber on both.
INSTANTIATE_TEST_SUITE_P(Paths, Federations1516,
                         testing::Values(Case{"WithoutDorazadModel0", false, 0, false},
                                         Case{"WithoutDorazadModel1LateSubscriber", false, 1, true},
                                         Case{"WithoutDorazadModel2", false, 2, false},
                                         Case{"WithoutDorazadModel3LateSubscriber", false, 3, true},
                                         Case{"DorazadModel0", true, 0, false},
                                         Case{"DorazadModel0LateSubscriber", true, 0, true},
                                         Case{"DorazadModel1", true, 1, false},
                                         Case{"DorazadModel2LateSubscriber", true, 2, true},
                                         Case{"DorazadModel3", true, 3, false}),
                         [](testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
