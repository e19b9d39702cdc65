// Building the engine's FOM from a 200-class, 2000-attribute module plus the standard MIM, and the
// name-to-handle and handle-to-record look-ups beside a hash-map find of the same keys.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/wix/fedReader1516e.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "fomClassMgr.h"
#include "benchObjectClasses.h"

namespace {

// Fixture looks up Class77 by name and uses the record at once, so a smaller count must still
// leave objectClassesXml making that class.
int const theClasses = 200;
int const theAttributes = 10;

std::string makeModule() {
  std::string text =
      "<?xml version=\"1.0\"?><objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">"
      "<modelIdentification><name>Bench</name></modelIdentification><objects><objectClass>"
      "<name>HLAobjectRoot</name><attribute><name>HLAprivilegeToDeleteObject</name>"
      "<transportation>HLAreliable</transportation><order>TimeStamp</order></attribute>";
  // The HLAobjectRoot element is still open here, so the generated classes become its children;
  // the next literal closes it before the interactions start.
  text += qorbench::objectClassesXml(theClasses, theAttributes);
  text +=
      "</objectClass></objects><interactions><interactionClass><name>HLAinteractionRoot</name>"
      "<interactionClass><name>Ping</name><transportation>HLAreliable</transportation><order>Receive</order>"
      "<parameter><name>count</name></parameter></interactionClass></interactionClass></interactions>"
      "</objectModel>";
  return text;
}

// The module in a temporary file for the life of the program.
std::string const& moduleFile() {
  // The lambda runs on the first call only, so every later call, the removal in main included,
  // gets the same path. mkstemp fills in the X's of pattern, which is why that is a writable
  // array. The module goes to a second file with .xml added, and the file mkstemp made is removed.
  // If an open fails the name comes back all the same, with nothing written.
  static std::string const theName = [] {
    char pattern[] = "/tmp/fomclassbenchXXXXXX";
    int fd = mkstemp(pattern);
    std::string name = std::string(pattern) + ".xml";
    std::string text = makeModule();
    if (fd >= 0) {
      FILE* f = std::fopen(name.c_str(), "wb");
      if (f) {
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
      }
      close(fd);
      std::remove(pattern);
    }
    return name;
  }();
  return theName;
}

// Holds the global notify level at 0 for a scope and puts the former value back on any way out, an
// exception included. The initializer saves the level before the body overwrites it.
struct Quiet {
  Quiet() : saved(QORRti::DtNotifyLevel) { QORRti::DtNotifyLevel = 0; }
  ~Quiet() { QORRti::DtNotifyLevel = saved; }
  int saved;
};

// The module is read into fom and the MIM into a manager of its own; they are then merged, and the
// check runs on the merged result. A failed merge or check is printed to stderr but fom is still
// returned, so look there before using the figures.
std::unique_ptr<DtFomClassMgr> buildFom() {
  QORRti::DtFedReader1516e reader;
  std::unique_ptr<DtFomClassMgr> fom(new DtFomClassMgr);
  FILE* f = std::fopen(moduleFile().c_str(), "rb");
  reader.readFedFilePtr(f, fom.get(), moduleFile().c_str(), 0, false, false);
  if (f) std::fclose(f);
  DtFomClassMgr mim;
  reader.readFedFilePtr(nullptr, &mim, "HLAstandardMIM.xml", 0, false, false);
  int merged = fom->mergeTarget(mim);
  QORRti::DtString text;
  int checked = fom->postMergeCheckTarget(text);
  if (merged != QORRti::DtFomMergeSuccess || checked != QORRti::DtFomMergeSuccess) {
    std::fprintf(stderr, "FOM not built: merge %d, check %d: %s %s\n", merged, checked, fom->lastError().c_str(),
                 text.c_str());
  }
  return fom;
}

// One iteration covers both parses, the merge, the check and also the destruction of the FOM,
// since fom goes out of scope inside the loop. That is also why the class count is copied out
// within the loop.
void BM_BuildModuleAndMim(benchmark::State& state) {
  Quiet quiet;
  unsigned long classes = 0;
  for (auto _ : state) {
    std::unique_ptr<DtFomClassMgr> fom = buildFom();
    classes = fom->numClasses();
    benchmark::DoNotOptimize(fom.get());
  }
  state.counters["classes"] = static_cast<double>(classes);
}
BENCHMARK(BM_BuildModuleAndMim)->Unit(benchmark::kMillisecond);

// Names as federates give them: qualified and below the root, module classes and MIM classes.
struct Fixture {
  Fixture() {
    Quiet quiet;
    fom = buildFom();
    for (unsigned long h = 0; h < fom->numClasses(); ++h) {
      DtObjectClassInfo* c = fom->classByHandle(h);
      if (!c) continue;
      std::string full = c->name().c_str();
      names.push_back(full);
      std::size_t dot = full.find('.');
      // Only the first component is cut: HLAobjectRoot.Class77 is also listed as Class77, and a
      // deeper HLAobjectRoot.A.B would be listed as A.B. A name without a dot gets one entry.
      if (dot != std::string::npos) names.push_back(full.substr(dot + 1));
      handles.push_back(h);
    }
    // The maps are filled with the FOM's own answers for exactly the keys the benchmarks walk, so
    // their unchecked find() calls always hit and both sides do the same look-ups.
    for (std::string const& n : names) byName[n] = fom->classHandle(n.c_str());
    for (unsigned long h : handles) byHandle[h] = fom->classByHandle(h);
    DtObjectClassInfo* c = fom->classByName("Class77");
    attrClass = c->handle();
    for (DtAttrInfo const& a : c->attrs()) attrNames.push_back(a.name().c_str());
    for (std::string const& n : attrNames) attrByName[n] = c->attrHandle(n.c_str());
  }
  std::unique_ptr<DtFomClassMgr> fom;
  std::vector<std::string> names;
  std::vector<unsigned long> handles;
  std::unordered_map<std::string, unsigned long> byName;
  std::unordered_map<unsigned long, DtObjectClassInfo*> byHandle;
  unsigned long attrClass = 0;
  std::vector<std::string> attrNames;
  std::unordered_map<std::string, unsigned long> attrByName;
};

// Built on the first call, which each look-up benchmark makes ahead of its timed loop; they then
// share one FOM.
Fixture& fixture() {
  static Fixture theFixture;
  return theFixture;
}

void BM_ClassHandleByName(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.fom->classHandle(f.names[i].c_str()));
    if (++i == f.names.size()) i = 0;
  }
}
BENCHMARK(BM_ClassHandleByName);

void BM_HashMapFindClassName(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.byName.find(f.names[i])->second);
    if (++i == f.names.size()) i = 0;
  }
}
BENCHMARK(BM_HashMapFindClassName);

void BM_ClassByHandle(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.fom->classByHandle(f.handles[i]));
    if (++i == f.handles.size()) i = 0;
  }
}
BENCHMARK(BM_ClassByHandle);

void BM_HashMapFindClassHandle(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.byHandle.find(f.handles[i])->second);
    if (++i == f.handles.size()) i = 0;
  }
}
BENCHMARK(BM_HashMapFindClassHandle);

void BM_AttrHandleByName(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.fom->attrHandle(f.attrNames[i].c_str(), f.attrClass));
    if (++i == f.attrNames.size()) i = 0;
  }
}
BENCHMARK(BM_AttrHandleByName);

// The map holds the attribute names of one class only, while attrHandle is also handed the class
// on each call.
void BM_HashMapFindAttrName(benchmark::State& state) {
  Fixture& f = fixture();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.attrByName.find(f.attrNames[i])->second);
    if (++i == f.attrNames.size()) i = 0;
  }
}
BENCHMARK(BM_HashMapFindAttrName);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // If the filter left out every benchmark that needs the module, this call writes the file first
  // and then removes it.
  std::remove(moduleFile().c_str());
  return 0;
}
