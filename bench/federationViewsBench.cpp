// One full update round of the Federations View: 500 federates in 20 federations advance their times, and the
// federate tree and the network map take the new records (the tree's rows and cells, the map's nodes, markers and
// ring layout, one animation tick). Goal: well under 50 ms a round, so the view stays responsive.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "federateTree.h"
#include "forwarderInfo.h"
#include "networkMapCentralNode.h"
#include "networkMapWidget.h"

namespace {

constexpr int theFederations = 20;
constexpr int theFederatesEach = 25;

std::vector<DtAssistantFederationInfo> federations(int round) {
  std::vector<DtAssistantFederationInfo> all;
  for (int f = 0; f < theFederations; ++f) {
    std::string name = "Federation" + std::to_string(f);
    DtAssistantFederationInfo info(name.c_str(), f + 1, {}, true);
    DtAssistantFederationInfo::Federates federates;
    for (int h = 1; h <= theFederatesEach; ++h) {
      DtAssistantFederateInfo& fed = federates[h];
      fed.setFederateHandle(h);
      fed.setFederateType("Vehicle");
      fed.setFederateName(("vehicle" + std::to_string(h)).c_str());
      fed.setFederateHostName("host");
      fed.setProcessName("vehicle");
      fed.setHlaVersion(DtHla1516e);
      fed.setIsRegulating(true);
      fed.setIsConstrained(true);
      std::string time = std::to_string(round) + "." + std::to_string(h);
      fed.setTimeString(time.c_str());
      fed.setLbtsString(time.c_str());
      fed.setLookAheadString("0.1");
    }
    info.replaceFederateList(federates);
    all.push_back(info);
  }
  return all;
}

void BM_UpdateRound(benchmark::State& state) {
  DtFederateTree tree;
  DtNetworkMapWidget map;
  map.checkAndAddMainForwarder("hubhost", 5000);
  map.addExecNode();
  DtFederateTree::ForwarderList noOthers;
  int round = 0;
  // The first round builds every row and node; the measured ones update them.
  auto apply = [&](std::vector<DtAssistantFederationInfo> const& records) {
    for (auto const& federation : records) {
      tree.updateFederation(&federation, nullptr, noOthers);
      for (auto const& [handle, fed] : federation.federates()) {
        map.addFederateNode(handle, federation.federationName(), fed.processName(), fed.federateType(),
                            fed.federateName(), false, false);
        map.updateFederateInfo(handle, federation.federationName(), 0, false, false, false);
      }
    }
    map.refreshPositions();
    map.tick(16.0f);
    tree.processInvalidList();
  };
  apply(federations(round++));
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<DtAssistantFederationInfo> records = federations(round++);
    state.ResumeTiming();
    apply(records);
  }
  state.counters["federates"] = theFederations * theFederatesEach;
}
BENCHMARK(BM_UpdateRound)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
