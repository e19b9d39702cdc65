// The federation management benchmark, written only to the IEEE 1516-2010 API: how long the management services
// take through the dorazad, as a federate's calls see them (from a call's start to its return).
//   --role rounds: one federate, connected once, does ROUNDS rounds of create, join, resign and destroy; the median
//     of each call, of the whole round and of the resign-to-destroy (from the resign's start to the destroy's return).
//   --role cycles: one federate does ROUNDS cycles of create (the federation found after the first), join and
//     resign, then destroys it: the whole time.
//   --role sync: one of FEDERATES federates (--index, 0 leads); once all have joined the leader registers ROUNDS
//     times ten federation-wide synchronization points at once, each federate achieves each as it is announced, and
//     the leader times each round from its first registration to the last point's federationSynchronized.
// The leader or the lone federate prints the figures, the last line in a form for scripts ("FIGURES name=value ...").

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exampleSupport.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Settings {
  example::CommonSettings common;
  std::string role;
  long rounds = 20;
  long federates = 10;
  long index = 0;
  long points = 10;  // synchronization points of a round
};

class Ambassador : public rti1516e::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    announced.push_back(label);
  }
  void federationSynchronized(std::wstring const&, rti1516e::FederateHandleSet const&) override { ++synchronized; }
  void synchronizationPointRegistrationFailed(std::wstring const&,
                                              rti1516e::SynchronizationPointFailureReason) override {
    ++failedRegistrations;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle theClass, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    if (theClass == ready) {
      auto const value = values.find(readyFederate);
      std::wstring name;
      if (value != values.end() && example::decodeText(value->second, name)) here.insert(name);
    } else if (theClass == stop) {
      stopped = true;
    }
  }

  rti1516e::InteractionClassHandle ready, stop;
  rti1516e::ParameterHandle readyFederate;
  std::vector<std::wstring> announced;
  long synchronized = 0;
  long failedRegistrations = 0;
  std::set<std::wstring> here;
  bool stopped = false;
};

std::unique_ptr<rti1516e::RTIambassador> connect(Ambassador& ambassador, Settings const& settings) {
  std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  std::wstring const localSettings =
      settings.common.rid.empty() ? std::wstring() : L"RTI_RID_FILE " + example::widen(settings.common.rid);
  // The hubrelay may not take connections yet for a moment after the dorazad started it.
  for (int attempt = 1;; ++attempt) {
    try {
      rti->connect(ambassador, rti1516e::HLA_EVOKED, localSettings);
      return rti;
    } catch (rti1516e::ConnectionFailed const&) {
      if (attempt >= 20) throw;
      ::usleep(250000);
    }
  }
}

void createFederation(rti1516e::RTIambassador& rti, Settings const& settings) {
  try {
    rti.createFederationExecution(example::widen(settings.common.federation), example::widen(settings.common.fom));
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
}

// ROUNDS rounds of create, join, resign and destroy by one connected federate.
bool rounds(Settings const& settings) {
  Ambassador ambassador;
  auto rti = connect(ambassador, settings);
  std::wstring const federation = example::widen(settings.common.federation);
  std::vector<double> create, join, resign, destroy, round, resignToDestroy;
  for (long i = 0; i < settings.rounds; ++i) {
    Clock::time_point const start = Clock::now();
    rti->createFederationExecution(federation, example::widen(settings.common.fom));
    create.push_back(msSince(start));
    Clock::time_point at = Clock::now();
    rti->joinFederationExecution(L"bench-management", L"BenchManagement", federation);
    join.push_back(msSince(at));
    at = Clock::now();
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    resign.push_back(msSince(at));
    Clock::time_point const destroyed = Clock::now();
    rti->destroyFederationExecution(federation);
    destroy.push_back(msSince(destroyed));
    resignToDestroy.push_back(msSince(at));
    round.push_back(msSince(start));
  }
  rti->disconnect();
  std::printf("  %ld rounds of create, join, resign and destroy (median ms): round %.2f, create %.2f, join %.2f, "
              "resign %.2f, destroy %.2f, resign to destroy %.2f\n",
              settings.rounds, median(round), median(create), median(join), median(resign), median(destroy),
              median(resignToDestroy));
  std::printf("FIGURES round_ms=%.3f create_ms=%.3f join_ms=%.3f resign_ms=%.3f destroy_ms=%.3f "
              "resign_to_destroy_ms=%.3f\n",
              median(round), median(create), median(join), median(resign), median(destroy), median(resignToDestroy));
  return true;
}

// ROUNDS cycles of create, join and resign by one connected federate, then a destroy.
bool cycles(Settings const& settings) {
  Ambassador ambassador;
  auto rti = connect(ambassador, settings);
  std::wstring const federation = example::widen(settings.common.federation);
  Clock::time_point const start = Clock::now();
  for (long i = 0; i < settings.rounds; ++i) {
    createFederation(*rti, settings);
    rti->joinFederationExecution(L"bench-management", L"BenchManagement", federation);
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  }
  double const seconds = msSince(start) / 1000.0;
  rti->destroyFederationExecution(federation);
  rti->disconnect();
  std::printf("  %ld cycles of create, join and resign: %.3f s\n", settings.rounds, seconds);
  std::printf("FIGURES cycles=%ld cycles_s=%.4f\n", settings.rounds, seconds);
  return true;
}

template <class Done>
bool evokeUntil(rti1516e::RTIambassador& rti, double seconds, Done done) {
  Clock::time_point const start = Clock::now();
  while (!done()) {
    if (msSince(start) > seconds * 1000.0) return false;
    rti.evokeCallback(0.01);
  }
  return true;
}

// One federate of the synchronization rounds.
bool sync(Settings const& settings) {
  char const* const role = settings.index == 0 ? "leader" : "member";
  Ambassador ambassador;
  auto rti = connect(ambassador, settings);
  std::wstring const federation = example::widen(settings.common.federation);
  createFederation(*rti, settings);
  std::wstring const name = L"bench-sync-" + std::to_wstring(settings.index);
  rti->joinFederationExecution(name, L"BenchSync", federation);
  ambassador.ready = rti->getInteractionClassHandle(L"HLAinteractionRoot.Ready");
  ambassador.readyFederate = rti->getParameterHandle(ambassador.ready, L"federate");
  ambassador.stop = rti->getInteractionClassHandle(L"HLAinteractionRoot.Stop");
  rti->publishInteractionClass(ambassador.ready);
  rti->subscribeInteractionClass(ambassador.ready);
  rti->publishInteractionClass(ambassador.stop);
  rti->subscribeInteractionClass(ambassador.stop);
  double const timeout = settings.common.timeout;
  bool ok = true;
  std::vector<double> times;
  if (settings.index == 0) {
    // The others say they are there until the leader has heard all of them: a point registered then names them all.
    if (!evokeUntil(*rti, timeout, [&] { return static_cast<long>(ambassador.here.size()) >= settings.federates - 1; })) {
      example::say(role, "only %zu of %ld federates joined", ambassador.here.size() + 1, settings.federates);
      ok = false;
    }
    rti->sendInteraction(ambassador.stop, rti1516e::ParameterHandleValueMap(), rti1516e::VariableLengthData());
    for (long round = 0; ok && round < settings.rounds; ++round) {
      long const before = ambassador.synchronized;
      Clock::time_point const start = Clock::now();
      for (long p = 0; p < settings.points; ++p)
        rti->registerFederationSynchronizationPoint(
            L"round-" + std::to_wstring(round) + L"-" + std::to_wstring(p), rti1516e::VariableLengthData());
      ok = evokeUntil(*rti, timeout, [&] {
        for (std::wstring const& label : ambassador.announced) rti->synchronizationPointAchieved(label);
        ambassador.announced.clear();
        return ambassador.synchronized - before >= settings.points || ambassador.failedRegistrations != 0;
      });
      ok = ok && ambassador.failedRegistrations == 0;
      if (ok) times.push_back(msSince(start));
    }
    if (!ok) example::say(role, "a round of synchronization points did not complete");
  } else {
    Clock::time_point lastHere = Clock::now() - std::chrono::seconds(1);
    rti1516e::ParameterHandleValueMap here;
    here[ambassador.readyFederate] = example::encodeText(name);
    ok = evokeUntil(*rti, timeout, [&] {
      if (!ambassador.stopped && msSince(lastHere) > 50.0) {
        rti->sendInteraction(ambassador.ready, here, rti1516e::VariableLengthData());
        lastHere = Clock::now();
      }
      return ambassador.stopped;
    });
    // Every point of every round, achieved as it is announced.
    long const all = settings.rounds * settings.points;
    ok = ok && evokeUntil(*rti, timeout + 60.0, [&] {
           for (std::wstring const& label : ambassador.announced) rti->synchronizationPointAchieved(label);
           ambassador.announced.clear();
           return ambassador.synchronized >= all;
         });
    if (!ok) example::say(role, "%ld of %ld points synchronized", ambassador.synchronized, all);
  }
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  // The last one out destroys the federation.
  for (int attempt = 0; attempt < 200; ++attempt) {
    try {
      rti->destroyFederationExecution(federation);
      break;
    } catch (rti1516e::FederatesCurrentlyJoined const&) {
      ::usleep(10000);
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
      break;
    }
  }
  rti->disconnect();
  if (settings.index == 0 && ok) {
    std::printf("  %ld rounds of %ld federation-wide synchronization points among %ld federates: median %.2f ms a "
                "round\n",
                settings.rounds, settings.points, settings.federates, median(times));
    std::printf("FIGURES sync_round_ms=%.3f\n", median(times));
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  Settings settings;
  settings.common.federation = "BenchmarkManagement";
  settings.common.fomFile = "benchFom.xml";
  std::vector<example::Option> options;
  example::addCommonOptions(options, settings.common);
  options.insert(options.end(),
                 {example::textOption("role", "rounds, cycles or sync (required)", settings.role),
                  example::countOption("rounds", "rounds or cycles (default 20)", settings.rounds),
                  example::countOption("federates", "federates of the synchronization rounds (default 10)",
                                       settings.federates),
                  example::countOption("index", "this federate's number in them, 0 leads (default 0)", settings.index),
                  example::countOption("points", "synchronization points of a round (default 10)", settings.points)});
  int const stop = example::readCommandLine(argc, argv, "bench-management", options, settings.common, [&] {
    return settings.role == "rounds" || settings.role == "cycles" || settings.role == "sync"
               ? std::string()
               : std::string("--role must be rounds, cycles or sync");
  });
  if (stop >= 0) return stop;
  if (settings.common.rid == "-") settings.common.rid.clear();
  try {
    bool const ok = settings.role == "rounds" ? rounds(settings)
                    : settings.role == "cycles" ? cycles(settings)
                                                : sync(settings);
    return ok ? 0 : 1;
  } catch (rti1516e::Exception const& e) {
    example::say(settings.role.c_str(), "failed: %s", example::narrow(e.what()).c_str());
  }
  return 1;
}
