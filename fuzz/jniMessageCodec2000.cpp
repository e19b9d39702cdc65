// The reader of the 1516-2000 Java binding's shared buffer, on bytes that a Java federate wrote. The first
// byte picks the items read, in turn, from a list of every reader; the rest is the buffer. Every read stays
// inside the buffer (the sanitizers see a read outside it), in-place data lies inside it and never over its
// last byte, what was read, written back by the encoder in the native side's forms, reads back the same, and
// value maps refilled into a kept map hold what a fresh read of the same bytes makes.
//   byte 0: the schedule (each of 12 steps takes the next 4 bits of a counter seeded by it)
//   then:   the buffer

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "1516jniMessageFactory.h"
#include "fuzzFinding.h"
#include "fuzzInput.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "jniMessageCodec2000";

// What one pass read, to be written back and compared.
struct Read {
  std::vector<std::wstring> strings;
  std::vector<rti1516::AttributeHandleValueMap> maps;
  std::vector<rti1516::RegionHandleSet> regions;
};

void readStep(JniMessageFactory& factory, int step, Read& read, std::uint8_t const* start, std::size_t size) {
  switch (step) {
    case 0:
      factory.readInt();
      break;
    case 1:
      factory.readDouble();
      break;
    case 2: {
      std::wstring text;
      factory.readWString(text);
      read.strings.push_back(text);
      break;
    }
    case 3: {
      rti1516::VariableLengthData data;
      factory.readVLD(data);
      auto const* bytes = static_cast<std::uint8_t const*>(data.data());
      if (data.size() > 0 && (bytes < start || bytes + data.size() >= start + size))
        finding(theTarget, "in-place data outside the buffer or over its last byte");
      break;
    }
    case 4: {
      rti1516::AttributeHandleValueMap values;
      factory.readAttributeHandleValueMap(values);
      read.maps.push_back(values);
      break;
    }
    case 5: {
      rti1516::ParameterHandleValueMap values;
      factory.readParameterHandleValueMap(values);
      break;
    }
    case 6: {
      rti1516::AttributeHandleSetRegionHandleSetPairVector pairs;
      factory.readAttributeHandleSetRegionHandleSetPairVector(pairs);
      break;
    }
    case 7: {
      rti1516::FederateHandleSet handles;
      factory.readFederateHandleSet(handles);
      break;
    }
    case 8: {
      rti1516::RegionHandleSet handles;
      factory.readRegionHandleSet(handles);
      read.regions.push_back(handles);
      break;
    }
    case 9:
      factory.readMessageRetractionHandle();
      break;
    case 10: {
      rti1516::RangeBounds bounds;
      factory.readRangeBounds(bounds);
      break;
    }
    case 11:
      factory.readOrderType();
      break;
    case 12:
      factory.readTransportationType();
      break;
    case 13:
      factory.readResignAction();
      break;
    case 14:
      factory.readServiceGroupIndicator();
      break;
    default:
      factory.readObjectInstanceHandle();
      break;
  }
}

// Writes what was read into a roomy buffer and reads it back: strings are one byte a character both ways, and
// a map's or a set's handles come back in the other byte order, their values unchanged.
void roundTrip(Read const& read) {
  std::vector<char> buffer(1 << 20);
  JniMessageEncoder encoder(buffer.data(), static_cast<long>(buffer.size()));
  for (std::wstring const& text : read.strings) encoder.writeString(text);
  for (auto const& values : read.maps) encoder.writeAHVMap(values);
  for (auto const& handles : read.regions) encoder.writeRegionHandleSet(handles);
  if (encoder.refused()) return;  // more than the roomy buffer holds: nothing to compare
  JniMessageFactory factory(0, buffer.data(), static_cast<long>(buffer.size()));
  for (std::wstring const& text : read.strings) {
    std::wstring back;
    factory.readWString(back);
    if (back != text) finding(theTarget, "a string written back read differently");
  }
  for (auto const& values : read.maps) {
    rti1516::AttributeHandleValueMap back;
    factory.readAttributeHandleValueMap(back);
    std::multiset<std::string> left;
    std::multiset<std::string> right;
    for (auto const& entry : values) left.emplace(static_cast<char const*>(entry.second.data()), entry.second.size());
    for (auto const& entry : back) right.emplace(static_cast<char const*>(entry.second.data()), entry.second.size());
    if (left != right) finding(theTarget, "a map written back read differently");
  }
  for (auto const& handles : read.regions) {
    rti1516::RegionHandleSet back;
    factory.readRegionHandleSet(back);
    if (back.size() != handles.size()) finding(theTarget, "a region set changed size on its way back");
  }
  if (factory.refused()) finding(theTarget, "bytes the encoder wrote were refused by the reader");
}

// A map's values as a sorted list of the handles' texts and the bytes.
template <class Map>
std::vector<std::pair<std::wstring, std::string>> contentsOf(Map const& values) {
  std::vector<std::pair<std::wstring, std::string>> contents;
  for (auto const& entry : values)
    contents.emplace_back(entry.first.toString(),
                          std::string(static_cast<char const*>(entry.second.data()), entry.second.size()));
  std::sort(contents.begin(), contents.end());
  return contents;
}

// The buffer read as a run of value maps, each fresh by one factory and refilled into one kept map by another:
// both refuse at the same point, and the kept map holds what the fresh read made, also of a message cut short,
// its data inside the buffer short of its last byte.
template <class Map>
void refillRun(std::vector<std::uint8_t> const& bytes, void (JniMessageFactory::*read)(Map&),
               void (JniMessageFactory::*refill)(Map&)) {
  if (bytes.empty()) return;
  std::vector<std::uint8_t> buffer(bytes);
  JniMessageFactory fresh(0, buffer.data(), static_cast<long>(buffer.size()));
  JniMessageFactory kept(0, buffer.data(), static_cast<long>(buffer.size()));
  Map values;
  for (int step = 0; step < 4 && !fresh.refused(); ++step) {
    Map made;
    (fresh.*read)(made);
    (kept.*refill)(values);
    if (fresh.refused() != kept.refused()) finding(theTarget, "a refill refused differently from a fresh read");
    if (contentsOf(made) != contentsOf(values)) finding(theTarget, "a refilled map differs from a fresh read");
    for (auto const& entry : values) {
      auto const* at = static_cast<std::uint8_t const*>(entry.second.data());
      if (at < buffer.data() || at + entry.second.size() >= buffer.data() + buffer.size())
        finding(theTarget, "refilled data outside the buffer or over its last byte");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::uint32_t schedule = in.byte() * 2654435761u;
  std::vector<std::uint8_t> bytes = in.rest();
  // The Java side's buffer, with nothing of the input's memory after it.
  std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
  JniMessageFactory factory(0, buffer.empty() ? nullptr : buffer.data(), static_cast<long>(buffer.size()));
  Read read;
  for (int step = 0; step < 12; ++step) {
    readStep(factory, static_cast<int>(schedule & 15), read, buffer.data(), buffer.size());
    schedule = schedule * 1103515245u + 12345u;
    schedule ^= schedule >> 16;
  }
  roundTrip(read);
  refillRun<rti1516::AttributeHandleValueMap>(bytes, &JniMessageFactory::readAttributeHandleValueMap,
                                              &JniMessageFactory::refillAttributeHandleValueMap);
  refillRun<rti1516::ParameterHandleValueMap>(bytes, &JniMessageFactory::readParameterHandleValueMap,
                                              &JniMessageFactory::refillParameterHandleValueMap);
  return 0;
}
