// Reading and evaluating a configuration file of RID size: about 200 assignments to registered native
// variables, as a RID file makes them.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/wix/wixEnvironment.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace QORRti;

const int theParameterCount = 200;

// Native variables of the three kinds a RID file sets, registered under RTI_-style names.
struct RidLikeSet {
  RidLikeSet() : ints(theParameterCount), floats(theParameterCount), strings(theParameterCount) {
    for (int i = 0; i < theParameterCount; ++i) {
      std::string name = "RTI_parameter" + std::to_string(i);
      switch (i % 3) {
        case 0:
          env.registerVar(name.c_str(), &ints[i]);
          break;
        case 1:
          env.registerVar(name.c_str(), &floats[i]);
          break;
        default:
          env.registerVar(name.c_str(), &strings[i]);
      }
    }
  }
  std::vector<int> ints;
  std::vector<float> floats;
  std::vector<DtString> strings;
  DtWixEnvironment env;
};

std::string ridText() {
  std::string text = ";; RID file\n";
  for (int i = 0; i < theParameterCount; ++i) {
    text += "(setqb RTI_parameter" + std::to_string(i) + " ";
    switch (i % 3) {
      case 0:
        text += std::to_string(i * 7);
        break;
      case 1:
        text += std::to_string(i) + ".25";
        break;
      default:
        text += "\"value " + std::to_string(i) + "\"";
    }
    text += ")   ; parameter " + std::to_string(i) + "\n";
  }
  return text;
}

class QuietNotify {
 public:
  QuietNotify() : mySaved(DtNotifyLevel) { DtNotifyLevel = 1; }
  ~QuietNotify() { DtNotifyLevel = mySaved; }

 private:
  int mySaved;
};

void BM_LoadRidSizedFile(benchmark::State& state) {
  QuietNotify quiet;
  char path[] = "/tmp/lispbenchXXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    state.SkipWithError("cannot create a temporary file");
    return;
  }
  std::string text = ridText();
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    close(fd);
    unlink(path);
    state.SkipWithError("cannot write the temporary file");
    return;
  }
  close(fd);
  RidLikeSet set;
  for (auto _ : state) {
    DtlObjPtr result = set.env.loadLispFile(path, 1);
    benchmark::DoNotOptimize(result);
  }
  unlink(path);
  state.SetItemsProcessed(state.iterations());
  state.counters["forms"] = theParameterCount;
}
BENCHMARK(BM_LoadRidSizedFile)->Unit(benchmark::kMicrosecond);

void BM_EvaluateRidSizedText(benchmark::State& state) {
  QuietNotify quiet;
  std::string text = ridText();
  RidLikeSet set;
  for (auto _ : state) {
    DtlObjPtr result = set.env.loadLispExpr(text.c_str(), 1);
    benchmark::DoNotOptimize(result);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EvaluateRidSizedText)->Unit(benchmark::kMicrosecond);

void BM_FreshEnvironment(benchmark::State& state) {
  for (auto _ : state) {
    DtWixEnvironment env;
    benchmark::DoNotOptimize(env.env().get());
  }
}
BENCHMARK(BM_FreshEnvironment)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
