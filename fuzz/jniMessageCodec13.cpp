// The reader of the HLA 1.3 Java binding's shared buffer, on bytes that a Java federate wrote. The first byte
// picks the items read, in turn, from a list of every reader; the rest is the buffer. Every read stays inside
// the buffer (the sanitizers see a read outside it), in-place texts lie inside it short of its last byte, a
// malformed item is refused with the binding's own exceptions only, and an attribute handle set that was
// read, written back by the encoder, reads back the same, and value sets refilled into a kept set hold what
// a fresh read of the same bytes makes.
//   byte 0: the schedule (each of up to 12 steps takes the next 4 bits of a counter seeded by it)
//   then:   the buffer

#include <RTI.hh>

#include <cstdint>
#include <string>
#include <memory>
#include <utility>
#include <vector>

#include "13jniMessageEncoder.h"
#include "fuzzFinding.h"
#include "fuzzInput.h"

namespace {

using jbind13::JniMessageEncoder;
using jbind13::JniMessageFactory;
using qorfuzz::finding;
constexpr char const* theTarget = "jniMessageCodec13";

void inside(char const* text, int length, std::uint8_t const* start, std::size_t size) {
  auto const* bytes = reinterpret_cast<std::uint8_t const*>(text);
  if (text != nullptr && (bytes < start || bytes + length >= start + size))
    finding(theTarget, "in-place text outside the buffer or over its last byte");
}

void readStep(JniMessageFactory& factory, int step, std::vector<std::unique_ptr<RTI::AttributeHandleSet>>& sets,
              std::uint8_t const* start, std::size_t size) {
  switch (step) {
    case 0:
      factory.readInt();
      break;
    case 1:
      factory.readDouble();
      break;
    case 2: {
      int length = 0;
      char const* text = factory.readString(&length);
      inside(text, length, start, size);
      break;
    }
    case 3: {
      // Its terminator lies inside the buffer: a service may read up to it.
      char const* text = factory.readCString("text");
      inside(text, static_cast<int>(std::char_traits<char>::length(text)) + 1, start, size);
      break;
    }
    case 4:
      factory.readEventRetractionHandle();
      break;
    case 5:
      factory.readFedTime();
      break;
    case 6:
      factory.readFedTimeDouble();
      break;
    case 7:
      factory.readFederateHandleSet();
      break;
    case 8:
      sets.push_back(factory.readAttributeHandleSet());
      break;
    case 9: {
      int count = 0;
      factory.readAttributeHandleArray(&count);
      break;
    }
    case 10:
      factory.readAttributeHandlePairSet();
      break;
    case 11:
      factory.readParameterHandlePairSet();
      break;
    case 12:
      factory.readRegion();
      break;
    case 13: {
      int count = 0;
      factory.readRegions(&count);
      break;
    }
    default:
      factory.readJLong();
      break;
  }
}

void roundTrip(std::vector<std::unique_ptr<RTI::AttributeHandleSet>> const& sets) {
  std::vector<char> buffer(1 << 16);
  JniMessageFactory factory(0, buffer.data(), static_cast<long>(buffer.size()));
  JniMessageEncoder* out = factory.getEncoder();
  for (auto const& set : sets) out->writeAttributeHandleSet(*set);
  factory.rewind();
  for (auto const& set : sets) {
    std::unique_ptr<RTI::AttributeHandleSet> back = factory.readAttributeHandleSet();
    if (back->size() != set->size()) finding(theTarget, "an attribute handle set changed size on its way back");
    for (RTI::ULong i = 0; i < set->size(); ++i)
      if (!back->isMember(set->getHandle(i))) finding(theTarget, "a handle lost on its way back");
  }
}

// The pairs of a set, in order.
template <class Set>
std::vector<std::pair<RTI::Handle, std::string>> pairsOf(Set const& set) {
  std::vector<std::pair<RTI::Handle, std::string>> pairs;
  for (RTI::ULong i = 0; i < set.size(); ++i) {
    RTI::ULong length = 0;
    char const* value = set.getValuePointer(i, length);
    pairs.emplace_back(set.getHandle(i), std::string(value, length));
  }
  return pairs;
}

// The same read twice, fresh and refilled into the kept set: both refused, or both the same pairs.
template <class Fresh, class Refill>
void agree(Fresh fresh, Refill refill) {
  bool freshRefused = false;
  bool keptRefused = false;
  std::vector<std::pair<RTI::Handle, std::string>> made;
  std::vector<std::pair<RTI::Handle, std::string>> kept;
  try {
    made = pairsOf(*fresh());
  } catch (jbind13::JrtiBadArgument const&) {
    freshRefused = true;
  }
  try {
    kept = pairsOf(*refill());
  } catch (jbind13::JrtiBadArgument const&) {
    keptRefused = true;
  }
  if (freshRefused != keptRefused || made != kept) finding(theTarget, "a refilled set differs from a fresh read");
}

// The buffer read as a run of value sets, each fresh by one factory and refilled by another.
void refillRun(std::vector<std::uint8_t> buffer) {
  if (buffer.empty()) return;
  std::vector<std::uint8_t> copy = buffer;
  JniMessageFactory fresh(0, buffer.data(), static_cast<long>(buffer.size()));
  JniMessageFactory kept(0, copy.data(), static_cast<long>(copy.size()));
  for (int step = 0; step < 6; ++step) {
    if (step % 2 == 0)
      agree([&] { return fresh.readAttributeHandlePairSet(); }, [&] { return kept.refillAttributeHandlePairSet(); });
    else
      agree([&] { return fresh.readParameterHandlePairSet(); }, [&] { return kept.refillParameterHandlePairSet(); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::uint32_t schedule = in.byte() * 2654435761u;
  std::vector<std::uint8_t> buffer = in.rest();
  JniMessageFactory factory(0, buffer.empty() ? nullptr : buffer.data(), static_cast<long>(buffer.size()));
  std::vector<std::unique_ptr<RTI::AttributeHandleSet>> sets;
  for (int step = 0; step < 12; ++step) {
    try {
      readStep(factory, static_cast<int>(schedule & 15), sets, buffer.data(), buffer.size());
    } catch (jbind13::JrtiBadArgument const&) {
      // a malformed item, refused
    } catch (RTI::Exception const&) {
      // a set factory refusing a count, a time the time library refuses
    }
    schedule = schedule * 1103515245u + 12345u;
    schedule ^= schedule >> 16;
  }
  roundTrip(sets);
  refillRun(buffer);
  return 0;
}
