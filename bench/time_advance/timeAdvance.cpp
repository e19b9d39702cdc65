// The time-advance benchmark, written only to the IEEE 1516-2010 API: N federates, one process each, all regulating
// with lookahead 1 and constrained, advance in lock-step by timeAdvanceRequest; with --interactions 1 each sends one
// time-stamped interaction per step to all the others and checks that every step's interactions came before the
// grant that allows them. Each measures the grants it gets per second, waiting for its grant the way a federate chooses
// (--wait single: evokeCallback(0.01); --wait multiple: evokeMultipleCallbacks(0.0, 0.01)). Federate 0 coordinates: it
// starts the others once all are regulating and constrained, collects their rates, and then measures beside them, in
// the same run, the round trip of an interaction answered at once by federate 1. Federate 0 prints the figures, with
// the time of its own connect and join, the last line in a form for scripts
// ("FIGURES name=value ...").
// With --idle SECONDS the federates, once all have joined, only wait with nothing to deliver for that long
// (evokeCallback(0.01), or evokeMultipleCallbacks(0.1, 0.1) with --wait multiple) and report the processor time
// they used meanwhile; federate 0 adds that of the processes named in BENCH_WATCH_PIDS (the dorazad, the hubrelay)
// from /proc.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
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
  long mark = 0;          // 1: a marker system call before each request, for the latency budget's trace
  long interactions = 0;  // 1: each federate sends a time-stamped interaction per step to all the others
  std::string wait = "single";
  double idle = 0;  // seconds of the idle figure; 0: the lock-step run
};

struct Handles {
  rti1516e::InteractionClassHandle ready, go, done, ping, pong, stop, step;
  rti1516e::ParameterHandle readyFederate, doneFederate, doneRate, doneFaults, pingSerial, pongSerial, stepFederate,
      stepNumber;

  void find(rti1516e::RTIambassador& rti) {
    ready = rti.getInteractionClassHandle(L"HLAinteractionRoot.Ready");
    readyFederate = rti.getParameterHandle(ready, L"federate");
    go = rti.getInteractionClassHandle(L"HLAinteractionRoot.Go");
    done = rti.getInteractionClassHandle(L"HLAinteractionRoot.Done");
    doneFederate = rti.getParameterHandle(done, L"federate");
    doneRate = rti.getParameterHandle(done, L"rate");
    doneFaults = rti.getParameterHandle(done, L"faults");
    ping = rti.getInteractionClassHandle(L"HLAinteractionRoot.Ping");
    pingSerial = rti.getParameterHandle(ping, L"serial");
    pong = rti.getInteractionClassHandle(L"HLAinteractionRoot.Pong");
    pongSerial = rti.getParameterHandle(pong, L"serial");
    stop = rti.getInteractionClassHandle(L"HLAinteractionRoot.Stop");
    step = rti.getInteractionClassHandle(L"HLAinteractionRoot.Step");
    stepFederate = rti.getParameterHandle(step, L"federate");
    stepNumber = rti.getParameterHandle(step, L"step");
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
  Federate(Handles const& handles, long senders) : myHandles(handles), mySenders(senders) {}

  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
    advancing = false;
    ++callbacks;
    // Every other federate's interaction of this step, and none of a later one, came before this grant.
    if (mySenders == 0) return;
    long const step = static_cast<long>(granted - firstTime + 0.5);
    auto const arrived = steps.find(step);
    if (arrived == steps.end() || arrived->second != mySenders || steps.size() != 1) ++faults;
    steps.erase(step);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::SupplementalReceiveInfo) override {
    timed(theClass, values, time, received);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::MessageRetractionHandle, rti1516e::SupplementalReceiveInfo) override {
    timed(theClass, values, time, received);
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
      if (rate != values.end() && example::decodeFloat(rate->second, value)) {
        rates[integerOf(values, myHandles.doneFederate)] = value;
        otherFaults += std::max(0, integerOf(values, myHandles.doneFaults));
      }
    } else if (theClass == myHandles.ping) {
      pings.push_back(integerOf(values, myHandles.pingSerial));
    } else if (theClass == myHandles.pong) {
      lastPong = integerOf(values, myHandles.pongSerial);
    } else if (theClass == myHandles.stop) {
      stopped = true;
    } else if (theClass == myHandles.step) {
      ++faults;  // a step's interaction must come in time-stamp order
    }
  }

  bool regulating = false, constrained = false, advancing = false, go = false, stopped = false;
  double granted = 0;
  std::set<int> ready;
  std::map<int, double> rates;  // of the other federates
  std::vector<int> pings;
  int lastPong = -1;
  double firstTime = 0;        // the time the lock-step run starts from
  std::map<long, long> steps;  // interactions arrived per step not yet granted
  long faults = 0, deliveries = 0, otherFaults = 0;
  // Callbacks of the grant loop and the evokes that brought them: how many calls a step costs.
  long callbacks = 0, evokes = 0;

 private:
  void timed(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
             rti1516e::LogicalTime const& time, rti1516e::OrderType received) {
    ++callbacks;
    if (theClass != myHandles.step) return;
    long const step = integerOf(values, myHandles.stepNumber);
    double const stamp = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
    if (received != rti1516e::TIMESTAMP || step <= 0 || stamp != firstTime + static_cast<double>(step) ||
        stamp <= granted)
      ++faults;
    ++steps[step];
    ++deliveries;
  }

  Handles const& myHandles;
  long mySenders;  // the interactions each step brings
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
double advance(rti1516e::RTIambassador& rti, Handles const& handles, Federate& federate, Settings const& settings) {
  double const start = federate.granted;
  federate.firstTime = start;
  bool const multiple = settings.wait == "multiple";
  if (settings.mark) example::say("federate", "ADVANCING pid=%d", static_cast<int>(::getpid()));
  Clock::time_point const begin = Clock::now();
  federate.callbacks = federate.evokes = 0;
  for (long k = 1; k <= settings.grants; ++k) {
    federate.advancing = true;
    if (settings.mark) ::syscall(SYS_getppid);
    rti1516e::HLAfloat64Time const next(start + static_cast<double>(k));
    if (settings.interactions != 0)
      rti.sendInteraction(handles.step,
                          {{handles.stepFederate, example::encodeInteger(static_cast<int>(settings.index))},
                           {handles.stepNumber, example::encodeInteger(static_cast<int>(k))}},
                          rti1516e::VariableLengthData(), next);
    rti.timeAdvanceRequest(next);
    auto const deadline = Clock::now() + std::chrono::duration<double>(settings.common.timeout);
    while (federate.advancing) {
      if (Clock::now() > deadline) return 0;
      ++federate.evokes;
      if (multiple)
        rti.evokeMultipleCallbacks(0.0, 0.01);
      else
        rti.evokeCallback(0.01);
    }
  }
  return static_cast<double>(settings.grants) / secondsSince(begin);
}

double processSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The processor seconds (user and system) a process has used, from /proc; 0 when it is gone.
double procSeconds(std::string const& pid) {
  std::ifstream file("/proc/" + pid + "/stat");
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t const end = text.rfind(')');
  if (end == std::string::npos) return 0;
  std::istringstream fields(text.substr(end + 2));
  std::string field;
  double ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::atof(field.c_str());
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

std::vector<std::string> watchedPids() {
  std::vector<std::string> pids;
  char const* text = std::getenv("BENCH_WATCH_PIDS");
  std::istringstream words(text ? text : "");
  for (std::string pid; words >> pid;) pids.push_back(pid);
  return pids;
}

// The idle figure's window: waits with nothing to deliver and returns the processor seconds this process used.
double idleWindow(rti1516e::RTIambassador& rti, Settings const& settings, double& watched) {
  std::vector<std::string> const pids = settings.index == 0 ? watchedPids() : std::vector<std::string>();
  std::vector<double> before;
  for (auto const& pid : pids) before.push_back(procSeconds(pid));
  double const first = processSeconds();
  Clock::time_point const begin = Clock::now();
  while (secondsSince(begin) < settings.idle) {
    if (settings.wait == "multiple")
      rti.evokeMultipleCallbacks(0.1, 0.1);
    else
      rti.evokeCallback(0.01);
  }
  double const used = processSeconds() - first;
  watched = 0;
  for (size_t i = 0; i < pids.size(); ++i) watched += procSeconds(pids[i]) - before[i];
  return used;
}

bool run(rti1516e::RTIambassador& rti, Handles& h, Federate& federate, Settings const& settings,
         bench::JoinTimes const& times) {
  char const* const role = settings.index == 0 ? "coordinator" : "federate";
  h.find(rti);
  for (auto const& kind : {h.ready, h.go, h.done, h.ping, h.pong, h.stop, h.step}) {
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
  double watched = 0;
  double const rate = settings.idle > 0 ? idleWindow(rti, settings, watched) : advance(rti, h, federate, settings);
  if (settings.idle <= 0 && rate <= 0) {
    example::say(role, "a grant did not come within %.0f s", settings.common.timeout);
    return false;
  }
  auto const deadline = Clock::now() + std::chrono::duration<double>(settings.common.timeout);
  if (settings.index != 0) {
    rti.sendInteraction(h.done,
                        {{h.doneFederate, example::encodeInteger(static_cast<int>(settings.index))},
                         {h.doneRate, example::encodeFloat(rate)},
                         {h.doneFaults, example::encodeInteger(static_cast<int>(federate.faults))}},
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
  double load = 0;
  if (FILE* loadavg = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(loadavg, "%lf", &load) != 1) load = 0;
    std::fclose(loadavg);
  }
  long const processors = ::sysconf(_SC_NPROCESSORS_ONLN);
  if (settings.idle > 0) {
    double used = rate + watched;
    for (auto const& other : federate.rates) used += other.second;
    std::printf(
        "  %ld federates idle in %s for %.1f s, with the processes watched: %.3f processors (%.3f of them "
        "the dorazad and the hubrelay); processors %ld, load %.2f\n",
        settings.federates, settings.wait == "multiple" ? "evokeMultipleCallbacks(0.1, 0.1)" : "evokeCallback(0.01)",
        settings.idle, used / settings.idle, watched / settings.idle, processors, load);
    std::printf("FIGURES federates=%ld idle_processors=%.3f idle_servers_processors=%.3f processors=%ld load=%.2f\n",
                settings.federates, used / settings.idle, watched / settings.idle, processors, load);
    std::fflush(stdout);
    for (int i = 0; i < 3; ++i) {
      rti.sendInteraction(h.stop, {}, rti1516e::VariableLengthData());
      rti.evokeMultipleCallbacks(0.02, 0.05);
    }
    return true;
  }
  long const faults = federate.faults + federate.otherFaults;
  if (faults != 0) {
    example::say(role, "%ld grants came before the interactions of their step or with one out of order", faults);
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
  double const deliveries =
      settings.interactions != 0 ? slowest * static_cast<double>(settings.federates * (settings.federates - 1)) : 0;
  std::printf(
      "  %ld federates, %ld grants each, waiting in %s: grants per second per federate: median %.0f, slowest "
      "%.0f; deliveries per second %.0f; processors %ld, load %.2f\n",
      settings.federates, settings.grants,
      settings.wait == "multiple" ? "evokeMultipleCallbacks(0.0, 0.01)" : "evokeCallback(0.01)", median, slowest,
      deliveries, processors, load);
  std::printf("  one grant cycle %.1f us; interaction round trip through the forwarder p50 %.1f us (%.2fx)\n", cycle,
              rtt, cycle / rtt);
  std::printf("  interaction round trip p90 %.1f us, p99 %.1f us; connect %.2f ms, join %.2f ms\n", rtt90, rtt99,
              times.connectMs, times.joinMs);
  // This federate's own calls: a wait loop's evokes per grant, and of those the ones that brought no callback.
  double const grants = static_cast<double>(std::max(settings.grants, 1L));
  double const evokes = static_cast<double>(federate.evokes) / grants;
  double const empty = static_cast<double>(std::max(federate.evokes - federate.callbacks, 0L)) / grants;
  std::printf("  federate 0's wait loop: %.2f evokes per grant, %.2f of them without a callback\n", evokes, empty);
  std::printf(
      "FIGURES federates=%ld grants_per_s=%.0f slowest_grants_per_s=%.0f deliveries_per_s=%.0f cycle_us=%.1f "
      "round_trip_us=%.1f cycle_per_round_trip=%.2f round_trip_p90_us=%.1f round_trip_p99_us=%.1f connect_ms=%.2f "
      "join_ms=%.2f evokes_per_grant=%.2f empty_evokes_per_grant=%.2f processors=%ld load=%.2f\n",
      settings.federates, median, slowest, deliveries, cycle, rtt, cycle / rtt, rtt90, rtt99, times.connectMs,
      times.joinMs, evokes, empty, processors, load);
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
                  example::countOption("mark", "1: mark each request for a trace (default 0)", settings.mark),
                  example::countOption("interactions",
                                       "1: each federate sends a time-stamped interaction per step to all; 0: "
                                       "none, the grant cycle alone (the default)",
                                       settings.interactions),
                  example::textOption("wait",
                                      "the grant wait: single, evokeCallback(0.01) (the default); multiple, "
                                      "evokeMultipleCallbacks(0.0, 0.01)",
                                      settings.wait),
                  example::secondsOption("idle", "seconds of waiting with nothing to deliver instead of advancing",
                                         settings.idle)});
  int const stop = example::readCommandLine(argc, argv, "bench-time-advance", options, settings.common, [&] {
    if (settings.federates < 2) return std::string("--federates must be at least 2");
    if (settings.index >= settings.federates) return std::string("--index must be below --federates");
    if (settings.grants < 1) return std::string("--grants must be at least 1");
    if (settings.wait != "single" && settings.wait != "multiple")
      return std::string("--wait must be single or multiple");
    if (settings.idle < 0) return std::string("--idle must not be negative");
    return std::string();
  });
  if (stop >= 0) return stop;
  bench::applyNoRid(settings.common);
  Handles handles;
  if (settings.idle > 0) settings.pings = 0;
  Federate federate(handles, settings.interactions != 0 ? settings.federates - 1 : 0);
  std::string const name = "bench-time-" + std::to_string(settings.index);
  bench::JoinTimes times;
  return bench::runJoinedTimed(
      federate, settings.common, example::widen(name), L"BenchTime", settings.index == 0 ? "coordinator" : "federate",
      times, [&](rti1516e::RTIambassador& rti) { return run(rti, handles, federate, settings, times); });
}
