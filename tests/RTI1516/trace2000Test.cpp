// Traces of 1516-2000 services at notify level 3, through a real dorazad inside a private network namespace: the
// object services with regions give the class line and then, for each region of each attribute-set/region-set
// pair, the region, the number of attributes and the attributes; the time queries give their answer; a call
// refused for an invalid handle is counted like any other; the federation and callback services write the entry
// lines their own traces have and no other.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>
#include <string>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

// A real dorazad of the test's own with the hubrelay it starts: unready() is "" once both serve, else its log;
// settings() those of a federate through it.
struct TraceDorazad {
  // Readiness is asked in two steps, the forwarder first and then dorazad itself; if either fails,
  // the log comes back as the text. Comparing the result with "" in an assertion therefore prints
  // the log as the reason for the failure.
  std::string unready() const { return dorazad.forwarderStarted() && dorazad.ready() ? std::string() : dorazad.log(); }
  // Takes the same net that dorazad was built with, so that the federate and the daemon are set up
  // for one network.
  std::wstring settings() const { return daztest::federateSettings(true, std::string(), net); }
  // Declared first because dorazad's initializer uses it: members are built in declaration order
  // and destroyed in reverse, so the directory outlives the daemon that was given it.
  QorTest::TempDir dir;
  // Must also stay above dorazad, which reads it while being built.
  daztest::Network const net;
  daztest::DorazadRun dorazad{dir, true, net};
};

// The line of the text that begins with lead, without its line end; empty when there is none.
std::string lineOf(std::string const& text, std::string const& lead) {
  // The lead may be found anywhere in the text, not just at the start of a line, so callers pass
  // one that is distinctive as a whole. With "RTI=>" in front and "(" behind,
  // "RTI=>associateRegionsForUpdates(" does not match inside "RTI=>unassociateRegionsForUpdates(".
  std::size_t const at = text.find(lead);
  if (at == std::string::npos) return std::string();
  std::size_t const end = text.find('\n', at);
  // Without a line end the rest of the text is returned. For "a\nRTI=>x(1)\nb" and the lead
  // "RTI=>x(", at is 2 and end is 11, so the nine characters "RTI=>x(1)" come back.
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The region gets its bounds and is committed before any service uses it in a pair. The car is
// registered with the pairs, so its regions can be taken off and then put back; the unsubscription
// comes last. All six calls go into one capture, and the checks afterwards search that single
// text. The later captures then cover the range and dimension queries separately.
TEST(RegionTrace2000, ServicesWithPairsPrintEachRegionWithItsAttributes) {
  // The whole body is an argument of the macro, and it holds commas outside parentheses, as in the
  // declaration of r and d, so the macro has to accept a variable number of arguments.
  QOR_RUN_IN_PRIVATE_NETNS({
    TraceDorazad const run;
    ASSERT_EQ("", run.unready());
    std::wstring const settings =
        run.settings() + L" (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
        L" (setqb RTI_minChannelAddr \"239.18.4.1\") (setqb RTI_maxChannelAddr \"239.18.4.9\")";
    Recorder federate;
    auto rti = ambassador(settings, 20);
    rti->createFederationExecution(L"RegionTrace2000", theVehicles);
    rti->joinFederationExecution(L"Tracer", L"RegionTrace2000", federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516::DimensionHandle const range = rti->getDimensionHandle(L"Range");
    rti1516::RegionHandle const region = rti->createRegion({range});
    rti->setRangeBounds(region, range, rti1516::RangeBounds(0, 50));
    rti->commitRegionModifications({region});
    rti->publishObjectClassAttributes(vehicle, {position});
    rti1516::AttributeHandleSetRegionHandleSetPairVector const pairs{{{position}, {region}}};
    std::string const cls = "(" + narrow(vehicle.toString()) + ")";
    std::string const pairLine = "RTI=> " + narrow(region.toString()) + " 1 (" + narrow(position.toString()) + ")\n";

    std::string printed;
    rti1516::ObjectInstanceHandle car;
    {
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      rti->subscribeObjectClassAttributesWithRegions(vehicle, pairs, true);
      car = rti->registerObjectInstanceWithRegions(vehicle, pairs);
      rti->unassociateRegionsForUpdates(car, pairs);
      rti->associateRegionsForUpdates(car, pairs);
      rti->requestAttributeValueUpdateWithRegions(vehicle, pairs, data("r"));
      rti->unsubscribeObjectClassAttributesWithRegions(vehicle, pairs);
      printed = verbose.all();
    }
    for (std::string const& expected :
         {cls + " active #pairs: 1\n" + pairLine, cls + " 1\n" + pairLine, cls + " #pairs: 1\n" + pairLine}) {
      // Each expected text spans the line break, so the region line must follow its class line
      // directly. The three forms cannot stand in for one another, because what differs comes
      // right after the class handle: " active", " 1" or " #pairs". The search shows that each
      // form occurs, not which of the calls wrote it.
      EXPECT_NE(std::string::npos, printed.find(expected)) << expected << "\nin\n" << printed;
    }
    // The two association services print the pairs right after their entry line.
    for (char const* service : {"RTI=>unassociateRegionsForUpdates(", "RTI=>associateRegionsForUpdates("}) {
      std::size_t const at = printed.find(service);
      ASSERT_NE(std::string::npos, at) << printed;
      std::size_t const lineEnd = printed.find('\n', at);
      // The first pair line at or after the entry must start exactly one character past the
      // entry's line end, so nothing may be printed between the two.
      EXPECT_EQ(lineEnd + 1, printed.find(pairLine, at)) << service << "\n" << printed;
    }
    // The entry lines: what follows the service's name up to the line end, the counts and clocks left out.
    std::string const object = narrow(car.toString());
    struct Entry {
      char const* service;
      // The exact end of the entry line, trailing blank included: "): " and "):" are different
      // results here.
      std::string tail;
    };
    for (Entry const& e : {Entry{"associateRegionsForUpdates", "): " + object + " #pairs:1"},
                           Entry{"unassociateRegionsForUpdates", "): " + object + " #pairs:1"},
                           Entry{"subscribeObjectClassAttributesWithRegions", "): "},
                           Entry{"unsubscribeObjectClassAttributesWithRegions", ")"},
                           Entry{"requestAttributeValueUpdateWithRegions", "):"}}) {
      // The opening parenthesis belongs to the lead, so a service whose name merely begins the
      // same way is not picked up. The line found is the first one of that service in the capture.
      std::string const line = lineOf(printed, std::string("RTI=>") + e.service + "(");
      ASSERT_FALSE(line.empty()) << e.service << "\n" << printed;
      // Compares only the last characters, as many as the tail has. The minimum covers a line
      // shorter than its tail: with 5 and 6 characters the unsigned difference would wrap to a
      // huge position and substr would throw, whereas now the whole line is compared and the check
      // fails with a readable message.
      EXPECT_EQ(e.tail, line.substr(line.size() - std::min(line.size(), e.tail.size()))) << line;
    }
    std::string const unsubscribe = "RTI=>unsubscribeObjectClassAttributesWithRegions(";
    std::string const unsubscribed = lineOf(printed, unsubscribe);
    EXPECT_EQ(unsubscribed.size() - 1, unsubscribed.find_first_not_of("0123456789", unsubscribe.size()))
        << "the count alone in the parentheses: " << unsubscribed;

    // The dimension and range services check their handles first; the entry line then carries them.
    std::string const r = narrow(region.toString()), d = narrow(range.toString());
    std::string ranges;
    {
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      rti->getRangeBounds(region, range);
      EXPECT_THROW(rti->getRangeBounds(rti1516::RegionHandle(), range), rti1516::InvalidRegion);
      rti->getDimensionUpperBound(range);
      rti->getDimensionHandleSet(region);
      ranges = verbose.all();
    }
    std::size_t const first = ranges.find("RTI=>getRangeBounds(");
    ASSERT_NE(std::string::npos, first) << ranges;
    EXPECT_EQ(std::string::npos, ranges.find("RTI=>getRangeBounds(", first + 1)) << "the refused call writes no line";
    std::string const bounds = lineOf(ranges, "RTI=>getRangeBounds(");
    EXPECT_EQ("):", bounds.substr(bounds.size() - 2)) << ranges;
    EXPECT_NE(std::string::npos, ranges.find("):\nRTI=>\t" + r + " " + d + "\n")) << ranges;
    std::string const upper = lineOf(ranges, "RTI=>getDimensionUpperBound(");
    EXPECT_EQ("): " + d + " ", upper.substr(upper.rfind("): "))) << ranges;
    // Counted though refused: the count moves on by two from the first query to the upper bound.
    long const before = std::stol(ranges.substr(first + std::strlen("RTI=>getRangeBounds(")));
    long const after = std::stol(upper.substr(std::strlen("RTI=>getDimensionUpperBound(")));
    EXPECT_EQ(before + 2, after) << ranges;
    EXPECT_NE(std::string::npos,
              ranges.find("RTI=>getDimensionHandleSet(" + std::to_string(after + 1) + "):\nRTI=>\t" + r + "\n"))
        << ranges;
    // The dimension look-up leaves its name line open; the answer follows as a line of its own kind.
    std::string named;
    {
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      EXPECT_EQ(range, rti->getDimensionHandle(L"Range"));
      named = verbose.all();
    }
    EXPECT_NE(std::string::npos, named.find("):\nRTI=>\tRange - RTI=>\tHandle = " + d + "\n")) << named;
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, L"RegionTrace2000");
  });
}

// Regulation with a lookahead of 1.0 is requested and awaited before the capture starts, so the
// lookahead query has a known answer. Whether GALT and LITS are valid is not fixed: the expected
// word follows the returned flag, which is why the expected lines are built after the queries. The
// line break and tab in front of each value keep the plain time "0.0" from matching inside "valid
// 0.0".
TEST(QueryTrace2000, TheTimeQueriesTraceTheirAnswer) {
  // The federation is created with the same time type name that the factory is made for, so the
  // time objects filled by the queries are of the federation's kind.
  QOR_RUN_IN_PRIVATE_NETNS({
    TraceDorazad const run;
    ASSERT_EQ("", run.unready());
    Recorder federate;
    auto rti = ambassador(run.settings() + L" (setqb RTI_timeMgmt 1)", 20);
    rti->createFederationExecution(L"QueryTrace2000", theVehicles, L"HLAfloat64Time");
    rti->joinFederationExecution(L"Asker", L"QueryTrace2000", federate);
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("regulating 0.0"); }, 30));
    auto galt = factory->makeLogicalTime(), lits = factory->makeLogicalTime(), now = factory->makeLogicalTime();
    auto lookahead = factory->makeLogicalTimeInterval();
    std::string printed;
    bool galtValid = false, litsValid = false;
    {
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      galtValid = rti->queryGALT(*galt);
      litsValid = rti->queryLITS(*lits);
      rti->queryLogicalTime(*now);
      rti->queryLookahead(*lookahead);
      printed = verbose.all();
    }
    std::string const expected[] = {
        std::string("\nRTI=>\t") + (galtValid ? "valid " : "invalid ") + narrow(galt->toString()) + "\n",
        std::string("\nRTI=>\t") + (litsValid ? "valid " : "invalid ") + narrow(lits->toString()) + "\n",
        "\nRTI=>\t" + narrow(now->toString()) + "\n", "\nRTI=>\t" + narrow(lookahead->toString()) + "\n"};
    for (std::string const& line : expected) EXPECT_NE(std::string::npos, printed.find(line)) << line << printed;
    EXPECT_EQ("0.0", narrow(now->toString()));
    EXPECT_EQ("1.0", narrow(lookahead->toString()));
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"QueryTrace2000");
  });
}

// The services that check their object handle before their entry line: an invalid handle is refused without any
// entry line (though counted), and a valid one writes the entry line with the handle in the same output.
TEST(EntryTrace2000, AnInvalidObjectIsRefusedBeforeTheEntryLineAndAValidOneIsTracedWithIt) {
  // Runs one table of services twice per row, first with a default-constructed handle and then
  // with a newly registered object. Region, pairs and attribute set are prepared once and stay
  // valid throughout, so the object handle is the only argument that changes between the two
  // calls.
  QOR_RUN_IN_PRIVATE_NETNS({
    TraceDorazad const run;
    ASSERT_EQ("", run.unready());
    std::wstring const settings = run.settings() +
                                  L" (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
                                  L" (setqb RTI_minChannelAddr \"239.18.4.1\") (setqb RTI_maxChannelAddr \"239.18.4.9\")";
    Recorder federate;
    auto rti = ambassador(settings, 20);
    rti->createFederationExecution(L"EntryTrace2000", theVehicles);
    rti->joinFederationExecution(L"Tracer", L"EntryTrace2000", federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516::DimensionHandle const range = rti->getDimensionHandle(L"Range");
    rti1516::RegionHandle const region = rti->createRegion({range});
    rti->setRangeBounds(region, range, rti1516::RangeBounds(0, 50));
    rti->commitRegionModifications({region});
    rti->publishObjectClassAttributes(vehicle, {position});
    rti1516::AttributeHandleSetRegionHandleSetPairVector const pairs{{{position}, {region}}};
    rti1516::AttributeHandleSet const attributes{position};
    rti1516::AttributeHandleSet divested;

    using Call = std::function<void(rti1516::ObjectInstanceHandle)>;
    struct Row {
      // Used for the entry line as well as for the text of the expected exception, so it must be
      // spelled exactly as the service is.
      char const* service;
      // Takes the handle as its argument so that the refused and the valid call run the same code.
      // The lambdas capture locals of the test by reference and must not outlive them.
      Call call;
    };
    std::vector<Row> const rows = {
        {"deleteObjectInstance", [&](rti1516::ObjectInstanceHandle o) { rti->deleteObjectInstance(o, data("d")); }},
        {"localDeleteObjectInstance", [&](rti1516::ObjectInstanceHandle o) { rti->localDeleteObjectInstance(o); }},
        {"associateRegionsForUpdates",
         [&](rti1516::ObjectInstanceHandle o) { rti->associateRegionsForUpdates(o, pairs); }},
        {"unassociateRegionsForUpdates",
         [&](rti1516::ObjectInstanceHandle o) { rti->unassociateRegionsForUpdates(o, pairs); }},
        {"unconditionalAttributeOwnershipDivestiture",
         [&](rti1516::ObjectInstanceHandle o) { rti->unconditionalAttributeOwnershipDivestiture(o, attributes); }},
        {"negotiatedAttributeOwnershipDivestiture",
         [&](rti1516::ObjectInstanceHandle o) {
           rti->negotiatedAttributeOwnershipDivestiture(o, attributes, data("n"));
         }},
        {"confirmDivestiture",
         [&](rti1516::ObjectInstanceHandle o) { rti->confirmDivestiture(o, attributes, data("c")); }},
        {"attributeOwnershipAcquisition",
         [&](rti1516::ObjectInstanceHandle o) { rti->attributeOwnershipAcquisition(o, attributes, data("a")); }},
        {"attributeOwnershipAcquisitionIfAvailable",
         [&](rti1516::ObjectInstanceHandle o) { rti->attributeOwnershipAcquisitionIfAvailable(o, attributes); }},
        {"attributeOwnershipDivestitureIfWanted",
         [&](rti1516::ObjectInstanceHandle o) {
           // The set only receives the service's result; no check reads it, and both calls of the
           // row share it.
           rti->attributeOwnershipDivestitureIfWanted(o, attributes, divested);
         }},
        {"cancelNegotiatedAttributeOwnershipDivestiture",
         [&](rti1516::ObjectInstanceHandle o) { rti->cancelNegotiatedAttributeOwnershipDivestiture(o, attributes); }},
        {"cancelAttributeOwnershipAcquisition",
         [&](rti1516::ObjectInstanceHandle o) { rti->cancelAttributeOwnershipAcquisition(o, attributes); }},
    };
    for (Row const& row : rows) {
      // Prefix and parenthesis make the name exact: the entry for attributeOwnershipAcquisition
      // matches neither attributeOwnershipAcquisitionIfAvailable nor
      // cancelAttributeOwnershipAcquisition.
      std::string const entry = std::string("RTI=>") + row.service + "(";
      // Declared outside the blocks so that the texts remain when the capture has gone out of
      // scope and the checks run.
      std::string printed, failure;
      {
        // Each call has a capture of its own; in a shared one, the valid call's entry line could
        // not be told from one written by the refused call.
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        failure = failureOf([&] { row.call(rti1516::ObjectInstanceHandle()); });
        printed = verbose.all();
      }
      // The exception's name and its text are separated by two blanks, and the text is the bare
      // service name, as in "ObjectInstanceNotKnown  deleteObjectInstance".
      EXPECT_EQ(std::string("ObjectInstanceNotKnown  ") + row.service, failure) << row.service;
      EXPECT_EQ(std::string::npos, printed.find(entry)) << row.service << " traced an invalid handle:\n" << printed;

      // A fresh instance for each valid call: the deletions take theirs away.
      rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
      // The registration lies outside both captures, so the handle can appear in the second one
      // only through the call under test.
      std::string const handle = narrow(car.toString());
      {
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        // The outcome is dropped on purpose: a service may still refuse because of the object's
        // state, such as cancelling an acquisition that was never begun. Only the trace matters
        // here, and failureOf keeps such an exception from ending the test.
        failureOf([&] { row.call(car); });
        printed = verbose.all();
      }
      std::size_t const at = printed.find(entry);
      ASSERT_NE(std::string::npos, at) << row.service << " wrote no entry line:\n" << printed;
      std::string const line = lineOf(printed.substr(at), entry);
      // Skips the entry line and its line end, then takes the next piece of trace. This relies on
      // the entry line being terminated; if nothing follows it, the start equals the text's size
      // and next is empty.
      std::string const next = lineOf(printed.substr(at + line.size() + 1), "RTI=>");
      // The handle ends the entry line of the association services and opens the next line of the others.
      bool const inLine = line.find(" " + handle + " #pairs:1") != std::string::npos;
      // With a start position of 0, rfind tests only the beginning of the line, so the handle has
      // to be the first thing after the tab.
      bool const nextLine = next.rfind("RTI=>\t" + handle, 0) == 0;
      // Either place is accepted for every row; the table does not record which form a service
      // uses.
      EXPECT_TRUE(inLine || nextLine) << row.service << ": " << line << " / " << next;
    }
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, L"EntryTrace2000");
  });
}

// The service count of a traced call: the number after the entry line's opening parenthesis; 0 when none.
unsigned long countOf(std::string const& text, std::string const& entry) {
  std::size_t const at = text.find(entry);
  if (at == std::string::npos) return 0;
  // Reading stops at the first character that is not a digit: "(17 - 5" gives 17. A parenthesis
  // with no number behind it makes stoul throw.
  return std::stoul(text.substr(at + entry.size()));
}

// A refused call may leave no line to read a count from, so the count is seen indirectly, through
// a valid look-up made right after it. If the look-up before the refused call shows 40, the
// refused call takes 41 and the next look-up must show 42.
TEST(EntryTrace2000, ARefusedCallIsCountedLikeAnyOther) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TraceDorazad const run;
    ASSERT_EQ("", run.unready());
    Recorder federate;
    auto rti = ambassador(run.settings(), 20);
    rti->createFederationExecution(L"CountTrace2000", theVehicles);
    rti->joinFederationExecution(L"Counter", L"CountTrace2000", federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
    std::string const probe = "RTI=>getObjectClassHandle(";
    // Each call's count, read from a traced look-up made right after it.
    auto const countAfter = [&](std::function<void()> const& call) {
      // Each measurement gets a new capture, so the look-up found in it is the one made here and
      // not one from an earlier row.
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      // Swallows the expected exception; otherwise the look-up that reveals the count would never
      // run.
      failureOf(call);
      rti->getObjectClassHandle(L"Vehicle");
      // The first match is the look-up itself, since no row calls that service; the entry of
      // getKnownObjectClassHandle does not contain the probe.
      return countOf(verbose.all(), probe);
    };

    struct Row {
      char const* service;
      // Takes no argument, unlike the calls of the previous test, because the invalid handle is of
      // an object in some rows and of an interaction class in others.
      std::function<void()> call;
    };
    std::vector<Row> const rows = {
        {"deleteObjectInstance", [&] { rti->deleteObjectInstance(rti1516::ObjectInstanceHandle(), data("d")); }},
        {"getKnownObjectClassHandle", [&] { rti->getKnownObjectClassHandle(rti1516::ObjectInstanceHandle()); }},
        {"sendInteraction", [&] { rti->sendInteraction(rti1516::InteractionClassHandle(), {}, data("s")); }},
        {"changeAttributeTransportationType",
         [&] {
           // The attribute is a valid one, which leaves the object handle as the only invalid
           // argument.
           rti->changeAttributeTransportationType(rti1516::ObjectInstanceHandle(), {speed}, rti1516::BEST_EFFORT);
         }},
        {"changeInteractionTransportationType",
         [&] { rti->changeInteractionTransportationType(rti1516::InteractionClassHandle(), rti1516::BEST_EFFORT); }},
    };
    for (Row const& row : rows) {
      // The starting count is taken anew for every row, so a miscount in one row does not spread
      // to the next.
      unsigned long const before = countAfter([] {});
      // Zero is what countOf gives when the look-up left no entry line; the comparison below would
      // then say nothing about counting.
      ASSERT_NE(0u, before) << "no traced look-up";
      // The refused call and the look-up after it: two more.
      EXPECT_EQ(before + 2, countAfter(row.call)) << row.service << " with an invalid handle was not counted";
    }
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, L"CountTrace2000");
  });
}

// How often the text holds the lead.
std::size_t occurrences(std::string const& text, std::string const& lead) {
  std::size_t count = 0;
  // The search goes on behind each match, so overlapping matches count once. In "aXbX" the lead
  // "X" is found at 1 and, from 2 on, at 3, which makes 2. The lead must not be empty: the
  // position would never advance and the loop would not end.
  for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + lead.size())) ++count;
  return count;
}

// The rows depend on their order: callbacks are switched off and then on again before the
// resignation, and the federation is destroyed only after the loop. Every call here is valid and
// must succeed, so a missing or extra entry line cannot be put down to a refusal.
TEST(EntryTrace2000, FederationAndCallbackServicesWriteTheirOwnEntryLinesOnly) {
  QOR_RUN_IN_PRIVATE_NETNS({
    TraceDorazad const run;
    ASSERT_EQ("", run.unready());
    Recorder federate;
    auto rti = ambassador(run.settings(), 20);
    rti->createFederationExecution(L"LineTrace2000", theVehicles);
    rti1516::FederateHandle const self = rti->joinFederationExecution(L"Liner", L"LineTrace2000", federate);

    struct Row {
      char const* service;
      std::function<void()> call;
      // An exact number, not a minimum: a second entry line for the same call fails the row as
      // well.
      std::size_t entryLines;  // the timed entry line "RTI=><service>(count - ticks , ...)", where the service has one
    };
    // The resignation last: the others need the join.
    std::vector<Row> const rows = {
        {"registerFederationSynchronizationPoint",
         [&] { rti->registerFederationSynchronizationPoint(L"Lined", data("l"), {self}); }, 1},
        {"disableCallbacks", [&] { rti->disableCallbacks(); }, 0},
        {"enableCallbacks", [&] { rti->enableCallbacks(); }, 0},
        {"resignFederationExecution", [&] { rti->resignFederationExecution(rti1516::NO_ACTION); }, 1},
    };
    for (Row const& row : rows) {
      std::string printed, failure;
      {
        // Holds one call's output only, so that the count below belongs to this row.
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        failure = failureOf(row.call);
        printed = verbose.all();
      }
      // "none" is the answer of failureOf for a call that threw nothing.
      EXPECT_EQ("none", failure) << row.service;
      std::string const lead = std::string("RTI=>") + row.service + "(";
      EXPECT_EQ(row.entryLines, occurrences(printed, lead)) << row.service << ":\n" << printed;
      // No entry line of the count alone, "RTI=><service>(<count>):".
      std::size_t const at = printed.find(lead);
      // Compares where the first "):" begins with the first character after the parenthesis that
      // is not a digit. In "(12):" both are the closing parenthesis, so the line holds the count
      // alone; in "(12 - 34 , ...):" the first non-digit is the blank after 12, so it does not.
      // When the service wrote no entry line, the first condition already makes this false.
      bool const countOnly = at != std::string::npos &&
                             printed.find("):", at) == printed.find_first_not_of("0123456789", at + lead.size());
      EXPECT_FALSE(countOnly) << row.service << ":\n" << printed;
    }
    destroyOnceResigned(*rti, L"LineTrace2000");
  });
}

}  // namespace
