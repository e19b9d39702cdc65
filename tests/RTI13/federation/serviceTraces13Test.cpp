// The trace lines of HLA 1.3 services at notify level 3, for one joined federate in a private network namespace
// without a dorazad: each service's first line with the service-call count, the tick count and the two clock
// readings, then its argument and result lines in its own format (the lookups with their blanks and missing
// colons, the class name or "ObjectClassNotDefined" of a declaration, the time's printable form and the value
// dump of a timed update, the retraction handle as one number); a call the engine refuses, or one the settings
// switch off, is counted and traced like any other.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "ServiceTraces13";

// Reads "RTI=><service>( count - ticks , elapsed - now " at the start of text: the count, and where the rest
// (from the closing parenthesis on) begins; npos when the text does not start so.
std::size_t afterHeader(std::string const& text, std::string const& service, unsigned long& count) {
  std::string const lead = "RTI=>" + service + "( ";
  if (text.compare(0, lead.size(), lead) != 0) return std::string::npos;
  char const* const start = text.c_str() + lead.size();
  char* end = nullptr;
  count = std::strtoul(start, &end, 10);
  unsigned long ticks = 0;
  double elapsed = 0, now = 0;
  int used = 0;
  if (end == start || std::sscanf(end, " - %lu , %lf - %lf %n", &ticks, &elapsed, &now, &used) != 3 || used == 0)
    return std::string::npos;
  // The scan stops at the closing parenthesis, where every rest below begins.
  return static_cast<std::size_t>(end - text.c_str()) + static_cast<std::size_t>(used);
}

}  // namespace

TEST(ServiceTraces13, EachServiceWritesItsHeaderAndLinesAndEveryCallIsCounted) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("traces13");
    useSettings(dir, "federate.rid",
                withoutDorazad("239.17.9.13", 27913,
                               "(setqb RTI_processingModel 0)\n(setqb RTI_timeMgmt 0)\n(setqb RTI_dataDistMgmt 0)\n"
                               "(setqb RTI_throwExceptionForDisabledService 0)\n"));
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti = joinedTo(theFederation, "Tracer", federate);
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
    RTI::InteractionClassHandle const signal = rti->getInteractionClassHandle("Signal");
    RTI::ParameterHandle const said = rti->getParameterHandle("text", signal);
    std::string const v = std::to_string(vehicle);
    std::string const s = std::to_string(signal);
    std::unique_ptr<RTI::FedTime> const when = timeOf(2.5);
    RTI::ObjectHandle car = 0;
    ForeignRegion region;  // never read: data distribution is off
    std::unique_ptr<RTI::FederateHandleSet> nobody(RTI::FederateHandleSetFactory::create(0));
    auto ignoreRefusal = [](std::function<void()> const& call) {
      try {
        call();
      } catch (RTI::Exception const&) {
      }
    };
    struct Case {
      char const* service;
      // What follows "RTI=><service>( count - ticks , elapsed - now " in the trace, once the call is made.
      std::function<std::string()> rest;
      std::function<void()> call;
    } const cases[] = {
        {"getObjectClassHandle", [&] { return std::string("): \nRTI=>\tVehicle\nRTI=>\tHandle = " + v + "\n"); },
         [&] { rti->getObjectClassHandle("Vehicle"); }},
        {"getAttributeName",
         [&] {
           return std::string("):\nRTI=>\t" + std::to_string(speed) + " " + v + "\nRTI=>\tAttributeName = speed\n");
         },
         [&] { delete[] rti->getAttributeName(speed, vehicle); }},
        {"getTransportationName", [&] { return std::string("):  \nRTI=>\t1\nRTI=>\tTransportationName = reliable\n"); },
         [&] { delete[] rti->getTransportationName(1); }},
        {"getOrderingHandle", [&] { return std::string("):\nRTI=>\tTimeStamp \nRTI=>\tHandle = 1\n"); },
         [&] { rti->getOrderingHandle("TimeStamp"); }},
        {"getOrderingName", [&] { return std::string(")\nRTI=>\t0\nRTI=>\tOrderName = receive\n"); },
         [&] { delete[] rti->getOrderingName(0); }},
        // Refused by the engine: no result line, and still counted.
        {"getObjectInstanceName", [&] { return std::string("): 4242\n"); },
         [&] { ignoreRefusal([&] { delete[] rti->getObjectInstanceName(4242); }); }},
        {"publishObjectClass", [&] { return std::string("):\nRTI=>\tObjectRoot.Vehicle(" + v + ")\n"); },
         [&] { rti->publishObjectClass(vehicle, *attributes({speed})); }},
        {"publishObjectClass", [&] { return std::string("):\nRTI=>\tObjectClassNotDefined(9999)\n"); },
         [&] { ignoreRefusal([&] { rti->publishObjectClass(9999, *attributes({speed})); }); }},
        {"subscribeInteractionClass",
         [&] { return std::string("):\nRTI=>\tInteractionRoot.Signal(" + s + ") active\n"); },
         [&] { rti->subscribeInteractionClass(signal, RTI::RTI_TRUE); }},
        {"registerObjectInstance", [&] { return "):\nRTI=>\tObjectRoot.Vehicle(" + v + ") Car\n"; },
         [&] { car = rti->registerObjectInstance(vehicle, "Car"); }},
        // The time's printable form inside the line, then the short dump of the values.
        {"updateAttributeValues",
         [&] {
           return "):\nRTI=>\t" + std::to_string(car) + " " + printable(*when) + " Tag\nNumValues:           1\n(" +
                  std::to_string(speed) + ", 4) \n";
         },
         [&] {
           rti->updateAttributeValues(car, *values({{speed, "fast"}}), *when, "Tag");
         }},
        {"publishInteractionClass", [&] { return "):\nRTI=>\tInteractionRoot.Signal(" + s + ")\n"; },
         [&] { rti->publishInteractionClass(signal); }},
        {"sendInteraction", [&] { return "):\nRTI=>\t" + s + " Hi\n"; },
         [&] {
           rti->sendInteraction(signal, *parameters({{said, "t"}}), "Hi");
         }},
        {"deleteObjectInstance",
         [&] { return "):\nRTI=>\t" + std::to_string(car) + " " + printable(*when) + " Bye\n"; },
         [&] { rti->deleteObjectInstance(car, *when, "Bye"); }},
        {"registerFederationSynchronizationPoint",
         [&] { return std::string("):\nRTI=>\tLabel Tag\nRTI=>Federate List:\n\n"); },
         [&] { ignoreRefusal([&] { rti->registerFederationSynchronizationPoint("Label", "Tag", *nobody); }); }},
        // Switched off by the settings: the header is written before the switch is read.
        {"unsubscribeObjectClassWithRegion", [&] { return std::string(")\n"); },
         [&] { rti->unsubscribeObjectClassWithRegion(vehicle, region); }},
        {"retract", [&] { return std::string("): " + std::to_string((std::int64_t{3} << 32) + 7) + "\n"); },
         [&] {
           rti->retract(RTI::EventRetractionHandle{7, 3});
         }},
    };
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    std::size_t from = 0;
    unsigned long previous = 0;
    for (Case const& c : cases) {
      c.call();
      std::string const text = verbose.text();
      // Message dumps of the same level may come between two services, never inside a service's lines.
      std::size_t at = text.find(std::string("RTI=>") + c.service + "( ", from);
      ASSERT_NE(std::string::npos, at) << c.service << " wrote no header:\n" << text.substr(from);
      unsigned long count = 0;
      std::size_t const rest = afterHeader(text.substr(at), c.service, count);
      ASSERT_NE(std::string::npos, rest) << c.service << ": " << text.substr(at);
      std::string const expected = c.rest();
      EXPECT_EQ(expected, text.substr(at + rest, expected.size())) << c.service << ": " << text.substr(at);
      if (previous != 0) {
        EXPECT_EQ(previous + 1, count) << c.service << " is not counted once";
      }
      previous = count;
      from = at + rest + expected.size();
    }
    resignAndDestroy(*rti, theFederation);
  });
}
