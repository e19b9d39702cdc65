// The MOM's price on the services of a federate that does not report them: updateAttributeValues of one 100-byte
// attribute and sendInteraction with one 100-byte parameter, called by a joined federate with the MOM on
// (RTI_momServiceAvailable 1) and service reporting off, beside the same calls by a federate with the MOM off.
// Goal: MOM on with reporting off within 1.05 times MOM off, for both services.
//
// Both federates live in this process, written to the IEEE 1516-2010 API, each alone in a federation of its own
// without the dorazad. The program runs itself again in a private network namespace (bin/run-in-private-netns);
// where none can be made it stays where it is and sends over multicast on the loopback interface with TTL 0.
// Nobody subscribes: what is timed is the sender's service path (checks, message build, the observers, the MOM's
// counts and the hand-over to the socket), not a delivery.
//
// The federates use processing model 0 unless --processing_model=N says otherwise: there the calling thread does
// the whole service, so its processor time is the whole cost and no send or receive thread's timing enters the
// figure (with the threads of model 1 a federate's calls switch, for long stretches, between two speeds that have
// nothing to do with the MOM). Blocks of calls alternate between the two federates, so that both see the same
// load, each timed by the calling thread's processor time (other processes on the machine do not count) after a
// few untimed calls and followed by a short pause in which the federate's own threads catch up. The ratio is the
// median of the ratios of adjacent blocks; the times are the medians of the blocks' times per call.
//
// Before timing it checks that the federate with the MOM off has no MOM manager, no service observer and no MOM
// callback wrapper, and that the one with the MOM on has all three with service reporting off. The last line
// gives the ratios for scripts: "FIGURES update_ratio=... interaction_ratio=...".

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DtFedAmbWrapper.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "ambObsList.h"
#include "benchMain.h"
#include "connectMgr.h"
#include "fedMgr.h"
#include "momManager.h"
#include "momWrapper1516e.h"

namespace {

// Calls per timed block: long enough to dwarf the clock reads, short enough for many pairs per run; the untimed
// calls before each block and the pause after it.
constexpr int theBlock = 200;
constexpr int theWarmUp = 20;
constexpr std::chrono::milliseconds thePause(1);
constexpr double theGoal = 1.05;
std::size_t const thePayloadSize = 100;

std::string programPath() {
  char path[PATH_MAX];
  ssize_t const n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

std::string programDirectory() {
  std::string const self = programPath();
  std::size_t const slash = self.rfind('/');
  return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

// Runs this program again inside a private network namespace. Returns the exit status of that run, or -1 when no
// namespace can be made (the caller then runs here, over loopback).
int runInPrivateNamespace(int argc, char** argv) {
  std::string const self = programPath(), runner = programDirectory() + "/run-in-private-netns";
  if (self.empty() || ::access(runner.c_str(), X_OK) != 0) return -1;
  std::fflush(nullptr);
  pid_t const child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    ::setenv("QOR_MOM_BENCH_INSIDE", "1", 1);
    std::vector<char*> args{const_cast<char*>(runner.c_str()), const_cast<char*>(self.c_str())};
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    ::execv(runner.c_str(), args.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return 1;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

bool theLoopbackOnly = false;
int theProcessingModel = 0;

std::wstring settings(bool mom, int port) {
  std::string text =
      "(setqb RTI_useDorAzad 0) (setqb RTI_configureConnectionWithRid 1)"
      " (setqb RTI_destAddrString \"239.64.18.3\") (setqb RTI_udpPort " +
      std::to_string(port) + ") (setqb RTI_timeMgmt 0) (setqb RTI_notifyLevel 1) (setqb RTI_processingModel " +
      std::to_string(theProcessingModel) + ")";
  if (theLoopbackOnly) text += " (setqb RTI_networkInterfaceAddr \"127.0.0.1\") (setqb RTI_mcastTtl 0)";
  text += mom ? " (setqb RTI_momServiceAvailable 1) (setqb RTI_momFederateUpdateInterval 0)"
                " (setqb RTI_serviceReportingSwitch 0)"
              : " (setqb RTI_momServiceAvailable 0)";
  return std::wstring(text.begin(), text.end());
}

// One joined federate that owns one Sample object and publishes the Message interaction.
struct Federate {
  rti1516e::NullFederateAmbassador ambassador;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  std::wstring federation;
  rti1516e::ObjectInstanceHandle object;
  rti1516e::InteractionClassHandle message;
  rti1516e::AttributeHandleValueMap attributes;
  rti1516e::ParameterHandleValueMap parameters;
  rti1516e::VariableLengthData tag;

  void join(bool mom, int port, std::wstring const& fom) {
    federation = mom ? L"MomServiceCostOn" : L"MomServiceCostOff";
    rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(ambassador, rti1516e::HLA_EVOKED, settings(mom, port));
    try {
      rti->createFederationExecution(federation, fom);
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    rti->joinFederationExecution(L"Sender", L"Sender", federation, {fom});
    rti1516e::ObjectClassHandle const sample = rti->getObjectClassHandle(L"HLAobjectRoot.Sample");
    rti1516e::AttributeHandle const payload = rti->getAttributeHandle(sample, L"payload");
    rti1516e::AttributeHandleSet published;
    published.insert(payload);
    rti->publishObjectClassAttributes(sample, published);
    object = rti->registerObjectInstance(sample);
    message = rti->getInteractionClassHandle(L"HLAinteractionRoot.Message");
    rti->publishInteractionClass(message);
    std::vector<char> const bytes(thePayloadSize, 'p');
    attributes[payload] = rti1516e::VariableLengthData(bytes.data(), bytes.size());
    parameters[rti->getParameterHandle(message, L"payload")] = rti1516e::VariableLengthData(bytes.data(), bytes.size());
  }

  void leave() {
    if (!rti) return;
    try {
      rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
      rti->destroyFederationExecution(federation);
    } catch (rti1516e::Exception const& e) {
      std::fprintf(stderr, "mom bench: leaving %ls: %ls\n", federation.c_str(), e.what().c_str());
    }
    rti->disconnect();
    rti.reset();
  }

  // What the MOM installed in this federate: "" when it matches `mom`, else what is wrong.
  std::string momParts(bool mom) const {
    auto* own = dynamic_cast<DtRTIambassador*>(rti.get());
    if (!own || !own->getImplementation()) return "not this library's ambassador";
    DtRtiAmbassadorImplementor* implementor = own->getImplementation();
    DtMomMgr* manager = implementor->nakedFedMgr() ? implementor->nakedFedMgr()->momMgr() : nullptr;
    int observers = 0;
    for (DtRtiAmbassadorObserver* o = own->observers()->first(); o; o = o->next()) ++observers;
    // The callback chain: wrappers up to the federate's ambassador, of which the MOM's are counted.
    int wrappers = 0, momWrappers = 0;
    rti1516e::FederateAmbassador* link = implementor->nakedConnectMgr() ? implementor->nakedConnectMgr()->fedAmb() : nullptr;
    for (; auto* wrapper = dynamic_cast<DtFedAmbWrapper*>(link); link = wrapper->fedAmb()) {
      ++wrappers;
      if (dynamic_cast<DtMomWrapper*>(wrapper)) ++momWrappers;
    }
    bool const wrapped = momWrappers == 1;
    char text[240];
    std::snprintf(text, sizeof text,
                  "MOM manager %s, %d service observer(s), %d MOM callback wrapper(s) of %d, service reporting %s",
                  manager ? "present" : "absent", observers, momWrappers, wrappers,
                  manager && manager->needObserve() ? "on" : "off");
    std::printf("MOM %s: %s\n", mom ? "on " : "off", text);
    bool const right = mom ? (manager && observers == 1 && wrapped && !manager->needObserve())
                           : (!manager && observers == 0 && momWrappers == 0);
    return right ? std::string() : std::string("unexpected: ") + text;
  }

  void drain() { rti->evokeMultipleCallbacks(0.0, 0.01); }
};

struct Federates {
  Federate off, on;
  std::string failure;
};
Federates* theFederates = nullptr;

// The calling thread's processor time: what the service path itself costs, whatever else the machine runs.
double threadCpuNs() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

double median(std::vector<double> v) {
  if (v.empty()) return 0.0;
  std::sort(v.begin(), v.end());
  return v[(v.size() - 1) / 2];
}

// Blocks of `call` alternating between the MOM-off and MOM-on federates, each pair in the other order than the
// last; one iteration is one pair. The figures are per call.
template <class Call>
void alternate(benchmark::State& state, Call const& call) {
  if (!theFederates || !theFederates->failure.empty()) {
    state.SkipWithError(theFederates ? theFederates->failure.c_str() : "no federates");
    return;
  }
  std::vector<double> off, on, ratios;
  bool onFirst = false;
  try {
    for (auto _ : state) {
      double perCall[2] = {0.0, 0.0};
      for (int k = 0; k < 2; ++k) {
        bool const mom = (k == 0) == onFirst;
        Federate& federate = mom ? theFederates->on : theFederates->off;
        for (int i = 0; i < theWarmUp; ++i) call(federate);
        double const start = threadCpuNs();
        for (int i = 0; i < theBlock; ++i) call(federate);
        perCall[mom ? 1 : 0] = (threadCpuNs() - start) / theBlock;
        federate.drain();
        std::this_thread::sleep_for(thePause);
      }
      onFirst = !onFirst;
      off.push_back(perCall[0]);
      on.push_back(perCall[1]);
      ratios.push_back(perCall[1] / perCall[0]);
    }
  } catch (rti1516e::Exception const& e) {
    state.SkipWithError(narrow(e.what()).c_str());
    return;
  }
  state.counters["mom_off_ns"] = median(off);
  state.counters["mom_on_ns"] = median(on);
  state.counters["ratio"] = median(ratios);
  state.counters["pairs"] = static_cast<double>(ratios.size());
  state.SetItemsProcessed(state.iterations() * 2 * theBlock);
}

void updateAttributeValues(benchmark::State& state) {
  alternate(state, [](Federate& f) { f.rti->updateAttributeValues(f.object, f.attributes, f.tag); });
}
void sendInteraction(benchmark::State& state) {
  alternate(state, [](Federate& f) { f.rti->sendInteraction(f.message, f.parameters, f.tag); });
}
BENCHMARK(updateAttributeValues)->Name("MomOnReportingOffBesideMomOff/updateAttributeValues_1x100")->Iterations(300);
BENCHMARK(sendInteraction)->Name("MomOnReportingOffBesideMomOff/sendInteraction_1x100")->Iterations(300);

// The console table, then each service's ratio against its goal and the figures line.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(std::vector<Run> const& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (Run const& run : runs) {
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      std::map<std::string, double>& figures = myFigures[run.benchmark_name()];
      for (auto const& counter : run.counters) figures[counter.first] = counter.second.value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::string line;
    for (auto const& [label, key] :
         {std::pair{"updateAttributeValues", "update_ratio"}, std::pair{"sendInteraction", "interaction_ratio"}}) {
      auto const found = std::find_if(myFigures.begin(), myFigures.end(), [&](auto const& entry) {
        return entry.first.find(std::string("/") + label) != std::string::npos;
      });
      if (found == myFigures.end()) continue;
      std::map<std::string, double>& f = found->second;
      char text[300];
      std::snprintf(text, sizeof text,
                    "%s, one 100-byte value, no subscriber: MOM off %.0f ns, MOM on with reporting off %.0f ns "
                    "(%+.0f ns); ratio %.3f, goal <= %.2f: %s",
                    label, f["mom_off_ns"], f["mom_on_ns"], f["mom_on_ns"] - f["mom_off_ns"], f["ratio"], theGoal,
                    f["ratio"] <= theGoal ? "met" : "NOT met");
      GetOutputStream() << text << std::endl;
      std::snprintf(text, sizeof text, " %s=%.4f", key, f["ratio"]);
      line += text;
    }
    if (!line.empty()) GetOutputStream() << "FIGURES" << line << std::endl;
  }

 private:
  std::map<std::string, std::map<std::string, double>> myFigures;
};

}  // namespace

// Takes this program's own option out of the arguments Google Benchmark reads; false when its value is bad.
bool takeProcessingModel(int& argc, char** argv) {
  std::string const option = "--processing_model=";
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string const argument = argv[i];
    if (argument.compare(0, option.size(), option) != 0) {
      argv[kept++] = argv[i];
      continue;
    }
    std::string const value = argument.substr(option.size());
    if (value.size() != 1 || value[0] < '0' || value[0] > '3') return false;
    theProcessingModel = value[0] - '0';
  }
  argc = kept;
  return true;
}

int main(int argc, char** argv) {
  if (std::getenv("QOR_MOM_BENCH_INSIDE") == nullptr) {
    int const status = runInPrivateNamespace(argc, argv);
    if (status >= 0) return status;
    std::printf(
        "mom bench: no private network namespace; over multicast on the loopback interface instead "
        "(interface 127.0.0.1, TTL 0)\n");
    theLoopbackOnly = true;
  }
  if (!takeProcessingModel(argc, argv)) {
    std::fprintf(stderr, "mom bench: --processing_model takes 0, 1, 2 or 3\n");
    return 2;
  }
  std::printf("mom bench: processing model %d\n", theProcessingModel);
  // No LRC assistant: the federates configure their connections from their settings alone.
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 0);
  std::wstring const fom = [] {
    std::string const path = programDirectory() + "/momBenchFom.xml";
    return std::wstring(path.begin(), path.end());
  }();
  Federates federates;
  try {
    federates.off.join(false, 16431, fom);
    federates.on.join(true, 16432, fom);
    std::string const off = federates.off.momParts(false), on = federates.on.momParts(true);
    federates.failure = !off.empty() ? off : on;
  } catch (rti1516e::Exception const& e) {
    federates.failure = "joining: " + narrow(e.what());
  }
  if (!federates.failure.empty()) std::fprintf(stderr, "mom bench: %s\n", federates.failure.c_str());
  theFederates = &federates;
  int const status = runBenchmarksWith<RatioReporter>(argc, argv);
  theFederates = nullptr;
  federates.on.leave();
  federates.off.leave();
  return federates.failure.empty() ? status : 1;
}
