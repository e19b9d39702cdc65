// Data distribution management through the standard API, two federates of one process in a private network
// namespace: with 100 regions per federate, how fast a moved region is checked against the other federate's
// region sets, which share of the updates the regions keep from the subscriber, and how many updates per second
// reach it with DDM on beside DDM off. The goal: an update that gets through costs at most 1.5 times as much with
// DDM on as with it off. The only call outside the standard API turns data distribution back on after the RID
// checks of a federation without a dorazad turned it off.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "privateNetns.h"

namespace {

using namespace rti1516e;

constexpr int theRegions = 100;
// The sender's regions are cells of width 10 over Range [0, 1000); the subscriber's cover the lower half.
constexpr unsigned long theWidth = 10;

char const theFom[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<objectModel xmlns="http://standards.ieee.org/IEEE1516-2010">
  <modelIdentification><name>DdmBench</name></modelIdentification>
  <objects>
    <objectClass>
      <name>HLAobjectRoot</name>
      <attribute><name>HLAprivilegeToDeleteObject</name><transportation>HLAreliable</transportation><order>TimeStamp</order></attribute>
      <objectClass>
        <name>Mover</name>
        <sharing>PublishSubscribe</sharing>
        <attribute>
          <name>where</name><transportation>HLAbestEffort</transportation><order>Receive</order>
          <dimensions><dimension>Range</dimension></dimensions>
        </attribute>
      </objectClass>
    </objectClass>
  </objects>
  <dimensions>
    <dimension><name>Range</name><upperBound>1000</upperBound><value>[0..1000)</value></dimension>
  </dimensions>
</objectModel>
)";

class Counter : public NullFederateAmbassador {
 public:
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    ++reflected;
  }
  long reflected = 0;
};

std::wstring settings(bool ddm, int port) {
  return L"(setqb RTI_destAddrString \"239.17.0.29\") (setqb RTI_udpPort " + std::to_wstring(port) +
         L") (setqb RTI_useDorAzad 0) (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 0)"
         L" (setqb RTI_timeMgmt 0) (setqb RTI_fomModuleMerging 0) (setqb RTI_addressDelay 0.05)"
         L" (setqb RTI_enablePacketBundling 0) (setqb RTI_minChannelAddr \"239.18.1.1\")"
         L" (setqb RTI_maxChannelAddr \"239.18.1.250\") (setqb RTI_dataDistMgmt " +
         std::to_wstring(ddm ? 1 : 0) + L")";
}

// A sender and a receiver of one federation; with DDM, each federate has 100 regions.
struct Pair {
  Pair(bool withDdm, std::string const& fom, int port) : ddm(withDdm) {
    std::wstring const module(fom.begin(), fom.end());
    std::wstring const federation = withDdm ? L"DdmOn" : L"DdmOff";
    for (auto* side : {&sender, &receiver}) {
      *side = RTIambassadorFactory().createRTIambassador();
      (*side)->connect(side == &sender ? senderCounts : counts, HLA_EVOKED, settings(withDdm, port));
      // Without a dorazad the RID checks turn data distribution off; both federates are in this process.
      static_cast<DtRTIambassador*>(side->get())->params()->setDataDistMgmt(withDdm ? 1 : 0);
      try {
        (*side)->createFederationExecution(federation, module);
      } catch (FederationExecutionAlreadyExists const&) {
      }
      (*side)->joinFederationExecution(side == &sender ? L"Sender" : L"Receiver", federation);
    }
    mover = sender->getObjectClassHandle(L"Mover");
    where = sender->getAttributeHandle(mover, L"where");
    sender->publishObjectClassAttributes(mover, {where});
    if (withDdm) {
      DimensionHandle const range = receiver->getDimensionHandle(L"Range");
      RegionHandleSet wanted;
      for (int i = 0; i < theRegions; ++i) {
        RegionHandle const r = receiver->createRegion({range});
        // Half of them over the sender's lower half, the other half nowhere near it.
        unsigned long const lower = i < theRegions / 2 ? i * theWidth : 1000 - theWidth;
        receiver->setRangeBounds(r, range, RangeBounds(lower, lower + theWidth));
        receiver->commitRegionModifications({r});
        if (i < theRegions / 2) wanted.insert(r);
        regions.push_back(r);
      }
      receiver->subscribeObjectClassAttributesWithRegions(mover, {{{where}, wanted}});
      for (int i = 0; i < theRegions; ++i) {
        RegionHandle const r = sender->createRegion({range});
        sender->setRangeBounds(r, range, RangeBounds(i * theWidth, i * theWidth + theWidth / 2));
        sender->commitRegionModifications({r});
        objects.push_back(sender->registerObjectInstanceWithRegions(mover, {{{where}, {r}}}));
      }
    } else {
      receiver->subscribeObjectClassAttributes(mover, {where});
      for (int i = 0; i < theRegions; ++i) objects.push_back(sender->registerObjectInstance(mover));
    }
    settle(1.0);
  }
  ~Pair() {
    for (auto* side : {&sender, &receiver}) {
      try {
        (*side)->resignFederationExecution(DELETE_OBJECTS);
        (*side)->disconnect();
      } catch (Exception const&) {
      }
    }
  }
  void settle(double seconds) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      sender->evokeMultipleCallbacks(0.0, 0.01);
      receiver->evokeMultipleCallbacks(0.0, 0.01);
    }
  }
  // Updates every object once and waits until the receiver has reflected what it should; false on a timeout.
  bool round(long expected) {
    static VariableLengthData const value("0123456789abcdef", 16);
    long const before = counts.reflected;
    for (ObjectInstanceHandle const& o : objects) sender->updateAttributeValues(o, {{where, value}}, value);
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (counts.reflected - before < expected) {
      if (std::chrono::steady_clock::now() > end) return false;
      receiver->evokeMultipleCallbacks(0.0, 0.001);
    }
    return true;
  }
  bool ddm;
  Counter counts, senderCounts;
  std::unique_ptr<RTIambassador> sender, receiver;
  ObjectClassHandle mover;
  AttributeHandle where;
  std::vector<RegionHandle> regions;
  std::vector<ObjectInstanceHandle> objects;
};

std::string theModule;
std::unique_ptr<Pair> thePairs[2];

Pair& pairFor(bool ddm) {
  std::unique_ptr<Pair>& p = thePairs[ddm ? 1 : 0];
  if (!p) p = std::make_unique<Pair>(ddm, theModule, ddm ? 27431 : 27433);
  return *p;
}

// Updates that reach the subscriber: all of them without DDM, those of the overlapping half with it.
void BM_UpdatesDelivered(benchmark::State& state) {
  bool const ddm = state.range(0) != 0;
  Pair& pair = pairFor(ddm);
  long const expected = ddm ? theRegions / 2 : theRegions;
  long const first = pair.counts.reflected;
  for (auto _ : state) {
    if (!pair.round(expected)) {
      state.SkipWithError("updates were lost");
      break;
    }
  }
  long const delivered = pair.counts.reflected - first;
  state.SetItemsProcessed(delivered);
  state.counters["delivered/s"] = benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
  state.counters["filtered share"] =
      1.0 - static_cast<double>(delivered) / static_cast<double>(state.iterations() * theRegions);
}
BENCHMARK(BM_UpdatesDelivered)->ArgName("ddm")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A subscription region moved back and forth: each commit is checked against the sender's 100 region sets.
void BM_RegionOverlapChecks(benchmark::State& state) {
  Pair& pair = pairFor(true);
  DimensionHandle const range = pair.receiver->getDimensionHandle(L"Range");
  RegionHandle const moved = pair.regions.front();
  bool away = false;
  for (auto _ : state) {
    away = !away;
    unsigned long const lower = away ? 700 : 0;
    pair.receiver->setRangeBounds(moved, range, RangeBounds(lower, lower + theWidth));
    pair.receiver->commitRegionModifications({moved});
  }
  state.counters["overlap checks/s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * theRegions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RegionOverlapChecks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  std::string why = QorTest::detail::enterNamespace();
  if (why.empty()) why = QorTest::detail::setUpLoopback();
  if (!why.empty()) {
    std::cout << "bench_ddm skipped: no private network namespace (" << why << ")\n";
    return 0;
  }
  // A socket may join 20 groups by default; the subscriber here listens to 50 channels.
  std::ofstream("/proc/sys/net/ipv4/igmp_max_memberships") << "1024\n";
  char dir[] = "/tmp/qorDdmBenchXXXXXX";
  if (!::mkdtemp(dir)) return 1;
  theModule = std::string(dir) + "/ddmBench.xml";
  std::ofstream(theModule) << theFom;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  thePairs[1].reset();
  thePairs[0].reset();
  std::remove(theModule.c_str());
  ::rmdir(dir);
  return 0;
}
