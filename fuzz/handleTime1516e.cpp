// Handles and logical times of the 1516-2010 API as they arrive from the wire, and the time factory chosen
// by a name from a peer. A value that decodes must encode to bytes that decode to an equal encoding; decoded
// times also meet text conversion, comparison and arithmetic.
//   byte 0: what to decode (see the switch); the rest is the encoded value or the factory name

#include <RTI/Exception.h>
#include <RTI/Handle.h>
#include <RTI/LogicalTimeFactory.h>
#include <RTI/VariableLengthData.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <RTI/time/HLAinteger64TimeFactory.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fuzzFinding.h"
#include "fuzzInput.h"

using namespace rti1516e;

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "handleTime1516e";

// A peer's bytes always sit somewhere: an empty value is passed as a real pointer with size 0.
std::uint8_t* at(std::vector<std::uint8_t>& bytes) {
  static std::uint8_t theNothing = 0;
  return bytes.empty() ? &theNothing : bytes.data();
}

bool sameBytes(VariableLengthData const& a, VariableLengthData const& b) {
  return a.size() == b.size() && (a.size() == 0 || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

template <typename Handle>
void handle(VariableLengthData const& wire) {
  Handle h(wire);
  VariableLengthData encoded = h.encode();
  if (encoded.size() != h.encodedLength()) finding(theTarget, "a handle's encodedLength differs from its encoding");
  // The encoding is compared, not the handle: a federate handle travels as its low 16 bits only.
  Handle again(encoded);
  if (!sameBytes(again.encode(), encoded)) finding(theTarget, "a handle's encoding changed in a decode and encode");
  if (!(Handle(again.encode()) == again)) finding(theTarget, "a handle changed in an encode and decode");
  (void)h.toString();
}

// Times and intervals share the checks: the encoding decodes to the same encoding, and every
// operation between two decoded values either works or is refused with the API's exception.
template <typename Value>
void checkRoundTrip(Value const& v) {
  VariableLengthData encoded = v.encode();
  if (encoded.size() != v.encodedLength()) finding(theTarget, "encodedLength differs from the encoding");
  Value again;
  again.decode(encoded);
  if (!sameBytes(again.encode(), encoded)) finding(theTarget, "a value changed in an encode and decode");
  std::vector<char> buffer(v.encodedLength());
  if (v.encode(buffer.data(), buffer.size()) != buffer.size())
    finding(theTarget, "encode into a buffer wrote another size");
  (void)v.toString();
}

template <typename Time, typename Interval>
void time(qorfuzz::FuzzInput& in) {
  std::vector<std::uint8_t> first = in.shortBytes();
  std::vector<std::uint8_t> second = in.rest();
  Time t;
  t.decode(VariableLengthData(at(first), first.size()));
  checkRoundTrip(t);
  Interval i;
  i.decode(at(second), second.size());
  checkRoundTrip(i);
  volatile bool order = t < t || t == t || i > i || i.isZero() || i.isEpsilon() || t.isFinal() || t.isInitial();
  (void)order;
  try {
    Time sum(t);
    sum += i;
    (void)sum.toString();
  } catch (Exception const&) {
  }
  try {
    Time difference(t);
    difference -= i;
  } catch (Exception const&) {
  }
  try {
    Interval distance;
    distance.setToDifference(t, t);
    distance += i;
    distance -= i;
  } catch (Exception const&) {
  }
}

void factory(LogicalTimeFactory& f, std::vector<std::uint8_t>& bytes) {
  try {
    std::unique_ptr<LogicalTime> t = f.decodeLogicalTime(VariableLengthData(at(bytes), bytes.size()));
    if (t) (void)t->toString();
  } catch (Exception const&) {
  }
  try {
    std::unique_ptr<LogicalTimeInterval> i = f.decodeLogicalTimeInterval(at(bytes), bytes.size());
    if (i) (void)i->toString();
  } catch (Exception const&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  unsigned int const what = in.choose(14);
  try {
    if (what <= 9) {
      std::vector<std::uint8_t> bytes = in.rest();
      VariableLengthData wire(at(bytes), bytes.size());
      switch (what) {
        case 0:
          handle<FederateHandle>(wire);
          break;
        case 1:
          handle<ObjectClassHandle>(wire);
          break;
        case 2:
          handle<InteractionClassHandle>(wire);
          break;
        case 3:
          handle<ObjectInstanceHandle>(wire);
          break;
        case 4:
          handle<AttributeHandle>(wire);
          break;
        case 5:
          handle<ParameterHandle>(wire);
          break;
        case 6:
          handle<DimensionHandle>(wire);
          break;
        case 7:
          handle<RegionHandle>(wire);
          break;
        default: {
          MessageRetractionHandle h(wire);
          MessageRetractionHandle again(h.encode());
          // Only valid retraction handles compare by value; two invalid ones are equal only to themselves.
          if (h.isValid() && !(again == h)) finding(theTarget, "a retraction handle changed in an encode and decode");
          (void)h.toString();
        }
      }
    } else if (what == 10) {
      time<HLAfloat64Time, HLAfloat64Interval>(in);
    } else if (what == 11) {
      time<HLAinteger64Time, HLAinteger64Interval>(in);
    } else if (what == 12) {
      std::vector<std::uint8_t> bytes = in.rest();
      HLAfloat64TimeFactory floats;
      factory(floats, bytes);
      HLAinteger64TimeFactory integers;
      factory(integers, bytes);
    } else {
      std::vector<std::uint8_t> bytes = in.rest();
      std::wstring name(bytes.begin(), bytes.end());
      std::unique_ptr<LogicalTimeFactory> f = HLAlogicalTimeFactoryFactory::makeLogicalTimeFactory(name);
      if (f) (void)f->getName();
    }
  } catch (Exception const&) {
    // Refused: the API's exception is the expected outcome for bytes that hold no such value.
  }
  return 0;
}
