// The hubrelay load runner's federate, written only to the IEEE 1516-2010 API. Two kinds of run:
// --role lockstep: N federates join one federation, each sending a reliable Hello on every evoke until the
//   synchronization point "go" is announced (federate 0 registers it once it has heard every other federate), then
//   all advance --steps steps in lock-step; each prints "FINISHED index" when it got every grant.
// --role sender / --role receiver: a reliable pair in a federation of its own; the sender sends --updates updates of
//   --bytes bytes as fast as they are accepted, prints "ACCEPTED n", and resigns and disconnects at once (its exit
//   code is 1 when either raised); the receiver prints "RECEIVED n OUT_OF_ORDER m".
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "exampleSupport.h"
#include "timedJoin.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Settings {
  example::CommonSettings common;
  std::string role = "lockstep";
  long federates = 2;
  long index = 0;
  long steps = 20;
  long updates = 50000;
  long bytes = 100;
};

// Turns the RTI's callbacks into plain state that the run functions wait on. The flags go from
// false to true and are never reset, so a wait begun after its event has nothing left to wait for,
// and one object serves one run. There are no locks: the callbacks are expected during the evoke
// calls of the thread that reads the state.
class Federate : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void announceSynchronizationPoint(std::wstring const&, rti1516e::VariableLengthData const&) override {
    // The label is not looked at, as "go" is the one point this program registers.
    announced = true;
  }
  void federationSynchronized(std::wstring const&, rti1516e::FederateHandleSet const&) override { synchronized = true; }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    for (auto const& value : values) {
      int n = -1;
      // A set, because each federate sends many Hellos: federate 2 heard fifty times still counts
      // once. Values that do not decode are passed over.
      if (example::decodeInteger(value.second, n)) heard.insert(n);
    }
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    discovered = true;
  }
  // The API has two forms of this callback and either may report the car, so both set the flag.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {
    discovered = true;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    for (auto const& value : values) {
      // atol stops at the colon that valueOf puts behind the number, so it needs no terminating
      // zero in the data. An empty value counts as -1, which is never the number expected.
      long const n = value.second.size() > 0 ? std::atol(static_cast<char const*>(value.second.data())) : -1;
      // Expecting n + 1 after whatever came makes one gap count once: 0, 1, 3, 4 gives 1. A repeat
      // also gives 1 (0, 1, 1, 2), and a swapped pair gives 3 (0, 2, 1, 3).
      if (n != next) ++outOfOrder;
      next = n + 1;
      ++received;
    }
  }

  bool regulating = false, constrained = false, announced = false, synchronized = false, discovered = false;
  double granted = 0.0;
  std::set<int> heard;
  long received = 0, outOfOrder = 0, next = 0;
};

// Waits for the announcement, reports the point achieved and waits until the whole federation has
// done so; the time limit applies to each wait separately. lockStep calls this with the
// announcement already in, so there only the second wait matters.
bool synchronize(rti1516e::RTIambassador& rti, Federate& federate, double seconds) {
  if (!example::evokeUntil(rti, seconds, [&] { return federate.announced; })) return false;
  rti.synchronizationPointAchieved(L"go");
  return example::evokeUntil(rti, seconds, [&] { return federate.synchronized; });
}

// "PHASE name seconds" from the federate's start: where a slow or failed run spent its time.
Clock::time_point const theStart = Clock::now();
void phase(char const* name) {
  std::printf("PHASE %s %.3f\n", name, std::chrono::duration<double>(Clock::now() - theStart).count());
  // Flushed at once, so that the lines so far are not lost in the buffer if the run hangs and is
  // killed.
  std::fflush(stdout);
}

bool lockStep(rti1516e::RTIambassador& rti, Federate& federate, Settings const& s) {
  phase("joined");
  auto const hello = rti.getInteractionClassHandle(L"HLAinteractionRoot.Hello");
  auto const who = rti.getParameterHandle(hello, L"federate");
  rti.publishInteractionClass(hello);
  rti.subscribeInteractionClass(hello);
  // The lookahead equals the step, which ties the federates together: one still at time 0 may send
  // with stamp 1, so no other is granted 1 until it asks for 1 itself, when its earliest stamp
  // becomes 2.
  rti.enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  if (!example::evokeUntil(rti, s.common.timeout, [&] { return federate.regulating; })) return false;
  phase("regulating");
  rti.enableTimeConstrained();
  if (!example::evokeUntil(rti, s.common.timeout, [&] { return federate.constrained; })) return false;
  // Hellos carry no time stamp, and a time-constrained federate otherwise gets such messages only
  // while an advance is pending. None is pending in the loop below, so without this federate 0
  // could wait in vain for the others.
  rti.enableAsynchronousDelivery();
  phase("constrained");
  // A Hello on every evoke until the point is announced: the load that once put the dorazad's answers behind it.
  auto const deadline = Clock::now() + std::chrono::duration<double>(s.common.timeout);
  bool registered = false;
  long hellos = 0;
  while (!federate.announced) {
    if (Clock::now() > deadline) {
      example::say("lockstep", "no announcement (heard %zu federates)", federate.heard.size());
      return false;
    }
    rti.sendInteraction(hello, {{who, example::encodeInteger(static_cast<int>(s.index))}},
                        rti1516e::VariableLengthData());
    ++hellos;
    rti.evokeMultipleCallbacks(0.0, 0.01);
    // A federate does not receive its own interactions, so federate 0 waits for the others: with
    // --federates 4, three distinct indices. The registered flag keeps it from registering again
    // while the announcement is on its way.
    if (s.index == 0 && !registered && static_cast<long>(federate.heard.size()) >= s.federates - 1) {
      rti.registerFederationSynchronizationPoint(L"go", rti1516e::VariableLengthData());
      registered = true;
      phase("registered");
    }
  }
  phase("announced");
  std::printf("HELLOS %ld\n", hellos);
  if (!synchronize(rti, federate, s.common.timeout)) {
    example::say("lockstep", "not synchronized");
    return false;
  }
  phase("synchronized");
  for (long step = 1; step <= s.steps; ++step) {
    rti.timeAdvanceRequest(rti1516e::HLAfloat64Time(static_cast<double>(step)));
    if (!example::evokeUntil(rti, s.common.timeout, [&] { return federate.granted >= static_cast<double>(step); })) {
      example::say("lockstep", "no grant of step %ld", step);
      return false;
    }
  }
  phase("finished");
  std::printf("FINISHED %ld\n", s.index);
  std::fflush(stdout);
  return true;
}

// The number, a colon, then x up to the wanted size: n = 7 with 16 bytes is 7: and fourteen x. A
// number too long for the size is cut, so the result always has exactly the given bytes.
rti1516e::VariableLengthData valueOf(long n, long bytes) {
  std::string text(static_cast<std::size_t>(bytes), 'x');
  std::string const number = std::to_string(n) + ':';
  text.replace(0, std::min(number.size(), text.size()), number.substr(0, text.size()));
  return rti1516e::VariableLengthData(text.data(), text.size());
}

bool send(rti1516e::RTIambassador& rti, Federate& federate, Settings const& s) {
  auto const car = rti.getObjectClassHandle(L"HLAobjectRoot.Car");
  auto const value = rti.getAttributeHandle(car, L"value");
  rti.publishObjectClassAttributes(car, {value});
  // Registered before synchronizing, because the receiver registers "go" only once it has
  // discovered this object; the other order would leave both waiting.
  auto const object = rti.registerObjectInstance(car);
  if (!synchronize(rti, federate, s.common.timeout * 4)) {
    example::say("sender", "not synchronized");
    return false;
  }
  long accepted = 0;
  try {
    // The count moves on only after a call returns: if update 120 raises, accepted is 120 and
    // numbers 0 to 119 went in. The exception ends here, so the ACCEPTED line is still printed.
    for (; accepted < s.updates; ++accepted)
      rti.updateAttributeValues(object, {{value, valueOf(accepted, s.bytes)}}, rti1516e::VariableLengthData());
  } catch (rti1516e::Exception const& e) {
    example::say("sender", "update %ld raised %s", accepted, example::narrow(e.what()).c_str());
  }
  std::printf("ACCEPTED %ld\n", accepted);
  std::fflush(stdout);
  return accepted == s.updates;
}

bool receive(rti1516e::RTIambassador& rti, Federate& federate, Settings const& s) {
  auto const car = rti.getObjectClassHandle(L"HLAobjectRoot.Car");
  rti.subscribeObjectClassAttributes(car, {rti.getAttributeHandle(car, L"value")});
  std::printf("SUBSCRIBED\n");
  std::fflush(stdout);
  if (!example::evokeUntil(rti, s.common.timeout * 4, [&] { return federate.discovered; })) {
    example::say("receiver", "saw no car");
    return false;
  }
  rti.registerFederationSynchronizationPoint(L"go", rti1516e::VariableLengthData());
  if (!synchronize(rti, federate, s.common.timeout)) {
    example::say("receiver", "not synchronized");
    return false;
  }
  // Until all came, or nothing came for the time-out.
  long last = -1;
  // The clock restarts whenever more has arrived, so a slow run may last far longer than the
  // time-out in all; only a silence that long ends it. As last starts at -1, the first pass
  // restarts the clock too.
  auto quiet = Clock::now();
  while (federate.received < s.updates &&
         std::chrono::duration<double>(Clock::now() - quiet).count() < s.common.timeout) {
    rti.evokeMultipleCallbacks(0.0, 0.1);
    if (federate.received != last) {
      last = federate.received;
      quiet = Clock::now();
    }
  }
  std::printf("RECEIVED %ld OUT_OF_ORDER %ld\n", federate.received, federate.outOfOrder);
  std::fflush(stdout);
  // Both tests are needed: with 4 updates sent, 0, 1, 1, 3 arriving gives the right count but 2
  // out of order.
  return federate.received == s.updates && federate.outOfOrder == 0;
}

// This process's peak resident memory in kB ("VmHWM"), 0 when it cannot be read: the runner checks it against the
// receive queue's bound.
long peakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  // Behind the six characters of the tag come blanks, the number and its unit; atol skips the
  // blanks and stops at the unit. If the file did not open, the first getline fails and the result
  // is 0.
  while (std::getline(status, line))
    if (line.compare(0, 6, "VmHWM:") == 0) return std::atol(line.c_str() + 6);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  s.common.federation = "BenchmarkHubLoad";
  s.common.fomFile = "hubLoadFom.xml";
  s.common.ridFile = "benchTimeRid.wix";
  std::vector<example::Option> options;
  example::addCommonOptions(options, s.common);
  options.insert(options.end(),
                 {example::textOption("role", "lockstep, sender or receiver (default lockstep)", s.role),
                  example::countOption("federates", "lock-step federates in the run (default 2)", s.federates),
                  example::countOption("index", "this lock-step federate's number (default 0)", s.index),
                  example::countOption("steps", "lock-step advances (default 20)", s.steps),
                  example::countOption("updates", "updates a sender sends (default 50000)", s.updates),
                  example::countOption("bytes", "bytes of each update (default 100)", s.bytes)});
  int const stop = example::readCommandLine(argc, argv, "bench-hub-load", options, s.common, [&] {
    if (s.role != "lockstep" && s.role != "sender" && s.role != "receiver")
      return std::string("--role must be lockstep, sender or receiver");
    if (s.federates < 2 || s.index >= s.federates) return std::string("--index must be below --federates (>= 2)");
    // Leaves room for the update number and its colon, which the receiver has to read back whole.
    if (s.bytes < 16) return std::string("--bytes must be at least 16");
    return std::string();
  });
  if (stop >= 0) return stop;
  bench::applyNoRid(s.common);
  Federate federate;
  std::string const name = s.role + "-" + std::to_string(s.index);
  bench::JoinTimes times;
  int const status =
      bench::runJoinedTimed(federate, s.common, example::widen(name), L"BenchHubLoad", s.role.c_str(), times,
                            [&](rti1516e::RTIambassador& rti) {
                              if (s.role == "lockstep") return lockStep(rti, federate, s);
                              return s.role == "sender" ? send(rti, federate, s) : receive(rti, federate, s);
                            });
  // Printed whatever the status, so a failed run reports its peak too.
  std::printf("PEAK_RSS_KB %ld\n", peakResidentKb());
  return status;
}
