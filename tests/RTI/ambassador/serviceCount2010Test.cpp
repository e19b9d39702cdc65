// The service count of the 1516-2010 name and handle services, as a federate joined through a real dorazad inside
// a private network namespace shows it in its entry lines: every call that passes the join check counts once,
// whether it succeeds or its arguments are refused, and its entry line carries the count; a call refused by the
// join check counts nothing, a call at notify level 2 counts without a line, and the count starts afresh with each
// connect.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "captureNotify.h"
#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

// The entry lines of the text in their order: the service's name and its count ("RTI=>name(count - " or
// "RTI=>name(count):").
std::vector<std::pair<std::string, long>> entryLines(std::string const& text) {
  // Keeps the order of the text and any repeats, and stays empty when no line fits, so the callers
  // assert the size before they read front().
  std::vector<std::pair<std::string, long>> lines;
  std::string const lead = "RTI=>";
  // The header has no step: the body moves at past the line before the first continue, so a
  // skipped line is not read again. An empty text never enters the loop.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    // A last line without a newline ends where the text ends; at then becomes size() + 1, which
    // stops the loop.
    if (end == std::string::npos) end = text.size();
    std::string const line = text.substr(at, end - at);
    at = end + 1;
    // The lead counts only at the very start of a line; a line that has it further in is passed
    // over.
    if (line.compare(0, lead.size(), lead) != 0) continue;
    // In "RTI=>getOrderName(12):" name starts at 5 and stops at 17 on the parenthesis, digits
    // starts at 18 and stops at 20, which gives "getOrderName" and 12. The casts to unsigned char
    // are needed because isalpha and isdigit are undefined for negative values other than EOF.
    std::size_t name = lead.size();
    while (name < line.size() && std::isalpha(static_cast<unsigned char>(line[name]))) ++name;
    // When the line ends with the name this lies one past its end; the loop tests the size before
    // it reads a character.
    std::size_t digits = name + 1;
    while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
    // Drops a line with no name, no parenthesis right after the letters, no digit, or anything but
    // a space or a closing parenthesis after the digits. The size tests stand before the reads of
    // line[name] and line[digits]. A name with a digit or an underscore in it is dropped too,
    // since the letters end early.
    if (name == lead.size() || name >= line.size() || line[name] != '(' || digits == name + 1 ||
        digits >= line.size() || (line[digits] != ' ' && line[digits] != ')'))
      continue;
    // stol gets at least one digit and nothing else, so it always finds a number; a count too
    // large for a long would throw std::out_of_range.
    lines.emplace_back(line.substr(lead.size(), name - lead.size()),
                       std::stol(line.substr(name + 1, digits - name - 1)));
  }
  return lines;
}

// What one call printed at notify level 3.
std::string traced(std::function<void()> const& call) {
  // Entry lines need level 3: the test below finds none at level 2. The capture is made anew for
  // each call, so the text returned belongs to that call alone.
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  try {
    // What was printed before a refusal is still returned, but the caller does not learn whether
    // there was one. An exception that is not the RTI's passes through to the test.
    call();
  } catch (rti1516e::Exception const&) {
    // Refused arguments count like any call; the table says which calls are refused.
  }
  return verbose.all();
}

// The calls hold references to the test's ambassador and handles, so a row can run only while
// those live. A service may have several rows, with good arguments and with refused ones.
struct Case {
  char const* service;
  std::function<void()> call;
};

// The setup services count as well, so the table does not assume a starting number: it reads one
// from a traced getAutomaticResignDirective and expects each row to add exactly one. If that call
// shows 12, the first row must show 13. The reconnect at the end uses the same ambassador object,
// which proves that the connect itself resets the count, not the making of a new ambassador.
TEST(ServiceCount2010, EveryNameAndHandleServiceCountsOnceInItsEntryLineAndTheCountStartsAfreshWithEachConnect) {
  // The order matters: the dorazad must be ready before the federate connects, the federate
  // resigns before the federation is destroyed, and it disconnects before it connects again.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("service-count");
    Network const net;
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    rti1516e::NullFederateAmbassador federate;
    auto rti = connectedWith(federate, federateSettings(false, std::string(), net));

    // The first service after connect is call 1; a call refused for want of a join counts nothing.
    std::string printed = traced([&] { rti->createFederationExecution(L"Counted", theVehicles); });
    printed += traced([&] { rti->getObjectClassHandle(L"Vehicle"); });
    printed += traced([&] { rti->joinFederationExecution(L"Counter", L"Counting", L"Counted"); });
    EXPECT_EQ(
        (std::vector<std::pair<std::string, long>>{{"createFederationExecution", 1}, {"joinFederationExecution", 2}}),
        entryLines(printed))
        << printed;

    rti1516e::FederateHandle const me = rti->getFederateHandle(L"Counter");
    rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
    rti1516e::ParameterHandle const target = rti->getParameterHandle(fire, L"target");
    rti->publishObjectClassAttributes(vehicle, {position});
    rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
    std::wstring const carName = rti->getObjectInstanceName(car);

    long last = 0;
    {
      auto const lines = entryLines(traced([&] { rti->getAutomaticResignDirective(); }));
      ASSERT_EQ(1u, lines.size());
      last = lines.front().second;
    }
    for (Case const& c : std::vector<Case>{
             {"getAutomaticResignDirective", [&] { rti->getAutomaticResignDirective(); }},
             {"setAutomaticResignDirective", [&] { rti->setAutomaticResignDirective(rti1516e::NO_ACTION); }},
             {"setAutomaticResignDirective",
              [&] { rti->setAutomaticResignDirective(static_cast<rti1516e::ResignAction>(6)); }},
             {"getFederateHandle", [&] { rti->getFederateHandle(L"Counter"); }},
             {"getFederateHandle", [&] { rti->getFederateHandle(L"Nobody"); }},
             {"getFederateName", [&] { rti->getFederateName(me); }},
             {"getFederateName", [&] { rti->getFederateName(rti1516e::FederateHandle()); }},
             {"getObjectClassHandle", [&] { rti->getObjectClassHandle(L"Vehicle"); }},
             {"getObjectClassHandle", [&] { rti->getObjectClassHandle(L"NoSuchClass"); }},
             {"getObjectClassName", [&] { rti->getObjectClassName(vehicle); }},
             {"getObjectClassName", [&] { rti->getObjectClassName(rti1516e::ObjectClassHandle()); }},
             {"getKnownObjectClassHandle", [&] { rti->getKnownObjectClassHandle(car); }},
             {"getObjectInstanceHandle", [&] { rti->getObjectInstanceHandle(carName); }},
             {"getObjectInstanceHandle", [&] { rti->getObjectInstanceHandle(L"NoSuchCar"); }},
             {"getObjectInstanceName", [&] { rti->getObjectInstanceName(car); }},
             {"getObjectInstanceName", [&] { rti->getObjectInstanceName(rti1516e::ObjectInstanceHandle()); }},
             {"getAttributeHandle", [&] { rti->getAttributeHandle(vehicle, L"position"); }},
             {"getAttributeHandle", [&] { rti->getAttributeHandle(rti1516e::ObjectClassHandle(), L"position"); }},
             {"getAttributeName", [&] { rti->getAttributeName(vehicle, position); }},
             {"getAttributeName", [&] { rti->getAttributeName(vehicle, rti1516e::AttributeHandle()); }},
             {"getUpdateRateValue", [&] { rti->getUpdateRateValue(L"Slow"); }},
             {"getUpdateRateValue", [&] { rti->getUpdateRateValue(L""); }},
             {"getUpdateRateValueForAttribute", [&] { rti->getUpdateRateValueForAttribute(car, position); }},
             {"getInteractionClassHandle", [&] { rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire"); }},
             {"getInteractionClassName", [&] { rti->getInteractionClassName(fire); }},
             {"getParameterHandle", [&] { rti->getParameterHandle(fire, L"target"); }},
             {"getParameterName", [&] { rti->getParameterName(fire, target); }},
             {"getParameterName", [&] { rti->getParameterName(fire, rti1516e::ParameterHandle()); }},
             {"getOrderType", [&] { rti->getOrderType(L"TimeStamp"); }},
             {"getOrderType", [&] { rti->getOrderType(L"HLAtimestamp"); }},
             {"getOrderName", [&] { rti->getOrderName(static_cast<rti1516e::OrderType>(7)); }},
             {"getTransportationType", [&] { rti->getTransportationType(L"hlareliable"); }},
             {"getTransportationName", [&] { rti->getTransportationName(rti1516e::BEST_EFFORT); }},
             {"normalizeFederateHandle", [&] { rti->normalizeFederateHandle(me); }},
             {"normalizeFederateHandle", [&] { rti->normalizeFederateHandle(rti1516e::FederateHandle()); }},
             {"normalizeServiceGroup", [&] { rti->normalizeServiceGroup(rti1516e::FEDERATION_MANAGEMENT); }},
         }) {
      std::string const text = traced(c.call);
      auto const lines = entryLines(text);
      // Exactly one line: a service that went through another counted service and printed its
      // entry too would give two. It is an assertion because front() of an empty vector is
      // undefined.
      ASSERT_EQ(1u, lines.size()) << c.service << "\n" << text;
      EXPECT_EQ(c.service, lines.front().first) << text;
      // Holds for refused rows too: getFederateHandle with "Nobody" must raise the count just as
      // "Counter" does.
      EXPECT_EQ(last + 1, lines.front().second) << c.service << "\n" << text;
      // Taken from the printed line instead of adding one, so a single wrong count does not fail
      // all the rows after it. After the loop it holds the last row's count; the quiet call then
      // takes last + 1 unseen and getOrderName shows last + 2.
      last = lines.front().second;
    }

    // Below level 3 nothing is printed, yet the call counts.
    {
      CaptureNotify quiet(QORRti::DtVerbose, 2);
      rti->getObjectClassName(vehicle);
      EXPECT_TRUE(entryLines(quiet.all()).empty()) << quiet.all();
    }
    auto const after = entryLines(traced([&] { rti->getOrderName(rti1516e::RECEIVE); }));
    ASSERT_EQ(1u, after.size());
    EXPECT_EQ(last + 2, after.front().second);

    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    destroyOnceResigned(*rti, L"Counted");
    rti->disconnect();

    // A new connect starts the count again.
    rti->connect(federate, rti1516e::HLA_EVOKED, federateSettings(false, std::string(), net));
    auto const afresh = entryLines(traced([&] { rti->listFederationExecutions(); }));
    ASSERT_EQ(1u, afresh.size());
    EXPECT_EQ((std::pair<std::string, long>{"listFederationExecutions", 1}), afresh.front());
    rti->disconnect();
  });
}

}  // namespace
