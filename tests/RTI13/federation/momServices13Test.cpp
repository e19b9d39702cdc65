// The HLA 1.3 MOM's adjust, request and service interactions that steer a managed federate, through a real
// dorazad and the hubrelay it starts inside a private network namespace: a managing HLA 1.3 federate and a
// managed one in a process of its own. The manager moves an attribute's ownership to the RTI and back by the
// object's name, is answered for an object it has not discovered by the object's owner, switches service
// reporting on (refused while the managed federate subscribes its own reports, which it then may not
// subscribe), makes the managed federate regulate and advance with times written as text (a text that is no
// time is refused with an alert), sees the services the managed federate's ambassador refuses alerted, and
// saves and restores the federation with the MOM on (its alert identifiers continue from the saved one). The
// federate handle a join answers is the one the MOM names the federate by.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <cstdint>
#include <fedtime.hh>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "momWatch13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";

std::string federateRid(daztest::Network const& net, std::string const& more) {
  std::wstring const settings =
      daztest::federateSettings(false,
                                "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_momFederateUpdateInterval 1)\n(setqb "
                                "RTI_enableNameReservation 0)\n(setqb RTI_enableSaveRestoreWhenUsingDorazad 1)\n" +
                                    more,
                                net);
  return std::string(settings.begin(), settings.end());
}

// A federate handle over a word pipe: four bytes, high first.
void sayHandle(int fd, RTI::FederateHandle handle) {
  for (int shift = 24; shift >= 0; shift -= 8) say(fd, static_cast<char>((handle >> shift) & 0xFFu));
}
RTI::FederateHandle hearHandle(Forked const& child) {
  RTI::FederateHandle handle = 0;
  for (int i = 0; i < 4; ++i) handle = (handle << 8) | static_cast<unsigned char>(child.hear(40000));
  return handle;
}

// A managed federate that only serves: it tells its handle and 'j', then ticks until told to quit (bounded).
void tellAndTickUntilQuit(RTI::RTIambassador& rti, RTI::FederateHandle self, int up, int down) {
  sayHandle(up, self);
  say(up, 'j');
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  while (std::chrono::steady_clock::now() < end && hear(down, 0) != 'q') rti.tick(0.01, 0.05);
}

using Watcher = MomWatcher<Recorder>;

// The managing federate: joined to the federation, watching the Manager.Federate objects' attributes it is
// given and the report classes, publishing the adjust, request and service classes it sends.
class Manager {
 public:
  Manager(char const* federation, std::vector<std::string> const& attributeNames,
          std::string const& fed = theMomFed) {
    rti = joinedTo(federation, "Manager", watcher, fed, &self);
    federateClass = rti->getObjectClassHandle("Manager.Federate");
    std::vector<RTI::AttributeHandle> all;
    for (auto const& name : attributeNames)
      all.push_back(attribute[name] = rti->getAttributeHandle(name.c_str(), federateClass));
    rti->subscribeObjectClassAttributes(federateClass, *attributes(all));
    myAll = all;
  }

  RTI::InteractionClassHandle interaction(std::string const& name) {
    return rti->getInteractionClassHandle(("Manager.Federate." + name).c_str());
  }
  RTI::ParameterHandle parameter(RTI::InteractionClassHandle cls, char const* name) {
    return rti->getParameterHandle(name, cls);
  }
  void subscribe(std::string const& report) { rti->subscribeInteractionClass(interaction("Report." + report)); }
  // Sends the interaction with its parameters' texts (each with its NUL), publishing it first.
  void send(std::string const& name, std::vector<std::pair<char const*, std::string>> const& texts) {
    RTI::InteractionClassHandle const cls = interaction(name);
    if (myPublished.insert(cls).second) rti->publishInteractionClass(cls);
    std::vector<std::pair<RTI::Handle, std::string>> pairs;
    for (auto const& [p, t] : texts) pairs.push_back({parameter(cls, p), nul(t)});
    rti->sendInteraction(cls, *parameters(pairs), "");
  }
  std::vector<Values> reports(std::string const& name) { return watcher.of(interaction("Report." + name)); }
  std::string at(Values const& values, std::string const& report, char const* name) {
    auto found = values.find(parameter(interaction("Report." + report), name));
    return found == values.end() ? std::string("(none)") : found->second;
  }
  // The name of the federate object whose FederateType is the type, once it has all the watched attributes.
  std::string federateObject(std::string const& type) {
    std::string found;
    std::set<RTI::ObjectHandle> asked;
    tickUntil(
        *rti,
        [&] {
          for (auto const& [object, name] : watcher.names) {
            if (name.rfind("HLA_Federate", 0) != 0) continue;
            if (asked.insert(object).second) rti->requestObjectAttributeValueUpdate(object, *attributes(myAll));
            Values const* values = watcher.object(name);
            if (values && values->size() == myAll.size() && values->at(attribute["FederateType"]) == nul(type))
              found = name;
          }
          return !found.empty();
        },
        20);
    return found;
  }
  std::string attributeOf(std::string const& object, char const* name) {
    Values const* values = watcher.object(object);
    auto found = values ? values->find(attribute[name]) : Values::const_iterator();
    return values && found != values->end() ? found->second : std::string("(none)");
  }
  // The alerts of the federate, as their descriptions.
  std::vector<std::string> alerts(std::string const& federate) {
    std::vector<std::string> descriptions;
    for (Values const& v : reports("Alert"))
      if (at(v, "Alert", "Federate") == nul(federate)) descriptions.push_back(at(v, "Alert", "AlertDescription"));
    return descriptions;
  }
  void leave(char const* federation) {
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      if (failureOf([&] { rti->destroyFederationExecution(federation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  Watcher watcher;
  RTI::FederateHandle self = 0;
  std::unique_ptr<RTI::RTIambassador> rti;
  RTI::ObjectClassHandle federateClass = 0;
  std::map<std::string, RTI::AttributeHandle> attribute;

 private:
  std::vector<RTI::AttributeHandle> myAll;
  std::set<RTI::InteractionClassHandle> myPublished;
};

// A test's federation: a dorazad on the test's own port and group, the federates' settings, the managed federate
// in a child and the manager joined. start() says what did not start ("" when all did).
struct MomRun {
  MomRun(char const* name, int port, char const* group) : dir(name) {
    net.port = port;
    net.group = group;
  }
  std::string start(char const* federation, std::function<std::string(int, int)> const& managed,
                    std::vector<std::string> const& attributeNames, std::string const& fed = theMomFed,
                    std::string const& settings = "") {
    dorazad = std::make_unique<daztest::DorazadRun>(dir, false, net);
    if (!dorazad->forwarderStarted()) return "no forwarder: " + dorazad->log();
    useSettings(dir, "federate.rid", federateRid(net, settings));
    child = std::make_unique<Forked>(110, managed);
    if (!child->started()) return "the managed federate did not start";
    try {
      manager = std::make_unique<Manager>(federation, attributeNames, fed);
    } catch (RTI::Exception const& e) {
      return exceptionText(e) + "\n" + dorazad->log();
    }
    return "";
  }
  QorTest::TempDir dir;
  daztest::Network net;
  std::unique_ptr<daztest::DorazadRun> dorazad;
  std::unique_ptr<Forked> child;
  std::unique_ptr<Manager> manager;
};

// The managed federate: tells its join's federate handle, publishes the vehicle's speed and position and
// registers car1, then ticks and carries out the words it hears, answering each with 'd': 'r' subscribes the
// service reports, 'u' unsubscribes them, 'g' tries to subscribe them and reports the refusal, 's' calls a
// service after the adjust interactions sent before it have arrived. It leaves at 'q'.
std::string steered(char const* federation, int up, int down) {
  Recorder federate;
  RTI::FederateHandle self = 0;
  auto rti = joinedTo(federation, "Managed", federate, theMomFed, &self);
  sayHandle(up, self);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  rti->publishObjectClass(
      vehicle, *attributes({rti->getAttributeHandle("speed", vehicle), rti->getAttributeHandle("position", vehicle)}));
  rti->registerObjectInstance(vehicle, "car1");
  RTI::InteractionClassHandle const reports =
      rti->getInteractionClassHandle("Manager.Federate.Report.ReportServiceInvocation");
  say(up, 'j');
  std::string failures;
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(100);
  while (std::chrono::steady_clock::now() < end) {
    char const word = hear(down, 0);
    if (word == 'q') break;
    if (word == 'r' || word == 'u' || word == 'g' || word == 's') {
      tickFor(*rti, 1.0);
      std::string failure;
      if (word == 'r') failure = failureOf([&] { rti->subscribeInteractionClass(reports); });
      if (word == 'u') failure = failureOf([&] { rti->unsubscribeInteractionClass(reports); });
      if (word == 's') rti->getObjectClassHandle("Vehicle");
      if (word == 'g') {
        failure = failureOf([&] { rti->subscribeInteractionClass(reports); });
        if (failure.rfind("FederateLoggingServiceCalls", 0) != 0)
          failures += "subscribing its own service reports gave \"" + failure + "\"; ";
        failure.clear();
      }
      if (!failure.empty()) failures += std::string(1, word) + ": " + failure + "; ";
      say(up, 'd');
    }
    rti->tick(0.01, 0.05);
  }
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

// The attribute handles of the object information report's owned-attribute list, for the object.
std::set<std::string> ownedList(Manager& m, std::string const& object, std::string const& federate,
                                std::size_t before) {
  std::set<std::string> owned;
  std::vector<Values> const all = m.reports("ReportObjectInformation");
  for (std::size_t i = before; i < all.size(); ++i) {
    if (m.at(all[i], "ReportObjectInformation", "ObjectInstance") != nul(object)) continue;
    if (m.at(all[i], "ReportObjectInformation", "Federate") != nul(federate)) continue;
    std::string list = m.at(all[i], "ReportObjectInformation", "OwnedAttributeList");
    if (!list.empty() && list.back() == '\0') list.pop_back();
    std::string token;
    for (char c : list + ",") {
      if (c == ',') {
        if (!token.empty()) owned.insert(token);
        token.clear();
      } else {
        token += c;
      }
    }
    owned.insert("(report)");
  }
  return owned;
}

TEST(MomServices13, ManagerMovesOwnershipIsAnsweredOnBehalfAndServiceReportingGuardsTheReports) {
  QOR_RUN_IN_PRIVATE_NETNS({
    char const* const federation = "MomSteer13";
    MomRun run("momsteer13", 27481, "239.17.0.181");
    ASSERT_EQ("", run.start(federation, [&](int up, int down) { return steered(federation, up, down); },
                            {"FederateHandle", "FederateType"}));
    Manager& m = *run.manager;
    Forked& child = *run.child;
    for (char const* report : {"ReportObjectInformation", "Alert", "ReportServiceInvocation"}) m.subscribe(report);
    RTI::FederateHandle const managed = hearHandle(child);
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);

    // The handle each join answered is the one the federate's MOM object is named by and carries.
    std::string const managedObject = m.federateObject("Managed");
    ASSERT_FALSE(managedObject.empty()) << "the managed federate's object was not discovered";
    EXPECT_EQ("HLA_Federate" + std::to_string(managed), managedObject);
    EXPECT_EQ(nul(std::to_string(managed)), m.attributeOf(managedObject, "FederateHandle"));
    // The managed federate is addressed by the number its MOM object carries.
    std::string const handle = managedObject.substr(std::string("HLA_Federate").size());

    RTI::ObjectClassHandle const vehicle = m.rti->getObjectClassHandle("Vehicle");
    std::string const speed = std::to_string(m.rti->getAttributeHandle("speed", vehicle));
    std::string const position = std::to_string(m.rti->getAttributeHandle("position", vehicle));
    // What the managed federate owns of car1, as its object information report says.
    auto const owned = [&] {
      std::size_t const before = m.reports("ReportObjectInformation").size();
      m.send("Request.RequestObjectInformation", {{"Federate", handle}, {"ObjectInstance", "car1"}});
      std::set<std::string> found;
      tickUntil(
          *m.rti,
          [&] {
            found = ownedList(m, "car1", handle, before);
            return !found.empty();
          },
          20);
      return found;
    };
    auto const modify = [&](char const* state, std::string const& object, std::string const& attribute) {
      m.send("Adjust.ModifyAttributeState",
             {{"Federate", handle}, {"ObjectInstance", object}, {"Attribute", attribute}, {"AttributeState", state}});
      tickFor(*m.rti, 1.0);
    };
    std::set<std::string> const before = owned();
    ASSERT_TRUE(before.count(speed) && before.count(position)) << "car1 is not reported owned";

    // The speed given to the RTI by the object's name, and taken back.
    modify("Unowned", "car1", speed);
    std::set<std::string> const unowned = owned();
    EXPECT_TRUE(unowned.count("(report)") && !unowned.count(speed) && unowned.count(position))
        << "after Unowned the speed is still owned";
    modify("Owned", "car1", speed);
    std::set<std::string> const again = owned();
    EXPECT_TRUE(again.count(speed) && again.count(position))
        << "after Owned the speed is not owned again; alerts: " << m.alerts(handle).size();

    // What cannot be done is told in an alert naming the interaction in its HLA 1.3 form.
    modify("Owned", "nosuch", speed);
    ASSERT_TRUE(tickUntil(
        *m.rti, [&] { return !m.alerts(handle).empty(); }, 20))
        << "no alert for an unknown object";
    EXPECT_EQ(nul("Manager.Federate.Adjust.ModifyAttributeState: Object not known."), m.alerts(handle).back());

    // Asked under its own handle for an object it never discovered, the manager is answered by the object's
    // owner on its behalf: the registered class and the name, no known class.
    {
      std::size_t const first = m.reports("ReportObjectInformation").size();
      m.send("Request.RequestObjectInformation", {{"Federate", std::to_string(m.self)}, {"ObjectInstance", "car1"}});
      bool const answered = tickUntil(
          *m.rti, [&] { return m.reports("ReportObjectInformation").size() > first; }, 10);
      EXPECT_TRUE(answered) << "no object information on the manager's behalf";
      Values const report = answered ? m.reports("ReportObjectInformation").back() : Values();
      auto const p = [&](char const* name) { return m.at(report, "ReportObjectInformation", name); };
      EXPECT_EQ(nul(std::to_string(m.self)), p("Federate"));
      EXPECT_EQ(nul("car1"), p("ObjectInstance"));
      EXPECT_EQ(nul(std::to_string(vehicle)), p("RegisteredClass"));
      EXPECT_EQ("(none)", p("KnownClass"));
    }

    // Service reporting: refused (and no alert) while the managed federate subscribes its own reports.
    auto const serviceReports = [&] {
      std::size_t n = 0;
      for (Values const& v : m.reports("ReportServiceInvocation"))
        if (m.at(v, "ReportServiceInvocation", "Federate") == nul(handle)) ++n;
      return n;
    };
    auto const step = [&](char word) {
      child.say(word);
      EXPECT_EQ('d', child.hear(30000)) << word << " " << child.report(1000);
      tickFor(*m.rti, 1.0);
    };
    std::size_t const alertsBefore = m.alerts(handle).size();
    step('r');
    m.send("Adjust.SetServiceReporting", {{"Federate", handle}, {"ReportingState", "True"}});
    step('s');
    EXPECT_EQ(0u, serviceReports()) << "reporting was switched on for a federate subscribing its own reports";
    EXPECT_EQ(alertsBefore, m.alerts(handle).size()) << "the refusal was alerted";
    // Unsubscribed, reporting goes on, and the federate may no longer subscribe its reports.
    step('u');
    m.send("Adjust.SetServiceReporting", {{"Federate", handle}, {"ReportingState", "True"}});
    step('s');
    EXPECT_LT(0u, serviceReports()) << "reporting did not go on";
    step('g');
    m.send("Adjust.SetServiceReporting", {{"Federate", handle}, {"ReportingState", "False"}});
    tickFor(*m.rti, 0.5);

    child.say('q');
    EXPECT_EQ("", child.report(40000));
    m.leave(federation);
  });
}

// The managed federate of the time services: tells its handle and ticks until 'q', then reports the grants.
std::string timed(char const* federation, int up, int down) {
  Recorder federate;
  RTI::FederateHandle self = 0;
  auto rti = joinedTo(federation, "Timed", federate, theMomFed, &self);
  tellAndTickUntilQuit(*rti, self, up, down);
  std::string failures;
  if (!federate.has("regulating 0")) failures += "regulation was never enabled at 0; ";
  if (!federate.has("granted 5")) failures += "no grant of 5; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

TEST(MomServices13, TimeServicesTakeTheirTimesAsTextAndRefuseATextThatIsNoTime) {
  QOR_RUN_IN_PRIVATE_NETNS({
    char const* const federation = "MomTime13";
    MomRun run("momtime13", 27482, "239.17.0.182");
    ASSERT_EQ("", run.start(federation, [&](int up, int down) { return timed(federation, up, down); },
                            {"FederateType", "TimeRegulating", "Lookahead", "FederateTime"}));
    Manager& m = *run.manager;
    Forked& child = *run.child;
    m.subscribe("Alert");
    RTI::FederateHandle const managed = hearHandle(child);
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);
    std::string const object = m.federateObject("Timed");
    ASSERT_FALSE(object.empty()) << "the managed federate's object was not discovered";
    EXPECT_EQ("HLA_Federate" + std::to_string(managed), object);
    std::string const handle = object.substr(std::string("HLA_Federate").size());
    auto const becomes = [&](char const* attribute, std::string const& text) {
      return tickUntil(
          *m.rti, [&] { return m.attributeOf(object, attribute) == nul(text); }, 10);
    };

    m.send("Service.EnableTimeRegulation", {{"Federate", handle}, {"FederationTime", "0"}, {"Lookahead", "2.5"}});
    EXPECT_TRUE(becomes("TimeRegulating", "True")) << m.attributeOf(object, "TimeRegulating");
    EXPECT_TRUE(becomes("Lookahead", "2.5")) << m.attributeOf(object, "Lookahead");
    m.send("Service.TimeAdvanceRequest", {{"Federate", handle}, {"FederationTime", "5"}});
    EXPECT_TRUE(becomes("FederateTime", "5")) << m.attributeOf(object, "FederateTime");
    // A longer lookahead takes effect at once (a shorter one only as time advances).
    m.send("Service.ModifyLookahead", {{"Federate", handle}, {"lookahead", "4"}});
    EXPECT_TRUE(becomes("Lookahead", "4")) << m.attributeOf(object, "Lookahead");

    // A text that is no time: the service is refused with an alert, the time stays.
    struct Case {
      char const* service;
      std::vector<std::pair<char const*, std::string>> parameters;
      std::string alert;
    } const refused[] = {
        {"Service.TimeAdvanceRequest",
         {{"Federate", handle}, {"FederationTime", "abc"}},
         "Manager.Federate.Service.TimeAdvanceRequest: InvalidLogicalTime  Invalid FederationTime parameter value"},
        {"Service.TimeAdvanceRequest",
         {{"Federate", handle}, {"FederationTime", "7 "}},
         "Manager.Federate.Service.TimeAdvanceRequest: InvalidLogicalTime  Invalid FederationTime parameter value"},
        {"Service.ModifyLookahead",
         {{"Federate", handle}, {"lookahead", ""}},
         "Manager.Federate.Service.ModifyLookahead: InvalidLookahead  Invalid lookahead parameter value"},
    };
    for (auto const& c : refused) {
      std::size_t const before = m.alerts(handle).size();
      m.send(c.service, c.parameters);
      EXPECT_TRUE(tickUntil(
          *m.rti, [&] { return m.alerts(handle).size() > before; }, 10))
          << "no alert for " << c.service << " " << c.parameters.back().second;
      if (m.alerts(handle).size() > before) {
        EXPECT_EQ(nul(c.alert), m.alerts(handle).back());
      }
    }
    tickFor(*m.rti, 1.5);
    EXPECT_EQ(nul("5"), m.attributeOf(object, "FederateTime"));
    EXPECT_EQ(nul("4"), m.attributeOf(object, "Lookahead"));

    child.say('q');
    EXPECT_EQ("", child.report(40000));
    m.leave(federation);
  });
}

// A service the managed federate's ambassador refuses, or an object name its lookup does not know, is alerted
// with the exception's class and reason once exception reporting is on: the service failed as the federate's own
// call would have. With the concurrent-access switch on, every service a MOM interaction asks for inside the
// federate's tick is refused so, the lookup included, and no time advance is made.
struct Refusals {
  char const* name;
  char const* settings;
  bool guarded;
  int port;
  char const* group;
};

void PrintTo(Refusals const& refusals, std::ostream* os) { *os << refusals.name; }

class MomRefused13 : public ::testing::TestWithParam<Refusals> {};

TEST_P(MomRefused13, AServiceTheAmbassadorRefusesIsAlertedWithItsException) {
  Refusals const variant = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    std::string const federationName = std::string("MomRefused13") + variant.name;
    char const* const federation = federationName.c_str();
    MomRun run("momrefused13", variant.port, variant.group);
    ASSERT_EQ("", run.start(
                      federation,
                      [&](int up, int down) {
                        Recorder federate;
                        RTI::FederateHandle self = 0;
                        auto rti = joinedTo(federation, "Refusing", federate, theMomFed, &self);
                        tellAndTickUntilQuit(*rti, self, up, down);
                        rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
                        return std::string();
                      },
                      {"FederateType", "FederateTime"}, theMomFed, variant.settings));
    Manager& m = *run.manager;
    Forked& child = *run.child;
    m.subscribe("Alert");
    RTI::FederateHandle const managed = hearHandle(child);
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);
    std::string const handle = std::to_string(managed);
    std::string const object = m.federateObject("Refusing");
    ASSERT_FALSE(object.empty()) << "the managed federate's object was not discovered";
    m.send("Adjust.SetExceptionLogging", {{"Federate", handle}, {"LoggingState", "True"}});

    struct Case {
      char const* service;
      std::vector<std::pair<char const*, std::string>> parameters;
      char const* unguarded;  // null: the service is made
    } const refused[] = {
        {"Service.LocalDeleteObjectInstance", {{"ObjectInstance", "nosuch"}}, "ObjectNotKnown"},
        {"Service.DisableTimeRegulation", {}, "TimeRegulationWasNotEnabled"},
        {"Service.PublishInteractionClass", {{"InteractionClass", "99999"}}, "InteractionClassNotDefined"},
        {"Service.UnsubscribeObjectClass", {{"ObjectClass", "99999"}}, "ObjectClassNotDefined"},
        {"Service.TimeAdvanceRequest", {{"FederationTime", "5"}}, nullptr},
    };
    std::size_t expected = 0;
    for (auto const& c : refused) {
      char const* const exception = variant.guarded ? "ConcurrentAccessAttempted" : c.unguarded;
      if (!exception) continue;
      ++expected;
      std::vector<std::pair<char const*, std::string>> parameters{{"Federate", handle}};
      parameters.insert(parameters.end(), c.parameters.begin(), c.parameters.end());
      std::size_t const before = m.alerts(handle).size();
      m.send(c.service, parameters);
      ASSERT_TRUE(tickUntil(
          *m.rti, [&] { return m.alerts(handle).size() > before; }, 10))
          << "no alert for " << c.service;
      std::vector<Values> const all = m.reports("Alert");
      Values const& alert = all.back();
      std::string const description = m.at(alert, "Alert", "AlertDescription");
      EXPECT_EQ(0u, description.rfind(std::string(exception) + ": ", 0)) << c.service << ": " << description;
      EXPECT_EQ(nul("RTI exception"), m.at(alert, "Alert", "AlertSeverity")) << c.service;
    }
    // One alert each, none from the MOM observer that saw the same refusals; the refused advance made none.
    tickFor(*m.rti, 1.5);
    EXPECT_EQ(expected, m.alerts(handle).size());
    if (variant.guarded) {
      EXPECT_EQ(nul("0"), m.attributeOf(object, "FederateTime"));
    }

    child.say('q');
    EXPECT_EQ("", child.report(40000));
    m.leave(federation);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Switch, MomRefused13,
    ::testing::Values(Refusals{"Unguarded", "(setqb RTI_throwExceptionOnConcurrentAccess 0)\n", false, 27489,
                               "239.17.0.189"},
                      Refusals{"Guarded", "(setqb RTI_throwExceptionOnConcurrentAccess 1)\n", true, 27490,
                               "239.17.0.190"}),
    [](::testing::TestParamInfo<Refusals> const& info) { return std::string(info.param.name); });

// The managed federate of the save: saves and restores as the federation asks, then answers the manager's
// MOM requests again until 'q'.
std::string saving(char const* federation, int up, int down) {
  Recorder federate;
  RTI::FederateHandle self = 0;
  auto rti = joinedTo(federation, "Saving", federate, theMomFed, &self);
  sayHandle(up, self);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  rti->publishObjectClass(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
  rti->registerObjectInstance(vehicle, "car2");
  say(up, 'j');
  std::string failures;
  auto const check = checkInto(failures);
  check(tickUntil(
            *rti, [&] { return federate.has("save m1"); }, 30),
        "no save initiated");
  rti->federateSaveBegun();
  rti->federateSaveComplete();
  check(tickUntil(
            *rti, [&] { return federate.has("saved"); }, 30),
        "never saved");
  check(tickUntil(
            *rti, [&] { return federate.has("restore m1"); }, 30),
        "no restore initiated");
  rti->federateRestoreComplete();
  check(tickUntil(
            *rti, [&] { return federate.has("restored"); }, 30),
        "never restored");
  say(up, 'r');
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end && hear(down, 0) != 'q') rti->tick(0.01, 0.05);
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

TEST(MomServices13, AFederationWithTheMomOnSavesAndRestoresAndItsMomAnswersAfterwards) {
  QOR_RUN_IN_PRIVATE_NETNS({
    char const* const federation = "MomSave13";
    MomRun run("momsave13", 27483, "239.17.0.183");
    ASSERT_EQ("", run.start(federation, [&](int up, int down) { return saving(federation, up, down); },
                            {"FederateType", "FederateState"}));
    Manager& m = *run.manager;
    Forked& child = *run.child;
    m.subscribe("ReportObjectInformation");
    m.subscribe("Alert");
    RTI::FederateHandle const managed = hearHandle(child);
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);
    std::string const object = m.federateObject("Saving");
    ASSERT_FALSE(object.empty()) << "the managed federate's object was not discovered";
    EXPECT_EQ("HLA_Federate" + std::to_string(managed), object);
    std::string const handle = object.substr(std::string("HLA_Federate").size());

    Watcher& w = m.watcher;
    // Each alert carries the next identifier; the identifiers continue from the saved one after the restore.
    auto const alertAfter = [&](std::string const& id) {
      std::size_t const before = m.alerts(handle).size();
      m.send("Adjust.ModifyAttributeState",
             {{"Federate", handle}, {"ObjectInstance", "nosuch"}, {"Attribute", "1"}, {"AttributeState", "Owned"}});
      std::string got = "(no alert)";
      tickUntil(
          *m.rti,
          [&] {
            std::vector<Values> const all = m.reports("Alert");
            std::size_t n = 0;
            for (Values const& v : all)
              if (m.at(v, "Alert", "Federate") == nul(handle) && n++ == before) got = m.at(v, "Alert", "AlertID");
            return got != "(no alert)";
          },
          10);
      EXPECT_EQ(nul(id), got) << "alert " << before + 1;
    };
    alertAfter("1");
    m.rti->requestFederationSave("m1");
    ASSERT_TRUE(tickUntil(
        *m.rti, [&] { return w.has("save m1"); }, 30))
        << child.report(1000);
    m.rti->federateSaveBegun();
    m.rti->federateSaveComplete();
    ASSERT_TRUE(tickUntil(
        *m.rti, [&] { return w.has("saved"); }, 30))
        << "the federation was not saved\n"
        << run.dorazad->log();
    alertAfter("2");
    m.rti->requestFederationRestore("m1");
    ASSERT_TRUE(tickUntil(
        *m.rti, [&] { return w.has("restore m1"); }, 30))
        << "no restore initiated\n"
        << run.dorazad->log();
    m.rti->federateRestoreComplete();
    ASSERT_TRUE(tickUntil(
        *m.rti, [&] { return w.has("restored"); }, 30))
        << "the federation was not restored\n"
        << run.dorazad->log();
    ASSERT_EQ('r', child.hear(40000)) << child.report(1000);

    // The restored MOM answers and reports as before.
    m.send("Request.RequestObjectInformation", {{"Federate", handle}, {"ObjectInstance", "car2"}});
    EXPECT_TRUE(tickUntil(
        *m.rti,
        [&] {
          for (Values const& v : m.reports("ReportObjectInformation"))
            if (m.at(v, "ReportObjectInformation", "ObjectInstance") == nul("car2")) return true;
          return false;
        },
        20))
        << "the restored federate's MOM does not answer";
    EXPECT_TRUE(tickUntil(
        *m.rti, [&] { return m.attributeOf(object, "FederateState") == nul("Running"); }, 20))
        << m.attributeOf(object, "FederateState");
    alertAfter("2");

    child.say('q');
    EXPECT_EQ("", child.report(40000));
    m.leave(federation);
  });
}

// The managed federate of a FED file short of a parameter: tells its handle, then ticks until 'q' and reports
// any Signal interaction it received.
std::string shortOfActive(char const* federation, std::string const& fed, int up, int down) {
  Recorder federate;
  RTI::FederateHandle self = 0;
  auto rti = joinedTo(federation, "Short", federate, fed, &self);
  tellAndTickUntilQuit(*rti, self, up, down);
  std::string failures;
  for (auto const& arrival : federate.arrivals)
    if (arrival.rfind("signal:", 0) == 0) failures += "a Signal arrived: the subscription was made; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

// A FED file whose SubscribeInteractionClass class lacks the optional Active parameter: every such service
// interaction fails on the name, also when the sender leaves Active out, and no subscription is made.
TEST(MomServices13, AServiceClassShortOfAnOptionalParameterInTheFedFileNeverPerforms) {
  QOR_RUN_IN_PRIVATE_NETNS({
    char const* const federation = "MomShort13";
    MomRun run("momshort13", 27484, "239.17.0.184");
    std::string fed = QorTest::readFile(theMomFed);
    std::string const from = "(class SubscribeInteractionClass reliable receive";
    std::size_t const at = fed.find(from);
    ASSERT_NE(std::string::npos, at);
    std::size_t const active = fed.find("\n", fed.find("(parameter InteractionClass)", at));
    std::size_t const close = fed.find(")", fed.find("(parameter Active", active));
    fed.erase(active, close + 1 - active);
    ASSERT_EQ(std::string::npos, fed.substr(at, 120).find("Active")) << fed.substr(at, 120);
    std::string const shortFed = run.dir.file("short13.fed", fed);
    ASSERT_EQ("", run.start(
                      federation, [&](int up, int down) { return shortOfActive(federation, shortFed, up, down); },
                      {"FederateType"}, shortFed));
    Manager& m = *run.manager;
    Forked& child = *run.child;
    m.subscribe("Alert");
    RTI::FederateHandle const managed = hearHandle(child);
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);
    std::string const handle = std::to_string(managed);
    RTI::InteractionClassHandle const signal = m.rti->getInteractionClassHandle("Signal");
    m.rti->publishInteractionClass(signal);

    m.send("Service.SubscribeInteractionClass", {{"Federate", handle}, {"InteractionClass", std::to_string(signal)}});
    EXPECT_TRUE(tickUntil(
        *m.rti, [&] { return !m.alerts(handle).empty(); }, 10))
        << "no alert for the service class short of Active";
    if (!m.alerts(handle).empty()) {
      EXPECT_EQ(0u, m.alerts(handle).front().rfind("Manager.Federate.Service.SubscribeInteractionClass: NameNotFound", 0))
          << m.alerts(handle).front();
    }
    tickFor(*m.rti, 1.0);
    for (int i = 0; i < 3; ++i) {
      m.rti->sendInteraction(signal, *parameters({{m.rti->getParameterHandle("text", signal), nul("on")}}), "signal");
      tickFor(*m.rti, 0.3);
    }
    tickFor(*m.rti, 1.0);

    child.say('q');
    EXPECT_EQ("", child.report(40000));
    m.leave(federation);
  });
}

}  // namespace
