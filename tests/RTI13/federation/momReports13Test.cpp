// The service reports of an HLA 1.3 federate's callbacks through a real dorazad and the hubrelay it starts, in a
// private network namespace: a managing federate switches a managed federate's service reporting on with the
// adjust interaction and gives it a discovery, reflections and interactions with and without a time stamp and
// a grant; each callback comes back once as Manager.Federate.Report.ReportServiceInvocation with the RTI as
// initiator and the HLA 1.3 texts of the callback's arguments. In every processing model.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "momWatch13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "MomReports13";
std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";

std::string retraction(RTI::EventRetractionHandle const& handle) {
  return std::to_string(handle.theSerialNumber) + "," + std::to_string(handle.sendingFederate);
}

// The managing federate's ears.
using Manager = MomWatcher<>;

// The managed federate: subscribes the vehicle's speed and both interactions, constrained and with asynchronous
// delivery. From 's' on it calls a service every half second, whose report tells the manager that reporting is
// on; at 'g' it ticks until the object is discovered and the receive-order arrivals are in, says 'a', asks for
// time 5 and ticks until the time-stamped ones are in too and time 5 is granted; it resigns at 'q'.
std::string managed(int up, int down) {
  std::string failures;
  auto const check = checkInto(failures);
  Recorder federate;
  auto rti = joinedTo(theFederation, "Managed", federate, theMomFed);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  rti->subscribeObjectClassAttributes(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Signal"));
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Fire"));
  rti->enableAsynchronousDelivery();
  rti->enableTimeConstrained();
  if (!tickUntil(
          *rti, [&] { return federate.has("constrained " + printable(RTIfedTime(0.0))); }, 20))
    return "never constrained";
  say(up, 'j');
  if (!tickUntilWord(*rti, down, 's', 40)) return "never told to start";
  // A service every half second, until its report shows the manager that reporting is on.
  bool go = false;
  for (int i = 0; i < 80 && !go; ++i) {
    rti->getObjectClassHandle("Vehicle");
    go = tickUntilWord(*rti, down, 'g', 0.5);
  }
  if (!go) return "never told to go";
  if (!tickUntil(
          *rti, [&] { return federate.discovered.count("truck7") && federate.arrivals.size() >= 2; }, 30))
    return "discovered " + std::to_string(federate.discovered.size()) + ", arrivals " +
           std::to_string(federate.arrivals.size()) + " before the advance";
  say(up, 'a');
  rti->timeAdvanceRequest(RTIfedTime(5.0));
  std::string const granted = "granted " + printable(RTIfedTime(5.0));
  check(
      tickUntil(
          *rti,
          [&] { return federate.discovered.count("truck7") && federate.arrivals.size() >= 4 && federate.has(granted); },
          30),
      "discovered " + std::to_string(federate.discovered.size()) + ", arrivals " +
          std::to_string(federate.arrivals.size()) + (federate.has(granted) ? ", granted" : ", not granted"));
  say(up, 'd');
  if (!tickUntilWord(*rti, down, 'q', 40)) failures += "never told to quit; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

class MomReports13 : public ::testing::TestWithParam<int> {};

TEST_P(MomReports13, EachCallbackIsReportedOnceWithTheTextsOfItsArguments) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("momreports13");
    daztest::Network net;
    net.port = 27462;
    net.group = "239.17.0.62";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false,
        "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_enableNameReservation 0)\n(setqb RTI_processingModel " +
            std::to_string(model) + ")\n",
        net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    Forked child(90, managed);
    ASSERT_TRUE(child.started());
    // The managed federate makes the federation and joins first.
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);

    Manager manager;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      RTI::FederateHandle self = 0;
      rti = joinedTo(theFederation, "Manager", manager, theMomFed, &self);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    try {
      RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
      RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
      RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
      RTI::ParameterHandle const text = rti->getParameterHandle("text", signal);
      RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
      RTI::ParameterHandle const target = rti->getParameterHandle("target", fire);
      RTI::InteractionClassHandle const serviceReport =
          rti->getInteractionClassHandle("Manager.Federate.Report.ReportServiceInvocation");
      RTI::InteractionClassHandle const setServiceReporting =
          rti->getInteractionClassHandle("Manager.Federate.Adjust.SetServiceReporting");
      auto const p = [&](char const* name) { return rti->getParameterHandle(name, serviceReport); };
      RTI::ObjectClassHandle const federateClass = rti->getObjectClassHandle("Manager.Federate");
      RTI::AttributeHandle const federateHandle = rti->getAttributeHandle("FederateHandle", federateClass);
      RTI::AttributeHandle const federateType = rti->getAttributeHandle("FederateType", federateClass);
      rti->subscribeObjectClassAttributes(federateClass, *attributes({federateHandle, federateType}));
      rti->subscribeInteractionClass(serviceReport);
      rti->publishInteractionClass(setServiceReporting);
      rti->publishObjectClass(vehicle, *attributes({speed}));
      rti->publishInteractionClass(signal);
      rti->publishInteractionClass(fire);
      rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
      ASSERT_TRUE(tickUntil(
          *rti, [&] { return manager.regulating; }, 20));

      // The managed federate's handle as its MOM names it: the FederateHandle of the federate object whose type is
      // the managed federate's, asked for as soon as each federate object is discovered.
      std::string handle;
      std::set<RTI::ObjectHandle> asked;
      ASSERT_TRUE(tickUntil(
          *rti,
          [&] {
            for (auto const& [object, name] : manager.names) {
              if (name.rfind("HLA_Federate", 0) != 0) continue;
              if (asked.insert(object).second)
                rti->requestObjectAttributeValueUpdate(object, *attributes({federateHandle, federateType}));
              auto const values = manager.objects.find(object);
              if (values != manager.objects.end() && values->second.count(federateType) &&
                  values->second.at(federateType) == nul("Managed") && values->second.count(federateHandle))
                handle = values->second.at(federateHandle).c_str();
            }
            return !handle.empty();
          },
          20))
          << "the managed federate's object was not discovered with its handle";
      // The managed federate's reports, with the RTI or the federate as initiator.
      auto const reports = [&](char const* initiator) {
        std::vector<Values> found;
        for (auto const& [cls, v] : manager.interactions)
          if (cls == serviceReport && v.count(p("Federate")) && v.at(p("Federate")) == nul(handle) &&
              v.count(p("Initiator")) && v.at(p("Initiator")) == nul(initiator))
            found.push_back(v);
        return found;
      };
      child.say('s');
      // Sent again every second until a service of the managed federate is reported: the first ones may go before
      // the manager learnt that the managed federate's MOM subscribes the adjust interaction.
      bool reporting = false;
      for (int i = 0; i < 30 && !reporting; ++i) {
        rti->sendInteraction(
            setServiceReporting,
            *parameters({{rti->getParameterHandle("Federate", setServiceReporting), nul(handle)},
                         {rti->getParameterHandle("ReportingState", setServiceReporting), nul("True")}}),
            "");
        reporting = tickUntil(
            *rti, [&] { return !reports("FED").empty(); }, 1.0);
      }
      ASSERT_TRUE(reporting) << "service reporting never came on";

      // The time-stamped ones first: once the later receive-order ones have reached the managed federate, they
      // are there too, and only then does the manager's advance let the managed federate's grant pass them.
      RTI::ObjectHandle const truck = rti->registerObjectInstance(vehicle, "truck7");
      RTI::EventRetractionHandle const updated =
          rti->updateAttributeValues(truck, *values({{speed, "fast"}}), RTIfedTime(2.0), "tso");
      RTI::EventRetractionHandle const fired =
          rti->sendInteraction(fire, *parameters({{target, "tree"}}), RTIfedTime(3.0), "boom");
      rti->updateAttributeValues(truck, *values({{speed, "slow"}}), "ro");
      rti->sendInteraction(signal, *parameters({{text, "hello"}}), "hi");
      child.say('g');
      ASSERT_TRUE(tickUntilWord(*rti, child.fromChild(), 'a', 40)) << child.report(1000);
      tickFor(*rti, 0.5);
      rti->timeAdvanceRequest(RTIfedTime(10.0));
      ASSERT_TRUE(tickUntilWord(*rti, child.fromChild(), 'd', 40)) << child.report(1000);

      std::string const object = std::to_string(truck);
      struct Expected {
        char const* service;
        std::vector<std::string> supplied;
      } const expected[] = {
          {"discoverObjectInstance", {object, std::to_string(vehicle), "truck7", "", ""}},
          {"reflectAttributeValues", {object, std::to_string(speed), "ro", "", ""}},
          {"reflectAttributeValues",
           {object, std::to_string(speed), printable(RTIfedTime(2.0)), "tso", retraction(updated)}},
          {"receiveInteraction", {std::to_string(signal), std::to_string(text), "hi", "", ""}},
          {"receiveInteraction",
           {std::to_string(fire), std::to_string(target), printable(RTIfedTime(3.0)), "boom", retraction(fired)}},
          {"timeAdvanceGrant", {printable(RTIfedTime(5.0)), "", "", "", ""}},
      };
      char const* const positions[] = {"SuppliedArgument1", "SuppliedArgument2", "SuppliedArgument3",
                                       "SuppliedArgument4", "SuppliedArgument5"};
      auto const matches = [&](Values const& v, Expected const& e) {
        if (v.at(p("Service")) != nul(e.service)) return false;
        for (int i = 0; i < 5; ++i)
          if (v.at(p(positions[i])) != nul(e.supplied[static_cast<std::size_t>(i)])) return false;
        return true;
      };
      auto const count = [&](Expected const& e) {
        std::size_t n = 0;
        for (Values const& v : reports("RTI")) n += matches(v, e) ? 1 : 0;
        return n;
      };
      bool const all = tickUntil(
          *rti,
          [&] {
            for (Expected const& e : expected)
              if (count(e) == 0) return false;
            return true;
          },
          20);
      tickFor(*rti, 0.5);
      auto const seen = [&] {
        std::string lines;
        for (Values const& v : reports("RTI")) {
          lines += v.at(p("Service")).c_str();
          for (char const* position : positions) lines += " [" + std::string(v.at(p(position)).c_str()) + "]";
          lines += "\n";
        }
        return lines;
      };
      EXPECT_TRUE(all) << "callback reports:\n" << seen();
      for (Expected const& e : expected) {
        EXPECT_EQ(1u, count(e)) << e.service << " " << e.supplied[2] << "\n" << seen();
      }
      for (Values const& v : reports("RTI")) {
        EXPECT_EQ(nul("True"), v.at(p("SuccessIndicator"))) << v.at(p("Service")).c_str();
        EXPECT_EQ("", v.at(p("ExceptionDescription"))) << v.at(p("Service")).c_str();
      }
      // Every grant, discovery and timed delivery the managed federate had is reported once, and nothing of it twice.
      std::size_t grants = 0;
      for (Values const& v : reports("RTI")) grants += v.at(p("Service")) == nul("timeAdvanceGrant") ? 1 : 0;
      EXPECT_EQ(1u, grants) << seen();

    } catch (RTI::Exception const& e) {
      ADD_FAILURE() << exceptionText(e) << "\n" << child.report(1000);
    }
    child.say('q');
    EXPECT_EQ("", child.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, MomReports13, ::testing::Values(0, 1, 2, 3),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
