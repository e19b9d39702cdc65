// The time-advance benchmark, written only to the IEEE 1516-2010 API: N federates, one process each, all regulating
// with lookahead 1 and constrained, advance in lock-step by timeAdvanceRequest. Each measures the grants it gets per
// second. Federate 0 coordinates: it starts the others once all are regulating and constrained, collects their rates,
// and then measures beside them, in the same run, the round trip of an interaction answered at once by federate 1.
// Federate 0 prints the figures, with the time of its own connect and join, the last line in a form for scripts
// ("FIGURES name=value ...").

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "exampleSupport.h"
#include "timedJoin.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Settings {
  example::CommonSettings common;
  long federates = 2;
  long index = 0;
  long grants = 5000;
  long pings = 2000;
  long mark = 0;  // 1: a marker system call before each request, for the latency budget's trace
};

struct Handles {
  rti1516e::InteractionClassHandle ready, go, done, ping, pong, stop;
  rti1516e::ParameterHandle readyFederate, doneFederate, doneRate, pingSerial, pongSerial;

  void find(rti1516e::RTIambassador& rti) {
    ready = rti.getInteractionClassHandle(L"HLAinteractionRoot.Ready");
    readyFederate = rti.getParameterHandle(ready, L"federate");
    go = rti.getInteractionClassHandle(L"HLAinteractionRoot.Go");
    done = rti.getInteractionClassHandle(L"HLAinteractionRoot.Done");
    doneFederate = rti.getParameterHandle(done, L"federate");
    doneRate = rti.getParameterHandle(done, L"rate");
    ping = rti.getInteractionClassHandle(L"HLAinteractionRoot.Ping");
    pingSerial = rti.getParameterHandle(ping, L"serial");
    pong = rti.getInteractionClassHandle(L"HLAinteractionRoot.Pong");
    pongSerial = rti.getParameterHandle(pong, L"serial");
    stop = rti.getInteractionClassHandle(L"HLAinteractionRoot.Stop");
  }
};

int integerOf(rti1516e::ParameterHandleValueMap const& values, rti1516e::ParameterHandle const& handle) {
  auto const value = values.find(handle);
  int n = -1;
  if (value == values.end() || !example::decodeInteger(value->second, n)) return -1;
  return n;
}

class Federate : public rti1516e::NullFederateAmbassador {
 public:
  explicit Federate(Handles const& handles) : myHandles(handles) {}

  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
    advancing = false;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    if (theClass == myHandles.ready) {
      ready.insert(integerOf(values, myHandles.readyFederate));
    } else if (theClass == myHandles.go) {
      go = true;
    } else if (theClass == myHandles.done) {
      auto const rate = values.find(myHandles.doneRate);
      double value = 0;
      if (rate != values.end() && example::decodeFloat(rate->second, value))
        rates[integerOf(values, myHandles.doneFederate)] = value;
    } else if (theClass == myHandles.ping) {
      pings.push_back(integerOf(values, myHandles.pingSerial));
    } else if (theClass == myHandles.pong) {
      lastPong = integerOf(values, myHandles.pongSerial);
    } else if (theClass == myHandles.stop) {
      stopped = true;
    }
  }

  bool regulating = false, constrained = false, advancing = false, go = false, stopped = false;
  double granted = 0;
  std::set<int> ready;
  std::map<int, double> rates;  // of the other federates
  std::vector<int> pings;
  int lastPong = -1;

 private:
  Handles const& myHandles;
};

double percentile(std::vector<double> sorted, double p) {
  if (sorted.empty()) return 0;
  std::sort(sorted.begin(), sorted.end());
  size_t const at = static_cast<size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(at, sorted.size() - 1)];
}

bool enableTime(rti1516e::RTIambassador& rti, Federate& federate, double seconds) {
  rti.enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  if (!example::evokeUntil(rti, seconds, [&] { return federate.regulating; })) return false;
  rti.enableTimeConstrained();
  if (!example::evokeUntil(rti, seconds, [&] { return federate.constrained; })) return false;
  // The pacing interactions are receive-ordered; a constrained federate gets them outside its advances too.
  rti.enableAsynchronousDelivery();
  return true;
}

// Until every federate is regulating and constrained: the others announce it, federate 0 answers with Go.
bool meet(rti1516e::RTIambassador& rti, Handles const& h, Federate& federate, Settings const& settings) {
  auto const deadline = Clock::now() + std::chrono::duration<double>(settings.common.timeout);
  if (settings.index == 0) {
    while (static_cast<long>(federate.ready.size()) < settings.federates - 1) {
      if (Clock::now() > deadline) return false;
      rti.evokeMultipleCallbacks(0.0, 0.01);
    }
    // Sent more than once: a federate that is a little late to subscribe still hears one.
    for (int i = 0; i < 3; ++i) {
      rti.sendInteraction(h.go, {}, rti1516e::VariableLengthData());
      rti.evokeMultipleCallbacks(0.02, 0.05);
    }
    return true;
  }
  while (!federate.go) {
    if (Clock::now() > deadline) return false;
    rti.sendInteraction(h.ready, {{h.readyFederate, example::encodeInteger(static_cast<int>(settings.index))}},
                        rti1516e::VariableLengthData());
    rti.evokeMultipleCallbacks(0.1, 0.1);
  }
  return true;
}

// Lock-step: each request is granted once every other federate has asked for the same time. Returns the grants
// per second, or 0 when a grant did not come within the timeout.
double advance(rti1516e::RTIambassador& rti, Federate& federate, Settings const& settings) {
  double const start = federate.granted;
  if (settings.mark) example::say("federate", "ADVANCING pid=%d", static_cast<int>(::getpid()));
  Clock::time_point const begin = Clock::now();
  for (long k = 1; k <= settings.grants; ++k) {
    federate.advancing = true;
    if (settings.mark) ::syscall(SYS_getppid);
    rti.timeAdvanceRequest(rti1516e::HLAfloat64Time(start + static_cast<double>(k)));
    auto const deadline = Clock::now() + std::chrono::duration<double>(settings.common.timeout);
    while (federate.advancing) {
      if (Clock::now() > deadline) return 0;
      rti.evokeCallback(0.1);
    }
  }
  return static_cast<double>(settings.grants) / secondsSince(begin);
}

bool run(rti1516e::RTIambassador& rti, Handles& h, Federate& federate, Settings const& settings,
         bench::JoinTimes const& times) {
  char const* const role = settings.index == 0 ? "coordinator" : "federate";
  h.find(rti);
  for (auto const& kind : {h.ready, h.go, h.done, h.ping, h.pong, h.stop}) {
    rti.publishInteractionClass(kind);
    rti.subscribeInteractionClass(kind);
  }
  if (!enableTime(rti, federate, settings.common.timeout)) {
    example::say(role, "time regulation or constraint was not enabled in time");
    return false;
  }
  if (!meet(rti, h, federate, settings)) {
    example::say(role, "the other federates did not all come in time");
    return false;
  }
  double const rate = advance(rti, federate, settings);
  if (rate <= 0) {
    example::say(role, "a grant did not come within %.0f s", settings.common.timeout);
    return false;
  }
  auto const deadline = Clock::now() + std::chrono::duration<double>(settings.common.timeout);
  if (settings.index != 0) {
    rti.sendInteraction(h.done,
                        {{h.doneFederate, example::encodeInteger(static_cast<int>(settings.index))},
                         {h.doneRate, example::encodeFloat(rate)}},
                        rti1516e::VariableLengthData());
    // Federate 1 answers pings at once until federate 0 stops the run.
    while (!federate.stopped && Clock::now() < deadline) {
      rti.evokeMultipleCallbacks(0.0, 0.1);
      if (settings.index != 1) federate.pings.clear();
      for (int serial : federate.pings)
        rti.sendInteraction(h.pong, {{h.pongSerial, example::encodeInteger(serial)}}, rti1516e::VariableLengthData());
      federate.pings.clear();
    }
    return federate.stopped;
  }
  auto const allRates = [&] {
    for (long i = 1; i < settings.federates; ++i)
      if (federate.rates.count(static_cast<int>(i)) == 0) return false;
    return true;
  };
  if (!example::evokeUntil(rti, settings.common.timeout, allRates)) {
    example::say(role, "not every federate reported its rate");
    return false;
  }
  std::vector<double> trips;
  for (int serial = 0; serial < settings.pings; ++serial) {
    Clock::time_point const sent = Clock::now();
    rti.sendInteraction(h.ping, {{h.pingSerial, example::encodeInteger(serial)}}, rti1516e::VariableLengthData());
    while (federate.lastPong != serial && Clock::now() < deadline) rti.evokeMultipleCallbacks(0.0, 0.1);
    if (federate.lastPong != serial) break;
    trips.push_back(secondsSince(sent) * 1e6);
  }
  for (int i = 0; i < 3; ++i) {
    rti.sendInteraction(h.stop, {}, rti1516e::VariableLengthData());
    rti.evokeMultipleCallbacks(0.02, 0.05);
  }
  if (static_cast<long>(trips.size()) != settings.pings) {
    example::say(role, "a ping was not answered within %.0f s", settings.common.timeout);
    return false;
  }
  std::vector<double> rates{rate};
  for (long i = 1; i < settings.federates; ++i) rates.push_back(federate.rates[static_cast<int>(i)]);
  double const slowest = *std::min_element(rates.begin(), rates.end());
  double const median = percentile(rates, 0.5);
  double const rtt = percentile(trips, 0.5), rtt90 = percentile(trips, 0.9), rtt99 = percentile(trips, 0.99);
  double const cycle = 1e6 / median;
  std::printf("  %ld federates, %ld grants each: grants per second per federate: median %.0f, slowest %.0f\n",
              settings.federates, settings.grants, median, slowest);
  std::printf("  one grant cycle %.1f us; interaction round trip through the forwarder p50 %.1f us (%.2fx)\n", cycle,
              rtt, cycle / rtt);
  std::printf("  interaction round trip p90 %.1f us, p99 %.1f us; connect %.2f ms, join %.2f ms\n", rtt90, rtt99,
              times.connectMs, times.joinMs);
  std::printf(
      "FIGURES federates=%ld grants_per_s=%.0f slowest_grants_per_s=%.0f cycle_us=%.1f round_trip_us=%.1f "
      "cycle_per_round_trip=%.2f round_trip_p90_us=%.1f round_trip_p99_us=%.1f connect_ms=%.2f join_ms=%.2f\n",
      settings.federates, median, slowest, cycle, rtt, cycle / rtt, rtt90, rtt99, times.connectMs, times.joinMs);
  std::fflush(stdout);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  settings.common.federation = "BenchmarkTimeAdvance";
  settings.common.fomFile = "timeAdvanceFom.xml";
  settings.common.ridFile = "benchTimeRid.wix";
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings.common);
  options.insert(options.end(),
                 {example::countOption("federates", "federates in the run (default 2)", settings.federates),
                  example::countOption("index", "this federate's number, 0 coordinates (default 0)", settings.index),
                  example::countOption("grants", "grants each federate takes (default 5000)", settings.grants),
                  example::countOption("pings", "interaction round trips (default 2000)", settings.pings),
                  example::countOption("mark", "1: mark each request for a trace (default 0)", settings.mark)});
  int const stop = example::readCommandLine(argc, argv, "bench-time-advance", options, settings.common, [&] {
    if (settings.federates < 2) return std::string("--federates must be at least 2");
    if (settings.index >= settings.federates) return std::string("--index must be below --federates");
    if (settings.grants < 1) return std::string("--grants must be at least 1");
    return std::string();
  });
  if (stop >= 0) return stop;
  bench::applyNoRid(settings.common);
  Handles handles;
  Federate federate(handles);
  std::string const name = "bench-time-" + std::to_string(settings.index);
  bench::JoinTimes times;
  return bench::runJoinedTimed(
      federate, settings.common, example::widen(name), L"BenchTime", settings.index == 0 ? "coordinator" : "federate",
      times, [&](rti1516e::RTIambassador& rti) { return run(rti, handles, federate, settings, times); });
}
