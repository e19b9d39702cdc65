// Encoding helpers beside hand-written byte-swap-and-copy code that produces the same octets.
#include <RTI/VariableLengthData.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/encoding/HLAfixedRecord.h>
#include <RTI/encoding/HLAvariableArray.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace rti1516e;

namespace {
// Times encoding and decoding of a record of 10 big-endian doubles and an array of 100 big-endian
// 32-bit integers, once through the HLA encoding helpers and once through plain swap-and-copy
// functions. makeRecord and makeArray supply the helpers' input, and their encodings are also what
// the hand-written decoders read, so both sides decode the same octets. Outputs and scratch
// buffers are created before the timed loops and reused, which keeps their first allocation from
// dominating the figures.
size_t const theFields = 10;
size_t const theCount = 100;

// The swap is unconditional, so the result is big-endian only on a little-endian host.
std::uint64_t swap64(std::uint64_t v) { return __builtin_bswap64(v); }
std::uint32_t swap32(std::uint32_t v) { return __builtin_bswap32(v); }

HLAfixedRecord makeRecord() {
  HLAfixedRecord record;
  // appendElement stores a copy, so passing a temporary is fine. The values run from 0 to 13.5.
  for (size_t i = 0; i < theFields; ++i) record.appendElement(HLAfloat64BE(1.5 * static_cast<double>(i)));
  return record;
}

HLAvariableArray makeArray() {
  // The element passed here is the prototype that fixes the array's element type. The braces
  // matter: with parentheses this line would declare a function.
  HLAvariableArray array{HLAinteger32BE()};
  for (size_t i = 0; i < theCount; ++i) array.addElement(HLAinteger32BE(static_cast<Integer32>(i * 7)));
  return array;
}

// Hand-written: the same 80 octets, built on the stack and stored in the VariableLengthData as an owned
// copy, as the helper stores its encoding.
void handEncodeRecord(double const (&values)[theFields], VariableLengthData& out) {
  char buffer[theFields * 8];
  for (size_t i = 0; i < theFields; ++i) {
    std::uint64_t bits;
    // The double's bits are swapped as an integer. A swapped pattern held in a double could be a
    // signalling NaN, and memcpy avoids the aliasing rules that a pointer cast would break.
    std::memcpy(&bits, &values[i], 8);
    bits = swap64(bits);
    std::memcpy(&buffer[i * 8], &bits, 8);
  }
  out.setData(buffer, sizeof buffer);
}

void handDecodeRecord(VariableLengthData const& in, double (&values)[theFields]) {
  char const* bytes = static_cast<char const*>(in.data());
  // Input shorter than 80 octets leaves values untouched; octets beyond the 80th are ignored.
  if (in.size() < theFields * 8) return;
  for (size_t i = 0; i < theFields; ++i) {
    std::uint64_t bits;
    std::memcpy(&bits, bytes + i * 8, 8);
    bits = swap64(bits);
    std::memcpy(&values[i], &bits, 8);
  }
}

// The octets are built in a buffer kept from call to call (the helper keeps one too) and stored as an owned
// copy.
void handEncodeArray(std::vector<std::int32_t> const& values, std::vector<char>& buffer, VariableLengthData& out) {
  // A 4-octet count, then 4 octets per element: 404 octets for 100 values. From the second call
  // with the same count on, the resize allocates nothing.
  buffer.resize(4 + 4 * values.size());
  std::uint32_t count = swap32(static_cast<std::uint32_t>(values.size()));
  std::memcpy(buffer.data(), &count, 4);
  for (size_t i = 0; i < values.size(); ++i) {
    // The cast to unsigned keeps the bit pattern, negative values included; 7 becomes the octets
    // 00 00 00 07.
    std::uint32_t bits = swap32(static_cast<std::uint32_t>(values[i]));
    std::memcpy(&buffer[4 + i * 4], &bits, 4);
  }
  out.setData(buffer.data(), buffer.size());
}

void handDecodeArray(VariableLengthData const& in, std::vector<std::int32_t>& values) {
  char const* bytes = static_cast<char const*>(in.data());
  if (in.size() < 4) return;
  std::uint32_t count;
  std::memcpy(&count, bytes, 4);
  count = swap32(count);
  // The announced count is checked before the resize, so a count larger than the data can neither
  // cause a huge allocation nor a read past the end. Dividing the size avoids the overflow that 4
  // * count could have: 404 octets allow (404 - 4) / 4 = 100 elements, and a count of 101 is
  // refused.
  if ((in.size() - 4) / 4 < count) return;
  values.resize(count);
  for (size_t i = 0; i < count; ++i) {
    std::uint32_t bits;
    std::memcpy(&bits, bytes + 4 + i * 4, 4);
    values[i] = static_cast<std::int32_t>(swap32(bits));
  }
}
}  // namespace

static void BM_FixedRecordEncode(benchmark::State& state) {
  HLAfixedRecord record = makeRecord();
  VariableLengthData out;
  for (auto _ : state) {
    record.encode(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FixedRecordEncode);

static void BM_FixedRecordEncodeByHand(benchmark::State& state) {
  double values[theFields];
  // Must match the values in makeRecord, or the two encoders would no longer produce the same
  // octets.
  for (size_t i = 0; i < theFields; ++i) values[i] = 1.5 * static_cast<double>(i);
  VariableLengthData out;
  for (auto _ : state) {
    handEncodeRecord(values, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_FixedRecordEncodeByHand);

static void BM_FixedRecordDecode(benchmark::State& state) {
  HLAfixedRecord record = makeRecord();
  VariableLengthData encoded = record.encode();
  for (auto _ : state) {
    // Decodes into the elements the record already has, so their number and types must fit the
    // encoding.
    record.decode(encoded);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FixedRecordDecode);

static void BM_FixedRecordDecodeByHand(benchmark::State& state) {
  VariableLengthData encoded = makeRecord().encode();
  double values[theFields];
  for (auto _ : state) {
    handDecodeRecord(encoded, values);
    benchmark::DoNotOptimize(values);
    // Makes the compiler treat the decoded values as read, so the stores of a pass cannot be
    // dropped as overwritten by the next.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FixedRecordDecodeByHand);

static void BM_VariableArrayEncode(benchmark::State& state) {
  HLAvariableArray array = makeArray();
  VariableLengthData out;
  for (auto _ : state) {
    array.encode(out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_VariableArrayEncode);

static void BM_VariableArrayEncodeByHand(benchmark::State& state) {
  std::vector<std::int32_t> values(theCount);
  // Must match the values in makeArray, for the same octets on both sides.
  for (size_t i = 0; i < theCount; ++i) values[i] = static_cast<std::int32_t>(i * 7);
  // Empty at first; the first pass sizes it and the later ones reuse its storage.
  std::vector<char> buffer;
  VariableLengthData out;
  for (auto _ : state) {
    handEncodeArray(values, buffer, out);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_VariableArrayEncodeByHand);

static void BM_VariableArrayDecode(benchmark::State& state) {
  HLAvariableArray array = makeArray();
  VariableLengthData encoded = array.encode();
  for (auto _ : state) {
    array.decode(encoded);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VariableArrayDecode);

static void BM_VariableArrayDecodeByHand(benchmark::State& state) {
  VariableLengthData encoded = makeArray().encode();
  std::vector<std::int32_t> values;
  for (auto _ : state) {
    // Decoded into the same vector each time, as the helper reuses its elements for the same count.
    handDecodeArray(encoded, values);
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_VariableArrayDecodeByHand);

BENCHMARK_MAIN();
