// Reading and merging a 1516-2010 FOM module of 200 object classes with 10 attributes each.

#include <QOR/qzutil/qzFedTarget.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516e.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "benchObjectClasses.h"

namespace {

using namespace QORRti;

// Sink for the reader that keeps just two tallies. Its callbacks all return true, and the merge
// itself runs through the inherited mergeTarget.
class CountingTarget : public DtFedTarget {
 public:
  bool addInterClass(char const*, char const*, DtTransportType, DtOrderType, char const*) override { return true; }
  bool addParameter(char const*, char const*) override { return true; }
  bool addInteractionDimension(char const*, char const*) override { return true; }
  bool addObjClass(char const*, char const*) override {
    ++classes;
    return true;
  }
  // Only this longer overload counts; an attribute delivered through the five-argument one below
  // leaves the tally unchanged.
  bool addAttribute(char const*, char const*, DtTransportType, DtOrderType, DtSharingType_enum, DtFomUpdateType_enum,
                    DtString const&, DtOwnershipType_enum, DtString const&, char const*) override {
    ++attributes;
    return true;
  }
  bool addAttribute(char const*, char const*, DtTransportType, DtOrderType, char const*) override { return true; }
  bool addAttributeDimension(char const*, char const*, char const*) override { return true; }
  long classes = 0;
  long attributes = 0;
};

std::string makeModule(int classCount, int attributeCount) {
  std::string text =
      "<?xml version=\"1.0\"?><objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">"
      "<modelIdentification><name>Bench</name></modelIdentification><objects><objectClass>"
      "<name>HLAobjectRoot</name>";
  // HLAobjectRoot is still open here, so the generated classes nest inside it; the next append
  // closes it.
  text += qorbench::objectClassesXml(classCount, attributeCount);
  text +=
      "</objectClass></objects><interactions><interactionClass><name>HLAinteractionRoot</name></interactionClass>"
      "</interactions><dimensions/><transportations/>"
      "<updateRates><updateRate><name>Fast</name><rate>30</rate></updateRate></updateRates><dataTypes/>"
      "</objectModel>";
  return text;
}

void BM_ReadAndMergeModule(benchmark::State& state) {
  // The notify level is global, so it is put back at the end; the failure path leaves by break and
  // still reaches that line.
  int const savedLevel = DtNotifyLevel;
  DtNotifyLevel = 1;  // keep the verbose lines out of the measurement
  std::string module = makeModule(200, 10);
  DtFedReader1516e reader;
  CountingTarget mim;
  reader.readFed("HLAstandardMIM.xml", &mim, 1, false, false);
  long attributes = 0;
  for (auto _ : state) {
    // Reading consumes the stream, so each pass opens a new one over the same text, which must
    // stay alive until fclose.
    FILE* file = fmemopen(const_cast<char*>(module.data()), module.size(), "r");
    CountingTarget target;
    unsigned int result = reader.readFedFilePtr(file, &target, DtFilename("bench.xml"), 0, true, false);
    std::fclose(file);
    // Merging changes its target, so each pass starts from a new copy of the MIM read before the
    // loop. The copy is part of the measured time.
    CountingTarget work(mim);
    int merged = work.mergeTarget(target);
    if (result != 0 || merged != DtFomMergeSuccess) {
      std::fprintf(stderr, "read %u merge %d: %s %s\n", result, merged, reader.lastError().c_str(),
                   work.lastError().c_str());
      state.SkipWithError("read or merge failed");
      break;
    }
    // Taken from target, not work, whose tally starts with whatever the MIM read had counted.
    attributes += target.attributes;
    benchmark::DoNotOptimize(work);
  }
  // One item is a whole module, while the counter below divides the summed attributes by elapsed
  // time.
  state.SetItemsProcessed(state.iterations());
  state.counters["attributes/s"] = benchmark::Counter(static_cast<double>(attributes), benchmark::Counter::kIsRate);
  DtNotifyLevel = savedLevel;
}
BENCHMARK(BM_ReadAndMergeModule)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
