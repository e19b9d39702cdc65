// RTI update messages: build-and-encode and decode per second, beside a hand-written copy of the same bytes and a
// memcpy of the value. Goal: "build + encode of a 100-byte update" within 3 times "memcpy 100 bytes".

#include <RTI/time/HLAfloat64Time.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "ahvps.h"
#include "msgCallbackMgr.h"
#include "msgFactory.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "updateWriter.h"

namespace {

struct Shape {
  int count;
  int length;
};
Shape const theTenOfEight{10, 8};
Shape const theOneOfHundred{1, 100};

struct Values {
  explicit Values(Shape s) : bytes(static_cast<size_t>(s.count * s.length), 'v') {
    for (int i = 0; i < s.count; ++i) list.add(static_cast<unsigned long>(i), bytes.data() + i * s.length, s.length);
  }
  std::vector<char> bytes;
  DtMsgValueList list;
};

rti1516e::VariableLengthData const theTag;

// The same bytes an update of this shape has, laid down with plain stores and memcpy into a reused buffer.
size_t handBuild(char* out, Values const& v, Shape s) {
  std::memset(out, 0, 24);
  out[4] = static_cast<char>(0xFF);
  out[5] = 1;
  out[13] = 15;
  unsigned int obj = htonl(7);
  std::memcpy(out + 24, &obj, 4);
  unsigned short cls = htons(3);
  std::memcpy(out + 28, &cls, 2);
  out[30] = 0;
  out[31] = 4;
  std::memcpy(out + 32, "obj", 4);
  size_t pos = 36;
  unsigned short n = htons(static_cast<unsigned short>(s.count));
  std::memcpy(out + pos, &n, 2);
  pos += 2;
  for (int i = 0; i < s.count; ++i) {
    pos += pos & 1;
    unsigned short h = htons(static_cast<unsigned short>(i)), l = htons(static_cast<unsigned short>(s.length));
    std::memcpy(out + pos, &h, 2);
    std::memcpy(out + pos + 2, &l, 2);
    pos += 4;
    if (s.length >= 8) pos = (pos + 7) & ~size_t(7);
    std::memcpy(out + pos, v.bytes.data() + i * s.length, static_cast<size_t>(s.length));
    pos += static_cast<size_t>(s.length);
  }
  unsigned int total = htonl(static_cast<unsigned int>(pos));
  std::memcpy(out, &total, 4);
  return pos;
}

// What the object manager does for each update: the attribute list it groups the caller's values into, read
// and written by its update writer (the object manager's own call), the message handed back once it is sent
// (here at once).
struct SendSet {
  explicit SendSet(Values const& v) : list(static_cast<unsigned>(v.list.size())) {
    for (std::size_t i = 0; i < v.list.size(); ++i) {
      unsigned length = static_cast<unsigned>(v.list.getValueLength(static_cast<unsigned>(i)));
      list.addPointer(v.list.getHandle(static_cast<unsigned>(i)), v.list.getValuePointer(static_cast<unsigned>(i)),
                      length);
    }
  }
  DtAhvpList list;
};

void BuildEncodePooled(benchmark::State& state, Shape s) {
  Values v(s);
  SendSet send(v);
  DtAhvpBase const& set = send.list;
  DtUpdateWriter writer;
  for (auto _ : state) {
    DtUpdateMsg* msg = writer.build(set, 7, nullptr, 3, 0, nullptr, theTag, 0);
    benchmark::DoNotOptimize(msg->bytes());
    benchmark::ClobberMemory();
    writer.done(msg);
  }
  state.SetItemsProcessed(state.iterations());
}

// The same with a time stamp, as a time-regulating federate sends.
rti1516e::HLAfloat64Time const theTime(3.5);
void BuildEncodeTsoPooled(benchmark::State& state, Shape s) {
  Values v(s);
  SendSet send(v);
  DtAhvpBase const& set = send.list;
  DtUpdateWriter writer;
  for (auto _ : state) {
    DtUpdateMsg* msg = writer.build(set, 7, nullptr, 3, 1, &theTime, theTag, 9);
    benchmark::DoNotOptimize(msg->bytes());
    benchmark::ClobberMemory();
    writer.done(msg);
  }
  state.SetItemsProcessed(state.iterations());
}

// Updates of two shapes in turn (100-byte and 10 by 8 values): every one is laid out in full.
void BuildEncodeAlternating(benchmark::State& state) {
  Values one(theOneOfHundred), ten(theTenOfEight);
  SendSet sendOne(one), sendTen(ten);
  DtAhvpBase const* sets[2] = {&sendOne.list, &sendTen.list};
  DtUpdateWriter writer;
  unsigned turn = 0;
  for (auto _ : state) {
    DtUpdateMsg* msg = writer.build(*sets[turn ^= 1], 7, nullptr, 3, 0, nullptr, theTag, 0);
    benchmark::DoNotOptimize(msg->bytes());
    benchmark::ClobberMemory();
    writer.done(msg);
  }
  state.SetItemsProcessed(state.iterations());
}

// The same for an interaction: what the interaction manager does for each sendInteraction.
void BuildEncodeInteractionPooled(benchmark::State& state, Shape s) {
  Values v(s);
  for (auto _ : state) {
    DtInteractionRoMsg* msg = DtInteractionRoMsg::make(3, v.list.values().data(), v.list.size(), theTag, 0);
    benchmark::DoNotOptimize(msg->bytes());
    benchmark::ClobberMemory();
    delete msg;
  }
  state.SetItemsProcessed(state.iterations());
}

// Its two halves: the message from the pool and back, and the fill of a message that is kept.
void PoolRoundTrip(benchmark::State& state) {
  for (auto _ : state) {
    DtUpdateRoMsg* msg = new DtUpdateRoMsg(DtValueMsgBlank{});
    benchmark::DoNotOptimize(msg);
    delete msg;
  }
  state.SetItemsProcessed(state.iterations());
}

void FillKept(benchmark::State& state, Shape s) {
  Values v(s);
  std::unique_ptr<DtUpdateRoMsg> msg(DtUpdateRoMsg::make(7, "obj", 3, v.list, theTag));
  for (auto _ : state) {
    msg->set(7, "obj", 3, v.list, theTag);
    benchmark::DoNotOptimize(msg->bytes());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// The yardstick of the build: a library memcpy of the value's bytes (the length known only at run time, as
// a copy of received or caller's bytes is).
void Memcpy(benchmark::State& state, Shape s) {
  std::vector<char> from(static_cast<size_t>(s.count * s.length), 'v'), to(from.size() + 64);
  size_t n = from.size();
  for (auto _ : state) {
    benchmark::DoNotOptimize(n);
    std::memcpy(to.data(), from.data(), n);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// A message on the stack: its constructor lays out the empty message that set() then replaces, a step the
// send path (BuildEncodePooled) does not take.
void BuildEncode(benchmark::State& state, Shape s) {
  Values v(s);
  for (auto _ : state) {
    DtUpdateRoMsg msg;
    msg.set(7, "obj", 3, v.list, theTag);
    benchmark::DoNotOptimize(msg.bytes());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// The same on caller-owned memory (a buffer place holder), as a sender with its own send buffer does.
void BuildEncodeInPlace(benchmark::State& state, Shape s) {
  Values v(s);
  std::vector<char> memory(4096 + DtRtiMsgMetadataRoom);
  auto* holder = reinterpret_cast<QORRti::DtBufferPlaceHolder*>(memory.data());
  for (auto _ : state) {
    DtUpdateRoMsg msg(holder);
    msg.set(7, "obj", 3, v.list, theTag);
    benchmark::DoNotOptimize(msg.bytes());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void HandBuild(benchmark::State& state, Shape s) {
  Values v(s);
  std::vector<char> out(4096);
  for (auto _ : state) {
    benchmark::DoNotOptimize(handBuild(out.data(), v, s));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

void Decode(benchmark::State& state, Shape s) {
  Values v(s);
  DtUpdateRoMsg built;
  built.set(7, "obj", 3, v.list, theTag);
  std::vector<char> wire(built.bytes(), built.bytes() + built.length());
  DtDfltMsgFactory factory;
  DtMsgValueList out;  // the receiver's set, reused from update to update
  for (auto _ : state) {
    std::unique_ptr<DtRtiMsg> msg =
        factory.decode(wire.data(), wire.size(), reinterpret_cast<QORRti::DtBufferPlaceHolder*>(wire.data()));
    out.clear();
    static_cast<DtUpdateMsg&>(*msg).getAttrs(out, true);
    benchmark::DoNotOptimize(out.size());
  }
  state.SetItemsProcessed(state.iterations());
}

// The hand-written counterpart of a decode: the values copied out of the same bytes by fixed offsets.
void HandDecode(benchmark::State& state, Shape s) {
  Values v(s);
  std::vector<char> wire(4096);
  size_t n = handBuild(wire.data(), v, s);
  std::vector<char> out(n);
  for (auto _ : state) {
    std::memcpy(out.data(), wire.data(), n);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}

// The dispatch of a received message to the handlers of its kind: one registered for its own class (as the
// managers register theirs) and one for every message.
void Dispatch(benchmark::State& state) {
  using List = DtMessageCallbackManager<DtRtiMsg, DtRtiMsgKind>;
  struct Registrar {
    List list;
    void addMsgCallback(DtRtiMsgKind kind, List::Handler h, void* data, bool) { list.addMsgCallback(kind, h, data); }
    void removeMsgCallback(DtRtiMsgKind kind, List::Handler h, void* data, bool) {
      list.removeMsgCallback(kind, h, data);
    }
  } mgr;
  unsigned long seen = 0;
  DtAliveMsg::addCallback(
      &mgr, +[](DtAliveMsg const& m, void* d) { *static_cast<unsigned long*>(d) += m.length(); }, &seen, false);
  mgr.list.addMsgCallback(DtAliveMsgKind, +[](DtRtiMsg const&, void* d) { ++*static_cast<unsigned long*>(d); }, &seen);
  DtAliveMsg alive;
  for (auto _ : state) {
    mgr.list.processMsg(alive);
    benchmark::DoNotOptimize(seen);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK_CAPTURE(BuildEncode, update_10x8, theTenOfEight);
BENCHMARK_CAPTURE(BuildEncodeInPlace, update_10x8, theTenOfEight);
BENCHMARK_CAPTURE(HandBuild, update_10x8, theTenOfEight);
BENCHMARK_CAPTURE(BuildEncode, update_1x100, theOneOfHundred);
BENCHMARK_CAPTURE(BuildEncodeInPlace, update_1x100, theOneOfHundred);
BENCHMARK_CAPTURE(HandBuild, update_1x100, theOneOfHundred);
BENCHMARK_CAPTURE(Decode, update_10x8, theTenOfEight);
BENCHMARK_CAPTURE(HandDecode, update_10x8, theTenOfEight);
BENCHMARK_CAPTURE(Decode, update_1x100, theOneOfHundred);
BENCHMARK_CAPTURE(HandDecode, update_1x100, theOneOfHundred);

// The figures the summary of `make bench` quotes, under these exact names.
int const theNamedFigures = [] {
  benchmark::RegisterBenchmark("build + encode of a 100-byte update", BuildEncodePooled, theOneOfHundred);
  benchmark::RegisterBenchmark("memcpy 100 bytes", Memcpy, theOneOfHundred);
  return 0;
}();

BENCHMARK_CAPTURE(BuildEncodePooled, update_1x100, theOneOfHundred);
BENCHMARK_CAPTURE(BuildEncodePooled, update_10x8, theTenOfEight);
BENCHMARK_CAPTURE(BuildEncodeTsoPooled, update_1x100, theOneOfHundred);
BENCHMARK(BuildEncodeAlternating);
BENCHMARK_CAPTURE(BuildEncodeInteractionPooled, interaction_1x100, theOneOfHundred);
BENCHMARK(PoolRoundTrip);
BENCHMARK_CAPTURE(FillKept, update_1x100, theOneOfHundred);
BENCHMARK(Dispatch);

BENCHMARK_MAIN();
