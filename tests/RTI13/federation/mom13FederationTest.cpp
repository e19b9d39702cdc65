// The HLA 1.3 MOM of a federation through a real dorazad and the hubrelay it starts, inside a private network
// namespace: a managing federate written to the HLA 1.3 API watches a managed HLA 1.3 federate in a process of
// its own. It discovers the managed federate's Manager.Federate object and reads its attributes in the HLA 1.3
// text forms, asks for the federate's publications and reads the reports, and switches the federate's service
// reporting on and off with the adjust interaction, reading the service reports in between.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <fedtime.hh>
#include <map>
#include <memory>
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

// Both processes join under this one name, and the managing side destroys the federation by it at
// the end, so the two federates meet only while they share it.
char const* const theFederation = "Mom13";
// Has two uses: the FED file both federates join with, and the text expected back in the FEDid
// attribute. The comparison is of the whole path, so FEDid must come back exactly as it was handed
// to the join.
std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";

// Builds the settings for both federates. The test stores them with useSettings before it forks
// the managed federate, so one file serves parent and child. The MOM has to be on here, since what
// the manager reads comes from it.
std::string federateRid(daztest::Network const& net) {
  std::wstring const settings =
      daztest::federateSettings(false,
                                "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_momFederateUpdateInterval 1)\n(setqb "
                                "RTI_enableNameReservation 0)\n",
                                net);
  // Each wide character is narrowed to one char, which keeps the text intact only while the
  // settings stay plain ASCII.
  return std::string(settings.begin(), settings.end());
}

// The one way into the federation for both processes. The manager does not wait for the child's
// 'j' before it joins, so either federate may get here first, and both therefore pass the same
// name and FED file. The federate's handle is written to the last argument.
std::unique_ptr<RTI::RTIambassador> joined(char const* name, RTI::FederateAmbassador& federate,
                                           RTI::FederateHandle& handle) {
  return joinedTo(theFederation, name, federate, theMomFed, &handle);
}

using Watcher = MomWatcher<>;

// The managed federate: publishes a vehicle class and an interaction, then ticks; at each 's' it ticks a
// second (so that adjust interactions sent before have arrived), calls three services, one of them failing,
// and answers 'd'; it leaves at 'q'.
std::string managed(int up, int down) {
  // Declared before the ambassador so that it is destroyed after it: the ambassador holds a
  // reference to it for callbacks. Its callbacks do nothing, because what this federate receives
  // is judged from the manager's side, through the MOM's reports.
  NullFederateAmbassador federate;
  RTI::FederateHandle self = 0;
  auto rti = joined("Managed", federate, self);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  // Only two attributes are named, yet the manager expects three in the publication report:
  // privilegeToDelete is listed with them.
  auto const both =
      attributes({rti->getAttributeHandle("speed", vehicle), rti->getAttributeHandle("position", vehicle)});
  rti->publishObjectClass(vehicle, *both);
  // Signal must be the only interaction class published at this stage, because the manager
  // compares the first publication report with this single handle. Fire is published later, on
  // 's'.
  rti->publishInteractionClass(rti->getInteractionClassHandle("Signal"));
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Signal"));
  // RTI_FALSE makes this subscription passive, while the one to Signal is active by default. The
  // manager relies on the pair: it expects Signal's handle followed by "/active", then Fire's
  // followed by "/passive".
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Fire"), RTI::RTI_FALSE);
  // The manager later asks for this object by the name "car1" and expects Vehicle as both its
  // registered and its known class.
  rti->registerObjectInstance(vehicle, "car1");
  // Said only after every declaration and the registration, so that the requests the manager sends
  // after hearing it find them all made.
  say(up, 'j');
  std::string failures;
  // Ends the loop even if the manager stops talking, for instance after a failed assertion. It
  // stays below the 90 given to Forked, which leaves time for the resign check and the report.
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(80);
  while (std::chrono::steady_clock::now() < end) {
    // A wait of zero only looks whether a word has come, so the loop keeps ticking between words
    // and the MOM's requests go on being answered.
    char const word = hear(down, 0);
    if (word == 'q') break;
    if (word == 's') {
      // The word comes through a pipe and the reporting switch through the federation, so nothing
      // orders one after the other. Without this second of ticking the calls below could be made
      // before the switch has taken effect.
      tickFor(*rti, 1.0);
      rti->publishInteractionClass(rti->getInteractionClassHandle("Fire"));
      // The handle is dropped: the call is made for the service report it causes, with "Vehicle"
      // as first argument and the class's handle as second.
      rti->getObjectClassHandle("Vehicle");
      // The call meant to fail, so that a report with a False success indicator exists. An empty
      // text from failureOf means that the call went through, which is the error here.
      if (failureOf([&] { rti->getObjectClassHandle("NoSuchClass"); }).empty())
        failures += "an unknown class was found; ";
      say(up, 'd');
    }
    // Gives the RTI time to deliver callbacks and MOM requests, and keeps the loop from spinning
    // while no word has come.
    rti->tick(0.01, 0.05);
  }
  // The manager had it resign through the MOM before it said 'q'.
  std::string const resign =
      failureOf([&] { rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES); });
  // rfind from position 0 returns 0 only when the text begins with the exception's name. Had this
  // federate still been joined, the resign would succeed, failureOf would give "", rfind would
  // give npos, and the failure would be recorded.
  if (resign.rfind("FederateNotExecutionMember", 0) != 0)
    failures += "still joined after the MOM resign: " + resign + "; ";
  // Empty when all went as expected; the manager compares the child's report with "".
  return failures;
}

// The steps build on one another and their order matters: the managed federate's object is found
// first, since its name yields the handle that addresses every later request. Publications are
// read before 's' makes the child publish Fire, and the resignation through the MOM comes last,
// before 'q' has the child confirm that it is no longer a member.
TEST(Mom13Federation, ManagerReadsTheFederateObjectReportsAndServiceReportsInTheTextForms) {
  // The managed federate is forked inside the namespace after the dorazad's forwarder has started
  // and the settings are in place, so it inherits both. An ASSERT leaves this block at once, while
  // an EXPECT lets the later steps run.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom13");
    daztest::Network net;
    net.port = 27451;
    net.group = "239.17.0.51";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net));
    Forked child(90, managed);
    ASSERT_TRUE(child.started());

    Watcher watcher;
    RTI::FederateHandle self = 0;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      // An exception here is turned into a test failure that carries the dorazad's log, since a
      // refused join often can be explained only from there.
      rti = joined("Manager", watcher, self);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    RTI::ObjectClassHandle const federateClass = rti->getObjectClassHandle("Manager.Federate");
    std::vector<std::string> const names = {"FederateHandle",
                                            "FederateType",
                                            "TimeConstrained",
                                            "TimeRegulating",
                                            "AsynchronousDelivery",
                                            "FederateState",
                                            "TimeManagerState",
                                            "FederateTime",
                                            "Lookahead",
                                            "ROlength",
                                            "TSOlength",
                                            "FEDid"};
    std::map<std::string, RTI::AttributeHandle> attribute;
    std::vector<RTI::AttributeHandle> all;
    for (auto const& name : names)
      all.push_back(attribute[name] = rti->getAttributeHandle(name.c_str(), federateClass));
    rti->subscribeObjectClassAttributes(federateClass, *attributes(all));

    auto const interaction = [&](char const* name) {
      // Takes the name below Manager.Federate: "Report.ReportServiceInvocation" is looked up as
      // "Manager.Federate.Report.ReportServiceInvocation". The joined string is a temporary that
      // lives until the call has returned.
      return rti->getInteractionClassHandle((std::string("Manager.Federate.") + name).c_str());
    };
    RTI::InteractionClassHandle const objectPublication = interaction("Report.ReportObjectPublication");
    RTI::InteractionClassHandle const interactionPublication = interaction("Report.ReportInteractionPublication");
    RTI::InteractionClassHandle const serviceReport = interaction("Report.ReportServiceInvocation");
    RTI::InteractionClassHandle const requestPublications = interaction("Request.RequestPublications");
    RTI::InteractionClassHandle const requestSubscriptions = interaction("Request.RequestSubscriptions");
    RTI::InteractionClassHandle const interactionSubscription = interaction("Report.ReportInteractionSubscription");
    RTI::InteractionClassHandle const enableAsynchronous = interaction("Service.EnableAsynchronousDelivery");
    RTI::InteractionClassHandle const setServiceReporting = interaction("Adjust.SetServiceReporting");
    for (RTI::InteractionClassHandle cls :
         {objectPublication, interactionPublication, serviceReport, interactionSubscription})
      rti->subscribeInteractionClass(cls);
    for (RTI::InteractionClassHandle cls : {requestSubscriptions, enableAsynchronous})
      rti->publishInteractionClass(cls);
    rti->publishInteractionClass(requestPublications);
    rti->publishInteractionClass(setServiceReporting);
    auto const parameter = [&](RTI::InteractionClassHandle cls, char const* name) {
      // Takes the class first, the reverse of the RTI's own order. Names such as "Federate" occur
      // in several classes, so the handle is looked up for the very class that is sent or read.
      return rti->getParameterHandle(name, cls);
    };

    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);
    // The managed federate's object: the federate object whose type is the managed federate's. What an object
    // publishes of its own accord depends on when the manager subscribed, so each one's attributes are asked for
    // as soon as it is discovered.
    std::string managedName;
    std::set<RTI::ObjectHandle> asked;
    ASSERT_TRUE(tickUntil(
        *rti,
        [&] {
          // This runs again after each tick, so it looks through all objects known so far: the
          // manager's own federate object may be among them, and values may arrive over several
          // ticks.
          for (auto const& [object, name] : watcher.names) {
            // What follows this prefix is later used as the federate's handle in text form:
            // HLA_Federate2 would give "2".
            if (name.rfind("HLA_Federate", 0) != 0) continue;
            // insert reports true only the first time an object is seen, so each object's
            // attributes are requested once however often the condition is evaluated.
            if (asked.insert(object).second) rti->requestObjectAttributeValueUpdate(object, *attributes(all));
            Values const* values = watcher.object(name);
            // The order of these tests matters: there may be no values yet, and at() throws on an
            // attribute that has not arrived. Once all twelve are present, the type tells the
            // managed federate from the manager, whose object would otherwise match the name
            // prefix too.
            if (values && values->size() == all.size() && values->at(attribute["FederateType"]) == nul("Managed"))
              managedName = name;
          }
          return !managedName.empty();
        },
        20))
        << "the managed federate's object was not discovered with all its attributes; objects: " << [&] {
             // Called on the spot, but only if the assertion fails, as the message is not
             // evaluated otherwise. It lists each object with the number of values received, such
             // as "HLA_Federate2(5) ", which shows whether discovery or the attributes were
             // lacking.
             std::string seen;
             for (auto const& [object, name] : watcher.names)
               seen += name + "(" + std::to_string(watcher.objects[object].size()) + ") ";
             return seen;
           }();
    std::string const handle = managedName.substr(std::string("HLA_Federate").size());

    // The static, conditional and periodic attributes as text with one NUL.
    {
      Values const values = *watcher.object(managedName);
      struct Case {
        // The expected texts are written without their terminator; nul adds it at the comparison,
        // so a value sent without the NUL fails.
        char const* attribute;
        std::string text;
      } const cases[] = {
          {"FederateHandle", handle},
          {"FederateType", "Managed"},
          {"TimeConstrained", "False"},
          {"TimeRegulating", "False"},
          {"AsynchronousDelivery", "False"},
          {"FederateState", "Running"},
          {"TimeManagerState", "Idle"},
          {"FederateTime", "0"},
          {"Lookahead", "0"},
          {"ROlength", "0"},
          {"TSOlength", "0"},
          {"FEDid", theMomFed},
      };
      for (auto const& c : cases) {
        // find is used instead of at, so that a missing attribute is printed as "missing" and the
        // remaining ones are still checked.
        auto found = values.find(attribute[c.attribute]);
        EXPECT_TRUE(found != values.end() && found->second == nul(c.text))
            << c.attribute << ": " << (found == values.end() ? std::string("missing") : found->second);
      }
    }

    // The publications, asked for by the managed federate's handle.
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
    RTI::AttributeHandle const position = rti->getAttributeHandle("position", vehicle);
    rti->sendInteraction(requestPublications, *parameters({{parameter(requestPublications, "Federate"), nul(handle)}}),
                         "");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return !watcher.of(interactionPublication).empty(); }, 20))
        << "no interaction publication report";
    {
      std::vector<Values> const objects = watcher.of(objectPublication);
      ASSERT_EQ(1u, objects.size());
      // The class's published attributes, privilegeToDelete among them, in handle order.
      std::set<RTI::AttributeHandle> const published = {rti->getAttributeHandle("privilegeToDelete", vehicle), speed,
                                                        position};
      std::string list;
      for (RTI::AttributeHandle h : published) list += (list.empty() ? "" : ",") + std::to_string(h);
      EXPECT_EQ((Values{{parameter(objectPublication, "Federate"), nul(handle)},
                        {parameter(objectPublication, "NumberOfClasses"), nul("1")},
                        {parameter(objectPublication, "ObjectClass"), nul(std::to_string(vehicle))},
                        {parameter(objectPublication, "AttributeList"), nul(list)}}),
                objects[0]);
      std::vector<Values> const classes = watcher.of(interactionPublication);
      ASSERT_EQ(1u, classes.size());
      EXPECT_EQ((Values{{parameter(interactionPublication, "Federate"), nul(handle)},
                        {parameter(interactionPublication, "InteractionClassList"),
                         nul(std::to_string(rti->getInteractionClassHandle("Signal")))}}),
                classes[0]);
    }

    // What the federate knows of an object it registered, asked for by the object's name.
    RTI::InteractionClassHandle const requestInformation = interaction("Request.RequestObjectInformation");
    RTI::InteractionClassHandle const information = interaction("Report.ReportObjectInformation");
    rti->subscribeInteractionClass(information);
    rti->publishInteractionClass(requestInformation);
    rti->sendInteraction(requestInformation,
                         *parameters({{parameter(requestInformation, "Federate"), nul(handle)},
                                      {parameter(requestInformation, "ObjectInstance"), nul("car1")}}),
                         "");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return !watcher.of(information).empty(); }, 20))
        << "no object information report";
    {
      Values const report = watcher.of(information)[0];
      auto const p = [&](char const* name) { return parameter(information, name); };
      EXPECT_EQ(nul(handle), report.at(p("Federate")));
      EXPECT_EQ(nul("car1"), report.at(p("ObjectInstance")));
      EXPECT_EQ(nul(std::to_string(vehicle)), report.at(p("RegisteredClass")));
      EXPECT_EQ(nul(std::to_string(vehicle)), report.at(p("KnownClass")));
    }

    // The subscriptions: the interaction classes as one text, the active ones first.
    rti->sendInteraction(requestSubscriptions,
                         *parameters({{parameter(requestSubscriptions, "Federate"), nul(handle)}}), "");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return !watcher.of(interactionSubscription).empty(); }, 20))
        << "no interaction subscription report";
    EXPECT_EQ(nul(std::to_string(rti->getInteractionClassHandle("Signal")) + "/active," +
                  std::to_string(rti->getInteractionClassHandle("Fire")) + "/passive"),
              watcher.of(interactionSubscription)[0].at(parameter(interactionSubscription, "InteractionClassList")));

    // Service reporting switched on: the federate's services come as reports with their argument texts.
    auto const setReporting = [&](char const* state) {
      // Sending does not mean that the switch has happened: callers tick afterwards to let the
      // interaction leave, and the managed federate ticks a second on 's' before it calls
      // anything.
      rti->sendInteraction(setServiceReporting,
                           *parameters({{parameter(setServiceReporting, "Federate"), nul(handle)},
                                        {parameter(setServiceReporting, "ReportingState"), nul(state)}}),
                           "");
    };
    auto const serviceReports = [&] {
      // Collects anew from all reports received so far, so the count only grows. That lets the
      // test wait for four reports (the three services and the callback) and later show that none
      // was added once reporting was off.
      std::vector<Values> found;
      // count is asked before at, which would throw on a report without the Federate parameter.
      // Reports about another federate are passed over.
      for (Values const& v : watcher.of(serviceReport))
        if (v.count(parameter(serviceReport, "Federate")) && v.at(parameter(serviceReport, "Federate")) == nul(handle))
          found.push_back(v);
      return found;
    };
    RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
    RTI::ParameterHandle const signalText = rti->getParameterHandle("text", signal);
    rti->publishInteractionClass(signal);
    setReporting("True");
    tickFor(*rti, 0.5);
    // A callback the managed federate is given is reported too, with the RTI as initiator.
    rti->sendInteraction(signal, *parameters({{signalText, "hello"}}), "hi");
    child.say('s');
    ASSERT_EQ('d', child.hear(30000)) << child.report(1000);
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return serviceReports().size() >= 4; }, 20))
        << "service reports: " << serviceReports().size();
    {
      auto const p = [&](char const* name) { return parameter(serviceReport, name); };
      std::vector<Values> const reports = serviceReports();
      auto const report = [&](std::string const& service, std::string const& first) -> Values const* {
        // The service name alone is not enough: getObjectClassHandle is reported twice, once for
        // "Vehicle" and once for "NoSuchClass". The pointer returned leads into the local copy of
        // the reports, so that copy must outlive its use.
        for (Values const& v : reports)
          if (v.at(p("Service")) == nul(service) && v.at(p("SuppliedArgument1")) == nul(first)) return &v;
        return nullptr;
      };
      std::string const fire = std::to_string(rti->getInteractionClassHandle("Fire"));
      struct Case {
        // The success text also chooses the checks below: "True" has the second argument compared
        // and an empty description expected, "False" has the description examined for the
        // exception.
        char const* service;
        // For the Fire row this points into the string that holds the handle's text, which
        // therefore has to stay alive and unchanged while the cases are used.
        char const* first;
        std::string second;
        char const* success;
      } const cases[] = {
          {"publishInteractionClass", fire.c_str(), "", "True"},
          {"getObjectClassHandle", "Vehicle", std::to_string(vehicle), "True"},
          {"getObjectClassHandle", "NoSuchClass", "0", "False"},
      };
      Values const* callback = nullptr;
      for (Values const& v : reports)
        if (v.at(p("Service")) == nul("receiveInteraction")) callback = &v;
      ASSERT_TRUE(callback) << "the interaction the managed federate received was not reported";
      EXPECT_EQ(nul("RTI"), callback->at(p("Initiator")));
      EXPECT_EQ(nul("True"), callback->at(p("SuccessIndicator")));

      for (auto const& c : cases) {
        Values const* r = report(c.service, c.first);
        // Stops the test before a null pointer is read when no report matches.
        ASSERT_TRUE(r) << c.service << " " << c.first << " not reported";
        // FED marks a call the federate made itself; the callback checked above carries RTI
        // instead.
        EXPECT_EQ(nul("FED"), r->at(p("Initiator"))) << c.service;
        EXPECT_EQ(nul(c.success), r->at(p("SuccessIndicator"))) << c.service;
        if (std::string(c.success) == "True") {
          EXPECT_EQ(nul(c.second), r->at(p("SuppliedArgument2"))) << c.service;
        }
        // An argument the service does not have is still sent, as a text of just the NUL. That
        // differs from the returned argument, which is expected with no bytes at all, hence
        // nul("") here and "" there.
        EXPECT_EQ(nul(""), r->at(p("SuppliedArgument3"))) << c.service;
        EXPECT_EQ(nul(""), r->at(p("SuppliedArgument5"))) << c.service;
        // Empty returned arguments and descriptions travel as values of no bytes.
        EXPECT_EQ("", r->at(p("ReturnedArgument"))) << c.service;
        // Holds for the failed call as well: the identifier is "0" in every case, and the failure
        // shows in the success indicator and the description.
        EXPECT_EQ(nul("0"), r->at(p("ExceptionID"))) << c.service;
        // A failed call's description begins with the exception's class and a colon, followed by
        // text that is left unchecked. As rfind searches at position 0 only, a result of 0 means
        // that the description starts that way.
        if (std::string(c.success) == "True") {
          EXPECT_EQ("", r->at(p("ExceptionDescription"))) << c.service;
        }
        else
          EXPECT_EQ(0u, r->at(p("ExceptionDescription")).rfind("NameNotFound: ", 0))
              << r->at(p("ExceptionDescription"));
      }
    }

    // Switched off again: the same services are no longer reported.
    setReporting("False");
    tickFor(*rti, 0.5);
    std::size_t const before = serviceReports().size();
    rti->sendInteraction(signal, *parameters({{signalText, "again"}}), "hi");
    child.say('s');
    ASSERT_EQ('d', child.hear(30000)) << child.report(1000);
    tickFor(*rti, 1.5);
    EXPECT_EQ(before, serviceReports().size());

    // A service interaction: the managed federate enables asynchronous delivery through its own ambassador,
    // and its object tells the change.
    rti->sendInteraction(enableAsynchronous, *parameters({{parameter(enableAsynchronous, "Federate"), nul(handle)}}),
                         "");
    EXPECT_TRUE(tickUntil(
        *rti, [&] { return watcher.object(managedName)->at(attribute["AsynchronousDelivery"]) == nul("True"); }, 20))
        << "AsynchronousDelivery: " << watcher.object(managedName)->at(attribute["AsynchronousDelivery"]);

    // A service interaction of the object class alone: the class is no longer published.
    RTI::InteractionClassHandle const unpublish = interaction("Service.UnpublishObjectClass");
    rti->publishInteractionClass(unpublish);
    rti->sendInteraction(unpublish,
                         *parameters({{parameter(unpublish, "Federate"), nul(handle)},
                                      {parameter(unpublish, "ObjectClass"), nul(std::to_string(vehicle))}}),
                         "");
    tickFor(*rti, 0.5);
    std::size_t const reportsBefore = watcher.of(interactionPublication).size();
    rti->sendInteraction(requestPublications, *parameters({{parameter(requestPublications, "Federate"), nul(handle)}}),
                         "");
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return watcher.of(interactionPublication).size() > reportsBefore; }, 20))
        << "no second publication report";
    EXPECT_EQ(nul("0"), watcher.of(objectPublication).back().at(parameter(objectPublication, "NumberOfClasses")));

    // A resignation asked through the MOM: the managed federate leaves and its object goes with it.
    RTI::InteractionClassHandle const resign = interaction("Service.ResignFederationExecution");
    rti->publishInteractionClass(resign);
    rti->sendInteraction(
        resign,
        *parameters({{parameter(resign, "Federate"), nul(handle)},
                     {parameter(resign, "ResignAction"), nul("delete objects and release attributes")}}),
        "");
    RTI::ObjectHandle managedObject = 0;
    for (auto const& [object, name] : watcher.names)
      if (name == managedName) managedObject = object;
    EXPECT_TRUE(tickUntil(
        *rti, [&] { return watcher.removed.count(managedObject) != 0; }, 20))
        << "the managed federate's object was not removed";

    child.say('q');
    EXPECT_EQ("", child.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      // A destroy is refused while a federate is still joined, so it is tried up to 40 times, 100
      // ms apart, about four seconds in all. The outcome is not asserted: this is tidying up after
      // the checks are done.
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

}  // namespace
