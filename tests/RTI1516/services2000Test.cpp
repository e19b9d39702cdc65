// 1516-2000 services no other test calls, through a real dorazad inside a private network namespace: the value
// conversions and their trace, the time queries and advances of a lone regulating and constrained federate, joins
// of several ambassadors of one process at once in every processing model, and between two federate processes a
// negotiated ownership transfer with the owners queried, a transport and an order changed, a registration with
// regions and a local delete.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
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

// All tests share this one name. That works because each test goes through throughDorazad, which
// starts a fresh dorazad in the test's own network namespace, so one test's execution never meets
// another's. The name passed to create, join and destroy has to be the same.
std::wstring const theFederation = L"Services2000";

// Adds the time management, data distribution and channel settings to the shared federate
// settings. Each added form begins with a space, so the result can be extended the same way: the
// concurrent joins and the time stamp test append one more (setqb ...) form to it.
std::wstring settingsOf(daztest::Network const& net) {
  return daztest::federateSettings(true, std::string(), net) +
         L" (setqb RTI_timeMgmt 1) (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
         L" (setqb RTI_minChannelAddr \"239.18.2.1\") (setqb RTI_maxChannelAddr \"239.18.2.9\")";
}

// Runs the body with the settings of a federate of a fresh dorazad, the federation created.
void throughDorazad(std::function<void(std::wstring const&)> const& body) {
  // The directory and the network are declared before the dorazad that uses them. Locals are
  // destroyed in reverse order, so the dorazad goes first and both outlive it.
  QorTest::TempDir dir;
  daztest::Network const net;
  daztest::DorazadRun dorazad(dir, true, net);
  // A failed ASSERT returns from this helper only, which is why it returns void. The body is then
  // never run, and the test fails with the dorazad's log as its message.
  ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
  ASSERT_TRUE(dorazad.ready()) << dorazad.log();
  std::wstring const settings = settingsOf(net);
  {
    // The creating ambassador lives in its own block and is gone before the body makes its own.
    // The execution it created stays, so every body joins theFederation without creating it and
    // has to destroy it at its end.
    auto creator = ambassador(settings, 20);
    creator->createFederationExecution(theFederation, theVehicles, L"HLAfloat64Time");
  }
  body(settings);
}

std::string text(std::wstring const& wide) { return narrow(wide); }

TEST(Services2000, ValueConversionsReturnTheEngineNamesAndNumbers) {
  QOR_RUN_IN_PRIVATE_NETNS({
    throughDorazad([](std::wstring const& settings) {
      // The recorder is declared before the ambassador that will call it. If an ASSERT leaves the
      // body early, the ambassador is destroyed first and never holds a reference to a dead
      // federate. The other tests keep the same order.
      Recorder federate;
      auto rti = ambassador(settings, 20);
      // Before the join the order name is refused under the check's own name.
      EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling getOrderingName",
                failureOf([&] { rti->getOrderName(rti1516::RECEIVE); }));
      // Here the refusal text carries the name of the service that was called, unlike the order
      // name above, whose text says getOrderingName.
      EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling getTransportationName",
                failureOf([&] { rti->getTransportationName(rti1516::RELIABLE); }));
      rti1516::FederateHandle const me = rti->joinFederationExecution(L"Converter", theFederation, federate);

      // One conversion to try: a label for the failure message, the call, and the engine's name
      // for the value. The call is stored and runs in the loop below, after the join.
      struct Name {
        char const* what;
        std::function<std::wstring()> call;
        std::string expected;
      };
      std::vector<Name> const names{
          {"receive", [&] { return rti->getOrderName(rti1516::RECEIVE); }, "receive"},
          {"timestamp", [&] { return rti->getOrderName(rti1516::TIMESTAMP); }, "timestamp"},
          {"reliable", [&] { return rti->getTransportationName(rti1516::RELIABLE); }, "HLAreliable"},
          {"best effort", [&] { return rti->getTransportationName(rti1516::BEST_EFFORT); }, "HLAbestEffort"},
          // Out-of-range values map to time-stamp order and best effort: no invalid-type exception.
          {"order 7", [&] { return rti->getOrderName(static_cast<rti1516::OrderType>(7)); }, "timestamp"},
          {"transport 7", [&] { return rti->getTransportationName(static_cast<rti1516::TransportationType>(7)); },
           "HLAbestEffort"},
      };
      // The result is narrowed before the comparison, so a mismatch prints both names as plain
      // text next to the label.
      for (Name const& n : names) EXPECT_EQ(n.expected, text(n.call())) << n.what;
      // The names convert back.
      EXPECT_EQ(rti1516::TIMESTAMP, rti->getOrderType(L"timestamp"));
      // Closes the circle for the two names that the out-of-range values also map to: the text the
      // engine gives is accepted by the engine as input.
      EXPECT_EQ(rti1516::BEST_EFFORT, rti->getTransportationType(L"HLAbestEffort"));

      {
        // The trace names the service itself, its argument on the next line.
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        rti->getOrderName(rti1516::TIMESTAMP);
        std::string const printed = verbose.all();
        // Position 0 means that the service's own line is the very first thing printed. A look-up
        // or check that traced itself before it would move the match and fail here.
        EXPECT_EQ(0u, printed.find("RTI=>getOrderName(")) << printed;
        EXPECT_NE(std::string::npos, printed.find("): \nRTI=>\t1\nRTI=>\tOrderName = timestamp\n")) << printed;
        // The other spelling, which the refusal before the join uses, must not reach the trace of
        // a successful call.
        EXPECT_EQ(std::string::npos, printed.find("getOrderingName")) << printed;
      }

      // The own handle normalizes to its full number, federation execution part included.
      rti1516::VariableLengthData const encoded = me.encode();
      // The size is asserted first because the next lines read b[0] to b[3] directly.
      ASSERT_EQ(4u, encoded.size());
      auto const* b = static_cast<unsigned char const*>(encoded.data());
      // Puts the four bytes together with the most significant first. Adding 0ul widens each byte
      // to unsigned long before the shift, since a byte of 0x80 or more shifted by 24 would not
      // fit an int. Bytes 0, 1, 0, 2 give 1 * 65536 + 2 = 65538.
      unsigned long const number = (0ul + b[0]) << 24 | (0ul + b[1]) << 16 | (0ul + b[2]) << 8 | b[3];
      // The expected value is computed from the encoding alone, so the service is held against a
      // second source instead of against its own output.
      EXPECT_EQ(number, rti->normalizeFederateHandle(me));
      {
        // Its one trace line is the service's own, the number on the next line; the joined check prints nothing.
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        rti->normalizeFederateHandle(me);
        std::string const printed = verbose.all();
        EXPECT_EQ(0u, printed.find("RTI=>normalizeFederateHandle(")) << printed;
        EXPECT_NE(std::string::npos, printed.find("):\nRTI=>\t" + std::to_string(number) + "\n")) << printed;
        EXPECT_EQ(std::string::npos, printed.find("This federate not joined")) << printed;
      }
      // The same four bytes decode back to an equal handle, so a handle can travel as plain data.
      EXPECT_EQ(me, rti->decodeFederateHandle(encoded));
      // A default-constructed handle is invalid. Normalizing it raises an internal error, not an
      // invalid-handle exception.
      EXPECT_TRUE(raises<rti1516::RTIinternalError>([&] { rti->normalizeFederateHandle(rti1516::FederateHandle()); }));
      // A retraction handle: serial number, then federate handle, each a network-order u32.
      struct Retraction {
        std::vector<unsigned char> bytes;
        // Whether the decoded handle counts as valid. Decoding itself is expected to succeed in
        // both rows.
        bool valid;
        // The printed form puts the federate first and the serial number second, the reverse of
        // the byte order.
        std::string shown;
      };
      // The first row is serial 5 with this federate's own handle, shown as its number and then 5.
      // In the second the serial bytes 0, 0, 1, 0 make 256, but the federate part is zero: the
      // handle is invalid even though its serial number is not, and it shows as "0 256".
      std::vector<Retraction> const retractions{
          {{0, 0, 0, 5, b[0], b[1], b[2], b[3]}, true, std::to_string(number) + " 5"},
          {{0, 0, 1, 0, 0, 0, 0, 0}, false, "0 256"},
      };
      for (Retraction const& r : retractions) {
        rti1516::MessageRetractionHandle const h =
            rti->decodeMessageRetractionHandle(rti1516::VariableLengthData(r.bytes.data(), r.bytes.size()));
        EXPECT_EQ(r.valid, h.isValid()) << r.shown;
        EXPECT_EQ(r.shown, text(h.toString()));
        // Encoding has to give back the very bytes decoded, for the invalid handle too, so a zero
        // federate part is carried through instead of being rejected or rewritten.
        rti1516::VariableLengthData const again = h.encode();
        ASSERT_EQ(8u, again.size());
        EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.end()), bytes(again)) << r.shown;
      }

      // The FDD's dimension bound.
      rti1516::DimensionHandle const range = rti->getDimensionHandle(L"Range");
      // Regions in the other tests stay within this bound; the widest range used there is 15 to
      // 40. A lower bound in the FDD would have to be checked against them.
      EXPECT_EQ(100ul, rti->getDimensionUpperBound(range));
      EXPECT_TRUE(raises<rti1516::InvalidDimensionHandle>(
          [&] { rti->getDimensionUpperBound(rti1516::DimensionHandle()); }));

      // A class the object model does not hold is refused with the model's empty text; a bad handle names the
      // service.
      rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
      rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
      rti1516::VariableLengthData const known = vehicle.encode();
      // Starts from the encoding of a real class handle, so that length and layout are right and
      // just the class number is wrong.
      std::vector<unsigned char> foreign(static_cast<unsigned char const*>(known.data()),
                                         static_cast<unsigned char const*>(known.data()) + known.size());
      // front() on an empty vector is undefined, so an empty encoding has to stop the test here.
      ASSERT_FALSE(foreign.empty());
      foreign.front() = 0x7f;  // a class number far beyond the model's classes
      rti1516::ObjectClassHandle const unknown =
          rti->decodeObjectClassHandle(rti1516::VariableLengthData(foreign.data(), foreign.size()));
      // Decoding does not look the class up in the object model: the handle comes back valid. That
      // matters for the refusals below, where the unknown class has to be turned down by the
      // service itself and not by a validity check.
      ASSERT_TRUE(unknown.isValid());
      struct Refusal {
        char const* what;
        std::function<void()> call;
        std::string expected;
      };
      // The attribute handle is a good one in both rows, so the class is the only thing the
      // service can object to. The expected text is compared whole, trailing spaces included.
      std::vector<Refusal> const refusals{
          {"a class the model does not hold", [&] { rti->getAvailableDimensionsForClassAttribute(unknown, position); },
           "InvalidObjectClassHandle  "},
          {"an invalid class handle",
           [&] { rti->getAvailableDimensionsForClassAttribute(rti1516::ObjectClassHandle(), position); },
           "InvalidObjectClassHandle  getAvailableDimensionsForClassAttribute"},
      };
      for (Refusal const& r : refusals) EXPECT_EQ(r.expected, failureOf(r.call)) << r.what;

      // This federate registered nothing, so it has nothing to delete or divest. It resigns before
      // the destruction because an execution that still has joined federates cannot be destroyed.
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, theFederation);
    });
  });
}

// A lone regulating and constrained federate: no other regulator bounds it (no GALT), nothing queued (no LITS),
// and both advances that stop at the next message are granted the requested time.
TEST(Services2000, TimeQueriesAndAdvancesOfALoneFederate) {
  QOR_RUN_IN_PRIVATE_NETNS({
    throughDorazad([](std::wstring const& settings) {
      Recorder federate;
      auto rti = ambassador(settings, 20);
      rti->joinFederationExecution(L"Clock", theFederation, federate);
      auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
      ASSERT_TRUE(factory);
      // Enabling is only a request. The grant comes as a callback, so the wait for "regulating
      // 0.0" both delivers it and makes sure that regulation is on before the next step. The
      // interval of 1.0 is the lookahead.
      rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("regulating 0.0"); }, 20));
      rti->enableTimeConstrained();
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("constrained 0.0"); }, 20));

      auto galt = factory->makeLogicalTime();
      // The query returns whether the time is defined and writes it into its argument. False is
      // the right answer here; the text is printed in case it was true after all.
      EXPECT_FALSE(rti->queryGALT(*galt)) << text(galt->toString());
      auto lits = factory->makeLogicalTime();
      EXPECT_FALSE(rti->queryLITS(*lits)) << text(lits->toString());

      // One kind of advance: its label, the request as a callable, and the time it asks for.
      // Keeping the request callable lets the loop issue it a second time with a bad time.
      struct Advance {
        char const* what;
        std::function<void(rti1516::LogicalTime const&)> call;
        double to;
      };
      // The rows depend on their order. The federate's time moves from 0 to 5.0 and then to 7.5,
      // so a new row has to ask for a later time than the row before it.
      std::vector<Advance> const advances{
          {"nextMessageRequest", [&](rti1516::LogicalTime const& t) { rti->nextMessageRequest(t); }, 5.0},
          {"flushQueueRequest", [&](rti1516::LogicalTime const& t) { rti->flushQueueRequest(t); }, 7.5},
      };
      for (Advance const& a : advances) {
        auto const to = timeAt(*factory, a.to);
        a.call(*to);
        // The awaited line is built from the time's own text, so 5.0 is awaited as "granted 5.0"
        // in whatever form the factory prints it.
        std::string const granted = "granted " + text(to->toString());
        EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has(granted); }, 20)) << a.what;
        auto now = factory->makeLogicalTime();
        // Asked only after the grant has been delivered; until then the federate's time is still
        // the old one.
        rti->queryLogicalTime(*now);
        EXPECT_TRUE(*now == *to) << a.what << ": " << text(now->toString());
        // An advance before the next grant is refused.
        EXPECT_TRUE(raises<rti1516::LogicalTimeAlreadyPassed>([&] { a.call(*timeAt(*factory, 1.0)); })) << a.what;
      }
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, theFederation);
    });
  });
}

// Several threads of one process each make an ambassador and join at once: every join gets the federation's time
// factory (the time queries work on it) and none crashes.
class ConcurrentJoins2000 : public testing::TestWithParam<int> {};

TEST_P(ConcurrentJoins2000, EachAmbassadorOfOneProcessGetsATimeFactory) {
  // The parameter is read here, outside the lambdas, and then captured by value.
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    throughDorazad([model](std::wstring const& common) {
      // The processing model is appended to the common settings, so the four runs differ in
      // nothing else.
      std::wstring const settings = common + L" (setqb RTI_processingModel " + std::to_wstring(model) + L")";
      int const theThreads = 4;
      std::atomic<int> ready{0};
      // One slot per joiner, sized before a thread starts. Each thread writes its own string only
      // and the main thread reads them after the joins, so no lock is needed. The vector must not
      // grow while threads hold references into it.
      std::vector<std::string> failures(theThreads);
      std::vector<std::thread> threads;
      for (int i = 0; i < theThreads; ++i)
        threads.emplace_back([&, i] {
          // Problems are collected as text, so one joiner can report several and the main thread
          // can say which joiner they came from. An empty string means success.
          std::string& failure = failures[i];
          try {
            Recorder federate;
            auto rti = ambassador(settings, 20);
            // Start the joins together.
            ++ready;
            // A starting gate: everyone waits until all four are ready. The wait is bounded at
            // 2000 rounds of 5 ms, at least 10 seconds, so a joiner that threw while making its
            // ambassador, and never counted itself, does not block the others forever.
            for (int n = 0; ready.load() < theThreads && n < 2000; ++n)
              std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // The index keeps the federate names apart: Joiner0 to Joiner3.
            rti->joinFederationExecution(L"Joiner" + std::to_wstring(i), theFederation, federate);
            auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
            // Thrown into the handler below, which turns it into this joiner's failure text. Using
            // a null factory in the queries would crash the whole process instead.
            if (!factory) throw std::runtime_error("no HLAfloat64Time factory");
            rti->enableTimeConstrained();
            if (!evokeUntil(*rti, [&] { return federate.has("constrained 0.0"); }, 30))
              failure += "not constrained; ";
            auto now = factory->makeLogicalTime();
            rti->queryLogicalTime(*now);
            // Nobody has asked for an advance, so a constrained federate still has to be at the
            // initial time.
            if (text(now->toString()) != "0.0") failure += "time " + text(now->toString()) + "; ";
            auto lits = factory->makeLogicalTime();
            // The result is deliberately not looked at. The call has to get through with a time
            // made by the factory; an exception would land in a handler.
            rti->queryLITS(*lits);
            rti->resignFederationExecution(rti1516::NO_ACTION);
          } catch (rti1516::Exception const& e) {
            // The two handlers are separate because the API's exception gives its text as a wide
            // string. An exception that left the thread function would end the process, so both
            // kinds stop here.
            failure += text(e.what());
          } catch (std::exception const& e) {
            failure += e.what();
          }
        });
      // Joining comes first for two reasons: the failure strings are complete only then, and
      // destroying a thread that is still joinable terminates the process.
      for (std::thread& t : threads) t.join();
      for (int i = 0; i < theThreads; ++i) EXPECT_EQ("", failures[i]) << "joiner " << i;
      // This ambassador never joins. The joiners' own ambassadors are gone by now, and it is
      // needed only to destroy the execution they have resigned from.
      auto rti = ambassador(settings, 20);
      destroyOnceResigned(*rti, theFederation);
    });
  });
}

// Each value is a test of its own with a fresh dorazad and federation, so a failure under one
// model leaves the others untouched.
INSTANTIATE_TEST_SUITE_P(ProcessingModels, ConcurrentJoins2000, testing::Values(0, 1, 2, 3));


// What the two-federate test looks at beyond the shared recorder: the transport of each reflection and the
// ownership callbacks.
class OwnershipRecorder : public Recorder {
 public:
  // The untimed reflections add a transport line and an order line per attribute, then hand over
  // to the shared recorder. The base call has to stay, or has(), knows() and the arrivals would
  // miss what this class overrides.
  void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType order,
                              rti1516::TransportationType transport) override {
    noteTransport(values, tag, transport);
    noteOrder(values, tag, order);
    Recorder::reflectAttributeValues(object, values, tag, order, transport);
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType order,
                              rti1516::TransportationType transport, rti1516::RegionHandleSet const& regions) override {
    noteTransport(values, tag, transport);
    noteOrder(values, tag, order);
    Recorder::reflectAttributeValues(object, values, tag, order, transport, regions);
  }
  // The timed reflections note the order but not the transport, so a test that waits for a
  // "reflect ..." line has to send its update without a time.
  void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType sent,
                              rti1516::TransportationType transport, rti1516::LogicalTime const& time,
                              rti1516::OrderType received) override {
    // What is noted is the order the update was sent in, not the order it was received in, which
    // is the last argument here.
    noteOrder(values, tag, sent);
    Recorder::reflectAttributeValues(object, values, tag, sent, transport, time, received);
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values,
                              rti1516::VariableLengthData const& tag, rti1516::OrderType sent,
                              rti1516::TransportationType transport, rti1516::LogicalTime const& time,
                              rti1516::OrderType received, rti1516::MessageRetractionHandle retraction) override {
    noteOrder(values, tag, sent);
    Recorder::reflectAttributeValues(object, values, tag, sent, transport, time, received, retraction);
  }
  // Counts the attributes instead of naming them: an offer of one attribute with the tag "take"
  // becomes "assume? 1 take".
  void requestAttributeOwnershipAssumption(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const& set,
                                           rti1516::VariableLengthData const& tag) override {
    add("assume? " + std::to_string(set.size()) + " " + bytes(tag));
  }
  void requestDivestitureConfirmation(rti1516::ObjectInstanceHandle, rti1516::AttributeHandleSet const& set) override {
    add("confirm? " + std::to_string(set.size()));
  }
  // The line holds the attribute and then the owner, each as the handle's own text. The tests
  // build the same text from their handles, so the format here and the strings there have to
  // change together.
  void informAttributeOwnership(rti1516::ObjectInstanceHandle, rti1516::AttributeHandle attribute,
                                rti1516::FederateHandle owner) override {
    add("owner " + narrow(attribute.toString()) + " " + narrow(owner.toString()));
  }
  // Starts with "unowned", so a search for lines that begin with "owner " does not take an
  // attribute without an owner for an answer.
  void attributeIsNotOwned(rti1516::ObjectInstanceHandle, rti1516::AttributeHandle attribute) override {
    add("unowned " + narrow(attribute.toString()));
  }
  // Matches a whole line, not a part of it. It covers the lines added by this class; those of the
  // shared recorder are asked for with has().
  bool saw(std::string const& line) const {
    std::lock_guard<std::mutex> hold(myLock);
    return std::find(myLines.begin(), myLines.end(), line) != myLines.end();
  }
  // Returns a copy made under the lock, so a caller can loop over it while further callbacks add
  // lines.
  std::vector<std::string> seen() const {
    std::lock_guard<std::mutex> hold(myLock);
    return myLines;
  }

 private:
  void add(std::string const& line) {
    std::lock_guard<std::mutex> hold(myLock);
    myLines.push_back(line);
  }
  // One line per attribute, with the tag first and the value second: speed "fast" sent with tag
  // "first" gives "reflect first fast reliable". Anything but RELIABLE reads as best effort.
  void noteTransport(rti1516::AttributeHandleValueMap const& values, rti1516::VariableLengthData const& tag,
                     rti1516::TransportationType transport) {
    for (auto const& [handle, value] : values)
      add("reflect " + bytes(tag) + " " + bytes(value) + (transport == rti1516::RELIABLE ? " reliable" : " best effort"));
  }
  // The same layout for the sent order, for example "order b ro receive". Anything but RECEIVE
  // reads as timestamp.
  void noteOrder(rti1516::AttributeHandleValueMap const& values, rti1516::VariableLengthData const& tag,
                 rti1516::OrderType sent) {
    for (auto const& [handle, value] : values)
      add("order " + bytes(tag) + " " + bytes(value) + (sent == rti1516::RECEIVE ? " receive" : " timestamp"));
  }
  // Mutable because the const readers saw() and seen() have to lock it as well.
  mutable std::mutex myLock;
  std::vector<std::string> myLines;
};

// The handles of the FDD's Vehicle class, looked up once. Handles belong to a joined federate, so
// this is built only after the join, once in each process.
struct Vehicle {
  explicit Vehicle(rti1516::RTIambassador& rti)
      : type(rti.getObjectClassHandle(L"Vehicle")),
        speed(rti.getAttributeHandle(type, L"speed")),
        position(rti.getAttributeHandle(type, L"position")),
        range(rti.getDimensionHandle(L"Range")) {}
  // Has to stay declared before the attributes: members are initialized in order of declaration,
  // and both attribute look-ups use it.
  rti1516::ObjectClassHandle type;
  rti1516::AttributeHandle speed, position;
  rti1516::DimensionHandle range;
};

rti1516::RegionHandle committedRegion(rti1516::RTIambassador& rti, Vehicle const& v, unsigned long lower,
                                      unsigned long upper) {
  // Three steps in a fixed order. Bounds that are set stay pending until the commit, so a region
  // returned without it would have no bounds to match against another.
  rti1516::RegionHandle const r = rti.createRegion({v.range});
  rti.setRangeBounds(r, v.range, rti1516::RangeBounds(lower, upper));
  rti.commitRegionModifications({r});
  return r;
}

// The owner, in the child: registers the car with its position in a region, changes the speed's transport,
// offers the speed in a negotiated divestiture and asks who owns what after the transfer.
std::string runOwner(std::wstring const& settings, int toParent, int fromParent) {
  // The child's verdict, which goes back to the test's process as text. An empty string is
  // success, and an early return adds the step that was never reached to whatever had gone wrong
  // before.
  std::string failures;
  // Notes a failure and goes on, so one run can report several.
  auto const check = QorTest::checkInto(failures);
  OwnershipRecorder federate;
  auto rti = ambassador(settings, 20);
  rti1516::FederateHandle const me = rti->joinFederationExecution(L"Owner", theFederation, federate);
  Vehicle const v(*rti);
  // Both attributes are published before the registration, because a federate comes to own just
  // those attributes of a new object that it publishes.
  rti->publishObjectClassAttributes(v.type, {v.speed, v.position});
  rti->reserveObjectInstanceName(L"Car1");
  // The name may be used only once the reservation has been confirmed by a callback; registering
  // "Car1" before that would be refused.
  check(evokeUntil(*rti, [&] { return federate.has("reserved Car1"); }), "name not reserved");
  // The range 10 to 20 shares 15 to 20 with the taker's region of 15 to 40. Without that overlap
  // the position would never reach the taker.
  rti1516::RegionHandle const near = committedRegion(*rti, v, 10, 20);
  // Ties the position to the region and leaves the speed without one, so the speed reaches an
  // ordinary subscriber whatever its regions are.
  rti1516::ObjectInstanceHandle const car =
      rti->registerObjectInstanceWithRegions(v.type, {{{v.position}, {near}}}, L"Car1");
  check(rti->getObjectInstanceName(car) == L"Car1", "registered name");
  // The two processes keep step with single letters: 'j' joined, 'u' updated, 'n' start the
  // divestiture, 'c' confirmed, 'a' acquired, 'o' owners queried, 'q' quit. Each side waits for
  // its letter in this order, so a letter added or moved on one side needs the same change on the
  // other, or both wait.
  if (heard(*rti, fromParent) != 'j') return failures + "the taker never joined";
  // Time to take in the taker's subscriptions before the update. The update is sent once, so a
  // subscription that came later would miss it.
  evokeFor(*rti, 0.5);
  // Has to come before the update, since it governs later sends: the taker waits for the speed
  // marked as reliable.
  rti->changeAttributeTransportationType(car, {v.speed}, rti1516::RELIABLE);
  rti->updateAttributeValues(car, {{v.speed, data("fast")}, {v.position, data("here")}}, data("first"));
  say(toParent, 'u');
  if (heard(*rti, fromParent) != 'n') return failures + "never asked to divest";
  // Only an offer. The speed stays owned here until the confirmation below, which is why a second
  // offer is refused as already being divested.
  rti->negotiatedAttributeOwnershipDivestiture(car, {v.speed}, data("take"));
  check(raises<rti1516::AttributeAlreadyBeingDivested>(
            [&] { rti->negotiatedAttributeOwnershipDivestiture(car, {v.speed}, data("again")); }),
        "a second divestiture of the speed was accepted");
  // This callback comes only when another federate wants the attribute; the taker asks for it
  // after it has seen the offer.
  check(evokeUntil(*rti, [&] { return federate.saw("confirm? 1"); }, 20), "no divestiture confirmation asked");
  // The confirmation gives the speed up at once, without a further callback, so the next line can
  // check it directly.
  rti->confirmDivestiture(car, {v.speed}, data("done"));
  check(!rti->isAttributeOwnedByFederate(car, v.speed), "speed still owned after the confirmation");
  say(toParent, 'c');
  if (heard(*rti, fromParent) != 'a') return failures + "the taker never acquired";
  // The position was never offered, so the answer has to name this federate.
  rti->queryAttributeOwnership(car, v.position);
  std::string const mine = "owner " + narrow(v.position.toString()) + " " + narrow(me.toString());
  check(evokeUntil(*rti, [&] { return federate.saw(mine); }, 20), "position's owner not told");
  rti->queryAttributeOwnership(car, v.speed);
  // The child does not know the taker's handle, so it waits for any owner of the speed. The space
  // at the end closes the attribute's text, so that attribute 1 does not match a line about
  // attribute 12.
  std::string const speedOwner = "owner " + narrow(v.speed.toString()) + " ";
  check(evokeUntil(*rti, [&] {
          for (std::string const& l : federate.seen())
            if (l.rfind(speedOwner, 0) == 0) return true;
          return false;
        }, 20),
        "speed's owner not told");
  // Goes through all the answers, not just the first, and fails if one of them still names this
  // federate as the speed's owner.
  for (std::string const& l : federate.seen())
    if (l.rfind(speedOwner, 0) == 0) check(l != speedOwner + narrow(me.toString()), "speed told as still mine");
  check(raises<rti1516::ObjectInstanceNotKnown>(
            [&] { rti->queryAttributeOwnership(rti1516::ObjectInstanceHandle(), v.speed); }),
        "query of no object");
  say(toParent, 'o');
  if (heard(*rti, fromParent) != 'q') return failures + "never told to quit";
  // This federate still owns the position and registered the car, so the car is deleted as it
  // leaves.
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS_THEN_DIVEST);
  return failures;
}

// The taker, in the test's process: subscribes the position through an overlapping region, sees the speed come
// reliably, takes the speed over, changes its order and deletes its own copy of the car.
TEST(Services2000, OwnershipTransportAndRegionsBetweenTwoProcesses) {
  QOR_RUN_IN_PRIVATE_NETNS({
    throughDorazad([](std::wstring const& settings) {
      QorTest::ForkedFederate forked;
      // The child is forked before this process makes its own ambassador, so it does not inherit a
      // half-copied one: fork copies the memory but only the calling thread.
      ASSERT_TRUE(QorTest::startForked(forked, 90, [&](int up, int down) { return runOwner(settings, up, down); }));
      QorTest::ForkedReaper reaper{forked, forked};
      // Fetches the child's verdict. Streamed behind an assertion it runs only if that assertion
      // fails, so the report is still there to be read at the end when all goes well.
      auto const owner = [&] { return QorTest::readReport(forked.result[0], "owner", 10000); };
      OwnershipRecorder federate;
      auto rti = ambassador(settings, 20);
      rti1516::FederateHandle const me = rti->joinFederationExecution(L"Taker", theFederation, federate);
      Vehicle const v(*rti);
      // Overlaps the owner's 10 to 20 between 15 and 20, so position updates pass.
      rti1516::RegionHandle const wide = committedRegion(*rti, v, 15, 40);
      rti->subscribeObjectClassAttributesWithRegions(v.type, {{{v.position}, {wide}}});
      rti->subscribeObjectClassAttributes(v.type, {v.speed});
      // The taker has to publish the speed as well: only a publisher is asked to assume an
      // attribute or may acquire it.
      rti->publishObjectClassAttributes(v.type, {v.speed});
      evokeFor(*rti, 0.3);
      // Sent after the subscriptions, because the owner takes it as the sign that it may update.
      // The test writes to down[1] and reads from up[0].
      say(forked.down[1], 'j');
      ASSERT_EQ('u', heard(*rti, forked.up[0])) << owner();
      // Waits for three things: the car is discovered, the position came through the overlapping
      // regions, and the speed came reliably. The handle is fetched by name only after that.
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.knows("Car1") && federate.saw("reflect first here reliable") &&
                                                federate.saw("reflect first fast reliable"); }, 20))
          << testing::PrintToString(federate.seen()) << owner();
      rti1516::ObjectInstanceHandle const car = federate.instance("Car1");

      say(forked.down[1], 'n');
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.saw("assume? 1 take"); }, 20)) << owner();
      // The answer to the offer. It is this request that makes the owner's divestiture
      // confirmation callback come.
      rti->attributeOwnershipAcquisition(car, {v.speed}, data("want"));
      ASSERT_EQ('c', heard(*rti, forked.up[0])) << owner();
      // The owner's 'c' says that it has let go; the ownership itself reaches this federate as a
      // callback, so that is awaited separately before it is relied on.
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("acquired 1"); }, 20)) << owner();
      EXPECT_TRUE(rti->isAttributeOwnedByFederate(car, v.speed));
      say(forked.down[1], 'a');
      ASSERT_EQ('o', heard(*rti, forked.up[0])) << owner();
      // The same question the owner asked, now from the other side, where the expected handle is
      // known and the whole line can be compared.
      rti->queryAttributeOwnership(car, v.speed);
      std::string const mine = "owner " + narrow(v.speed.toString()) + " " + narrow(me.toString());
      EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.saw(mine); }, 20)) << testing::PrintToString(federate.seen());

      // The new owner changes the order and transport of what it owns.
      rti->changeAttributeOrderType(car, {v.speed}, rti1516::RECEIVE);
      rti->changeAttributeTransportationType(car, {v.speed}, rti1516::BEST_EFFORT);
      EXPECT_TRUE(raises<rti1516::ObjectInstanceNotKnown>(
          [&] { rti->changeAttributeOrderType(rti1516::ObjectInstanceHandle(), {v.speed}, rti1516::RECEIVE); }));
      // A handle beyond every class's attributes names none of them, and changes none in its place.
      unsigned char const beyond[4] = {0, 0, 0x01, 0x90};
      // The four bytes are network order: 1 * 256 + 0x90, which is 144, makes 400. Decoding
      // accepts the number; the refusal comes from the service that uses it.
      rti1516::AttributeHandle const attribute400 =
          rti->decodeAttributeHandle(rti1516::VariableLengthData(beyond, sizeof beyond));
      EXPECT_TRUE(raises<rti1516::AttributeNotDefined>(
          [&] { rti->changeAttributeOrderType(car, {attribute400}, rti1516::TIMESTAMP); }));

      // The local copy goes only once this federate owns nothing of it.
      EXPECT_TRUE(raises<rti1516::FederateOwnsAttributes>([&] { rti->localDeleteObjectInstance(car); }));
      // Takes effect at once and needs no confirmation, unlike the negotiated way, so the local
      // delete can follow directly.
      rti->unconditionalAttributeOwnershipDivestiture(car, {v.speed});
      rti->localDeleteObjectInstance(car);
      // The car still exists in the federation, as its owner has not yet been told to quit. That
      // it is unknown here is therefore the work of the local delete alone.
      EXPECT_TRUE(raises<rti1516::ObjectInstanceNotKnown>([&] { rti->getKnownObjectClassHandle(car); }));
      EXPECT_TRUE(raises<rti1516::ObjectInstanceNotKnown>([&] { rti->localDeleteObjectInstance(car); }));

      say(forked.down[1], 'q');
      // Empty means that every check in the child held. Reading it here also lets the child resign
      // before this federate leaves and the execution is destroyed.
      EXPECT_EQ("", owner());
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, theFederation);
    });
  });
}


// The order an attribute is sent in decides how a timed update arrives: in time-stamp order (the FDD's order of
// the speed) only once the constrained receiver has advanced past it, in receive order at once (asynchronous
// delivery on).
std::string runTimedOwner(std::wstring const& settings, int toParent, int fromParent) {
  // Works as in runOwner: failures are gathered as text, and an empty result is success.
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  OwnershipRecorder federate;
  auto rti = ambassador(settings, 20);
  rti->joinFederationExecution(L"TimedOwner", theFederation, federate);
  Vehicle const v(*rti);
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  if (!factory) return "no HLAfloat64Time factory";
  rti->publishObjectClassAttributes(v.type, {v.speed});
  // A lookahead of 1.0 at time 0 allows time stamps from 1.0 on, so the updates at 5.0 and 6.0
  // below may be sent before any advance.
  rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
  check(evokeUntil(*rti, [&] { return federate.has("regulating 0.0"); }, 20), "regulation not enabled");
  rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(v.type);
  if (heard(*rti, fromParent) != 'j') return failures + "the receiver never joined";
  evokeFor(*rti, 0.5);
  // Sent while the speed still has its order from the FDD, so this update stays in time-stamp
  // order whatever is changed afterwards.
  rti->updateAttributeValues(car, {{v.speed, data("tso")}}, data("a"), *timeAt(*factory, 5.0));
  rti->changeAttributeOrderType(car, {v.speed}, rti1516::RECEIVE);
  // Carries a time as well, and a later one than the first update, yet goes out in receive order.
  // That makes it overtake the first at the receiver.
  rti->updateAttributeValues(car, {{v.speed, data("ro")}}, data("b"), *timeAt(*factory, 6.0));
  say(toParent, 'u');
  // Lifts the bound this regulator puts on the receiver to 20 + 1 = 21. Without the advance the
  // bound would stay at 0 + 1 = 1, and the receiver's request for 10 would never be granted.
  rti->timeAdvanceRequest(*timeAt(*factory, 20.0));
  check(evokeUntil(*rti, [&] { return federate.has("granted 20.0"); }, 30), "owner not granted 20");
  // Stays joined until the receiver has finished, so that the car is not deleted in the middle of
  // its checks.
  if (heard(*rti, fromParent) != 'q') return failures + "never told to quit";
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  return failures;
}

TEST(Services2000, ChangedOrderDecidesWhenATimedUpdateArrives) {
  QOR_RUN_IN_PRIVATE_NETNS({
    throughDorazad([](std::wstring const& settings) {
      QorTest::ForkedFederate forked;
      ASSERT_TRUE(
          QorTest::startForked(forked, 90, [&](int up, int down) { return runTimedOwner(settings, up, down); }));
      QorTest::ForkedReaper reaper{forked, forked};
      auto const owner = [&] { return QorTest::readReport(forked.result[0], "owner", 10000); };
      OwnershipRecorder federate;
      auto rti = ambassador(settings, 20);
      rti->joinFederationExecution(L"TimedReceiver", theFederation, federate);
      Vehicle const v(*rti);
      auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
      ASSERT_TRUE(factory);
      rti->subscribeObjectClassAttributes(v.type, {v.speed});
      // Constrained is what makes the receiver hold time-stamped messages back; an unconstrained
      // federate would get both updates as they arrive.
      rti->enableTimeConstrained();
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("constrained 0.0"); }, 20));
      // Receive-order messages reach a constrained federate outside an advance only with asynchronous delivery.
      rti->enableAsynchronousDelivery();
      say(forked.down[1], 'j');
      ASSERT_EQ('u', heard(*rti, forked.up[0])) << owner();
      EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.saw("order b ro receive"); }, 20))
          << testing::PrintToString(federate.seen()) << testing::PrintToString(federate.arrivalsNow());
      // Checked after the second update has come. The first was sent before it, so its absence
      // means that it is being held and not that it is still to be sent.
      EXPECT_FALSE(federate.saw("order a tso timestamp")) << "a time-stamped update came before its time";
      // 10.0 lies beyond the first update's 5.0 and below the sender's bound of 21, so the advance
      // can be granted and has to release that update.
      rti->timeAdvanceRequest(*timeAt(*factory, 10.0));
      EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has("granted 10.0"); }, 30)) << owner();
      // No further wait: messages up to the granted time are delivered before the grant, so once
      // "granted 10.0" is there the update must be too.
      EXPECT_TRUE(federate.saw("order a tso timestamp")) << testing::PrintToString(federate.seen())
                                                          << testing::PrintToString(federate.arrivalsNow());
      say(forked.down[1], 'q');
      EXPECT_EQ("", owner());
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, theFederation);
    });
  });
}

// One federate's own region through the distributed DDM manager: creating it looks each dimension up as a counted
// service of its own; its bounds are those of its last commit, a commit stops at the first invalid handle of the
// set with the regions before it committed, and a region never committed has no bounds to give.
TEST(Services2000, ARegionAnswersWithTheBoundsOfItsLastCommit) {
  QOR_RUN_IN_PRIVATE_NETNS({
    throughDorazad([](std::wstring const& settings) {
      Recorder federate;
      auto rti = ambassador(settings, 20);
      rti->joinFederationExecution(L"Regions", theFederation, federate);
      Vehicle const v(*rti);
      // Gives bounds as text such as "10..20", so that one comparison covers both ends. An
      // exception from the query passes through to the caller.
      auto const boundsOf = [&](rti1516::RegionHandle const& r) {
        rti1516::RangeBounds const b = rti->getRangeBounds(r, v.range);
        return std::to_string(b.getLowerBound()) + ".." + std::to_string(b.getUpperBound());
      };
      // Declared outside the block, as the handle is needed long after the trace has been
      // captured.
      rti1516::RegionHandle region;
      {
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        region = rti->createRegion({v.range});
        std::string const printed = verbose.all();
        std::size_t const lookup = printed.find("RTI=>getDimensionName(");
        ASSERT_NE(std::string::npos, lookup) << printed;
        // Searches on from just behind the first match: one dimension in the set has to mean
        // exactly one look-up.
        EXPECT_EQ(std::string::npos, printed.find("RTI=>getDimensionName(", lookup + 1)) << printed;
        EXPECT_NE(std::string::npos, printed.find("RTI=>\tDim: Range\n")) << printed;
        // The look-up is counted between the creation's own count and the next service's.
        auto const countAt = [&](std::string const& lead) {
          std::size_t const at = printed.find(lead);
          return at == std::string::npos ? 0ul : std::stoul(printed.substr(at + lead.size()));
        };
        EXPECT_EQ(countAt("RTI=>createRegion(") + 1, countAt("RTI=>getDimensionName(")) << printed;
      }
      ASSERT_TRUE(region.isValid());
      // The dimensions are known from the creation on, while the bounds need a commit.
      EXPECT_EQ(std::set<rti1516::DimensionHandle>{v.range}, rti->getDimensionHandleSet(region));
      EXPECT_EQ("InvalidRegion  ", failureOf([&] { rti->getRangeBounds(region, v.range); }))
          << "a region never committed gave bounds";
      EXPECT_TRUE(raises<rti1516::InvalidRangeBound>(
          [&] { rti->setRangeBounds(region, v.range, rti1516::RangeBounds(5, 5)); }));
      // Set but not committed. These bounds become the region's own through the partly refused
      // commit that follows.
      rti->setRangeBounds(region, v.range, rti1516::RangeBounds(10, 20));
      // The invalid handle sorts after every region: the region before it is committed, then the set is refused.
      EXPECT_EQ("InvalidRegion  commitRegionModifications",
                failureOf([&] { rti->commitRegionModifications({region, rti1516::RegionHandle()}); }));
      EXPECT_EQ("10..20", boundsOf(region));
      rti->setRangeBounds(region, v.range, rti1516::RangeBounds(30, 40));
      EXPECT_EQ("10..20", boundsOf(region)) << "new bounds took effect before their commit";
      // An empty set is accepted and commits nothing; in particular it does not mean all regions.
      // The pending 30 to 40 stays pending.
      rti->commitRegionModifications({});
      EXPECT_EQ("10..20", boundsOf(region));
      // Commits the bounds that were set before the empty commit, which shows that they were kept
      // in the meantime.
      rti->commitRegionModifications({region});
      EXPECT_EQ("30..40", boundsOf(region));
      // Both handles invalid: the region is reported.
      EXPECT_EQ("InvalidRegion  getRangeBounds",
                failureOf([&] { rti->getRangeBounds(rti1516::RegionHandle(), rti1516::DimensionHandle()); }));
      rti->deleteRegion(region);
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, theFederation);
    });
  });
}

// A lone regulating federate at time 0 with lookahead 1: a time stamp below 1 is refused under the service's own
// name before anything is sent; at 2 a time-stamp-ordered update or deletion returns a retraction handle naming the
// federate, a receive-ordered update an invalid one.
TEST(Services2000, TimeStampsBelowTheSendBoundAreRefusedUnderTheServiceName) {
  QOR_RUN_IN_PRIVATE_NETNS({
    throughDorazad([](std::wstring const& settings) {
      Recorder federate;
      auto rti = ambassador(settings + L" (setqb RTI_nextEventRequestAndRetractServiceEnabled 1)", 20);
      rti1516::FederateHandle const me = rti->joinFederationExecution(L"Stamper", theFederation, federate);
      auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
      ASSERT_TRUE(factory);
      // The lookahead makes the send bound 0 + 1.0 = 1.0. The refused stamp of 0.5 lies below it
      // and the accepted one of 2.0 above.
      rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("regulating 0.0"); }, 20));
      Vehicle const v(*rti);
      rti1516::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
      rti1516::InteractionClassHandle const signal = rti->getInteractionClassHandle(L"Signal");
      // Everything the calls below need is set up first: classes published, object registered,
      // region committed. The time stamp is then the only thing left to refuse.
      rti->publishObjectClassAttributes(v.type, {v.speed, v.position});
      rti->publishInteractionClass(fire);
      rti->publishInteractionClass(signal);
      rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(v.type);
      rti1516::RegionHandle const near = committedRegion(*rti, v, 10, 20);
      auto const early = timeAt(*factory, 0.5);
      // The service name serves twice, as the label and as the end of the expected text.
      struct Refusal {
        char const* service;
        std::function<void()> call;
      };
      // The deletion stands last, after the update that needs the car. All four share the one
      // early time.
      std::vector<Refusal> const refusals{
          {"updateAttributeValues", [&] { rti->updateAttributeValues(car, {{v.speed, data("s")}}, data("u"), *early); }},
          {"sendInteraction", [&] { rti->sendInteraction(fire, {}, data("f"), *early); }},
          {"sendInteractionWithRegions",
           [&] { rti->sendInteractionWithRegions(signal, {}, {near}, data("r"), *early); }},
          {"deleteObjectInstance", [&] { rti->deleteObjectInstance(car, data("d"), *early); }},
      };
      for (Refusal const& r : refusals)
        EXPECT_EQ(std::string("InvalidLogicalTime  ") + r.service, failureOf(r.call)) << r.service;
      // The refused deletion left the object registered.
      EXPECT_EQ(v.type, rti->getKnownObjectClassHandle(car));

      auto const later = timeAt(*factory, 2.0);
      // The sender of a retraction handle is the federate's number within its federation execution: the low 16
      // bits of its handle.
      std::string const own = std::string(2, '\0') + bytes(me.encode()).substr(2);
      // Skips the four bytes of the serial number and leaves the federate part of the eight.
      auto const senderOf = [](rti1516::MessageRetractionHandle const& h) { return bytes(h.encode()).substr(4); };
      // The position differs from the speed in its order: its update goes out in receive order
      // even with a time, and there is nothing to retract.
      rti1516::MessageRetractionHandle const received =
          rti->updateAttributeValues(car, {{v.position, data("p")}}, data("u"), *later);
      EXPECT_FALSE(received.isValid()) << "a receive-ordered update got a retraction handle";
      rti1516::MessageRetractionHandle const stamped =
          rti->updateAttributeValues(car, {{v.speed, data("s")}}, data("u"), *later);
      EXPECT_TRUE(stamped.isValid());
      EXPECT_EQ(own, senderOf(stamped));
      // The same call as the refused one, with a time above the bound. The deletion is a message
      // of its own, so it gets its own serial number while naming the same sender.
      rti1516::MessageRetractionHandle const deleted = rti->deleteObjectInstance(car, data("d"), *later);
      EXPECT_TRUE(deleted.isValid());
      EXPECT_EQ(own, senderOf(deleted));
      EXPECT_FALSE(deleted == stamped) << "two messages share a serial number";
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, theFederation);
    });
  });
}

// An ambassador that evokes again from inside the callback of its enabled regulation.
class NestedEvoker : public Recorder {
 public:
  void timeRegulationEnabled(rti1516::LogicalTime const& time) override {
    std::string outcome = "served";
    // A refusal is caught here and kept as text, so it reaches the test as a readable value
    // instead of being thrown through the ambassador that is making the callback.
    try {
      // Zero waiting times: the point is whether the calls are accepted, not what they deliver.
      rti->evokeCallback(0.0);
      rti->evokeMultipleCallbacks(0.0, 0.0);
    } catch (rti1516::Exception const& e) {
      outcome = narrow(e.what());
    }
    // Stored before the base class records "regulating 0.0". The test waits for that line, so the
    // outcome is there by the time the wait ends.
    nested = outcome;
    Recorder::timeRegulationEnabled(time);
  }
  // Not owned. The test sets it before the join, hence before the callback that uses it can come.
  rti1516::RTIambassador* rti = nullptr;
  // Stays empty until the callback has run, so finding "served" also proves that the nested evokes
  // were really tried.
  std::string nested;
};

// The 1516-2000 API has no exception for an evoke from inside a callback: both evokes are served there.
TEST(Services2000, AnEvokeFromInsideACallbackIsServed) {
  QOR_RUN_IN_PRIVATE_NETNS({
    throughDorazad([](std::wstring const& settings) {
      NestedEvoker federate;
      auto rti = ambassador(settings, 20);
      federate.rti = rti.get();
      rti->joinFederationExecution(L"Nested", theFederation, federate);
      auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
      ASSERT_TRUE(factory);
      rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
      ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("regulating 0.0"); }, 20));
      EXPECT_EQ("served", federate.nested);
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, theFederation);
    });
  });
}

}  // namespace
