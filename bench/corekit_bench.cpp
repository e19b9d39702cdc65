// Byte string and message buffer operations, each beside its standard-library equivalent.

#include <QOR/qzutil/qzCliServer.h>
#include <QOR/qzutil/qzString.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

using QORRti::DtBaseMsg;
using QORRti::DtString;

namespace {

// Times DtString and DtBaseMsg operations beside the same work done with std::string and
// std::vector<char>. The benchmarks come in pairs that run the same steps on the same texts and
// sizes, so the two figures of a pair can be compared directly. Only the body of the loop over
// state is timed; whatever stands before it is setup. Results go through DoNotOptimize, without
// which the compiler could drop work whose result is unused. The BENCHMARK lines register the
// functions during static initialisation, and the main function at the end runs them.
char const* const theShortText = "federation";
// 120 characters are more than the inline buffer of the common std::string implementations holds,
// so building this text allocates, while the 10 characters of the short one fit inline.
std::string const theLongText(120, 'l');
// The match starts at offset 1000 of 1030 characters. No earlier character equals the pattern's
// first, so a search passes over the whole run of a's before it succeeds.
std::string const theHaystack = std::string(1000, 'a') + "needle" + std::string(24, 'b');

// ---- construction ---------------------------------------------------------------------------------------

void BM_DtStringConstructShort(benchmark::State& state) {
  for (auto _ : state) {
    DtString s(theShortText);
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(BM_DtStringConstructShort);

void BM_StdStringConstructShort(benchmark::State& state) {
  for (auto _ : state) {
    std::string s(theShortText);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdStringConstructShort);

void BM_DtStringConstructLong(benchmark::State& state) {
  for (auto _ : state) {
    DtString s(theLongText.c_str());
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(BM_DtStringConstructLong);

void BM_StdStringConstructLong(benchmark::State& state) {
  for (auto _ : state) {
    // Built from the bare pointer, not from the std::string, so the length has to be counted here
    // too, as the DtString version also gets only a pointer.
    std::string s(theLongText.c_str());
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdStringConstructLong);

void BM_DtStringCopyShort(benchmark::State& state) {
  DtString source(theShortText);
  for (auto _ : state) {
    DtString s(source);
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(BM_DtStringCopyShort);

void BM_StdStringCopyShort(benchmark::State& state) {
  std::string source(theShortText);
  // The source is built once before the loop, so a pass times one copy and one destruction.
  for (auto _ : state) {
    std::string s(source);
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdStringCopyShort);

// ---- append ---------------------------------------------------------------------------------------------

void BM_DtStringAppend(benchmark::State& state) {
  for (auto _ : state) {
    DtString s(theShortText);
    s += "-execution";
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(BM_DtStringAppend);

void BM_StdStringAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::string s(theShortText);
    // 10 + 10 = 20 characters: past the 15 that libstdc++ stores inline, so there this append
    // includes an allocation.
    s += "-execution";
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdStringAppend);

// Repeated appends past the inline buffer: exact-fit growth reallocates on every step.
void BM_DtStringAppendMany(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // A new string in each pass, so that growth starts from empty every time; a kept one would
    // grow without bound.
    DtString s;
    for (int i = 0; i < n; ++i) s += "0123456789";
    benchmark::DoNotOptimize(s.c_str());
  }
}
BENCHMARK(BM_DtStringAppendMany)->Arg(10)->Arg(100);

void BM_StdStringAppendMany(benchmark::State& state) {
  int const n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::string s;
    // libstdc++ at least doubles the capacity when it grows: 100 appends, 1000 characters in the
    // end, allocate only 7 times (30, 60, 120 and so on up to 1920).
    for (int i = 0; i < n; ++i) s += "0123456789";
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StdStringAppendMany)->Arg(10)->Arg(100);

// ---- compare and find -----------------------------------------------------------------------------------

void BM_DtStringCompare(benchmark::State& state) {
  DtString a(theLongText.c_str());
  // Equal texts in two objects: no mismatch can end the comparison early.
  DtString b(theLongText.c_str());
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_DtStringCompare);

void BM_StdStringCompare(benchmark::State& state) {
  std::string a(theLongText);
  std::string b(theLongText);
  for (auto _ : state) benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_StdStringCompare);

void BM_DtStringFind(benchmark::State& state) {
  DtString text(theHaystack.c_str());
  DtString pattern("needle");
  for (auto _ : state) benchmark::DoNotOptimize(text.findString(pattern));
}
BENCHMARK(BM_DtStringFind);

void BM_StdStringFind(benchmark::State& state) {
  std::string text(theHaystack);
  std::string pattern("needle");
  for (auto _ : state) benchmark::DoNotOptimize(text.find(pattern));
}
BENCHMARK(BM_StdStringFind);

// ---- number conversion ----------------------------------------------------------------------------------

void BM_DtStringToInt(benchmark::State& state) {
  DtString text(" 123456");
  // Receives the conversion's status; the loop measures only the conversion and does not look at
  // it.
  bool ok = false;
  for (auto _ : state) benchmark::DoNotOptimize(text.toInt(&ok));
}
BENCHMARK(BM_DtStringToInt);

void BM_StdStringToInt(benchmark::State& state) {
  // std::stoi skips the leading space and gives 123456. It reports bad text by throwing, where the
  // DtString call takes a flag.
  std::string text(" 123456");
  for (auto _ : state) benchmark::DoNotOptimize(std::stoi(text));
}
BENCHMARK(BM_StdStringToInt);

// ---- message buffer -------------------------------------------------------------------------------------

class BenchMsg : public DtBaseMsg {
 public:
  // A plain assignment, so that a call from the base class adds next to nothing to the measured
  // time.
  void sizeChanged(int newSize) override { myReported = newSize; }
  int myReported = 0;
};

// Opens and closes an 8-byte gap in the middle of a message of the given length.
void BM_DtBaseMsgInsertDelete(benchmark::State& state) {
  int const length = static_cast<int>(state.range(0));
  BenchMsg m;
  m.initMsg(length);
  for (auto _ : state) {
    m.insertBytes(length / 2, 8);
    // Deleting at the offset of the insertion removes the same 8 bytes, so each pass starts from
    // the original length. Without it the message would grow by 8 bytes per pass.
    m.deleteBytes(length / 2, 8);
    benchmark::DoNotOptimize(m.netRep());
  }
}
BENCHMARK(BM_DtBaseMsgInsertDelete)->Arg(64)->Arg(1500)->Arg(65504);

void BM_StdVectorInsertErase(benchmark::State& state) {
  std::size_t const length = static_cast<std::size_t>(state.range(0));
  std::vector<char> v(length);
  for (auto _ : state) {
    // With length 1500 the 750 bytes behind the middle move up by 8 here and back down in the
    // erase. Erasing keeps the capacity, so only the first pass can reallocate.
    v.insert(v.begin() + static_cast<long>(length / 2), 8, '\0');
    // The iterators are taken anew because the insertion may have moved the storage.
    v.erase(v.begin() + static_cast<long>(length / 2), v.begin() + static_cast<long>(length / 2 + 8));
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_StdVectorInsertErase)->Arg(64)->Arg(1500)->Arg(65504);

// Appending at the end, the common case when a message body is built field by field.
void BM_DtBaseMsgAppend(benchmark::State& state) {
  for (auto _ : state) {
    BenchMsg m;
    m.initMsg(24);
    // The length is read again before each insertion, so the offset is always the current end: 24
    // bytes grow to 24 + 16 * 8 = 152.
    for (int i = 0; i < 16; ++i) m.insertBytes(m.length(), 8);
    benchmark::DoNotOptimize(m.netRep());
  }
}
BENCHMARK(BM_DtBaseMsgAppend);

void BM_StdVectorAppend(benchmark::State& state) {
  for (auto _ : state) {
    // Construction and the initial 24 bytes are inside the timed loop, as they are for the
    // message.
    std::vector<char> v(24);
    for (int i = 0; i < 16; ++i) v.insert(v.end(), 8, '\0');
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_StdVectorAppend);

}  // namespace

// Stands outside the unnamed namespace because it defines main, which must be a global function.
BENCHMARK_MAIN();
