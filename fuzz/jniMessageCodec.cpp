// The reader of the 1516-2010 Java binding's shared buffer, on bytes that a Java federate wrote. The first
// byte picks the items read, in turn, from a list of every reader; the rest is the buffer. Every read stays
// inside the buffer (the sanitizers see a read outside it), in-place data lies inside it, a cursor never
// reaches the last byte, and what was read, written back by the encoder, reads back the same. A second pass
// reads the same schedule with the attribute maps refilled into one map kept across its steps: it reads the
// same, and each map is the same map, also one read from a message cut short.
//   byte 0: the schedule (each of up to 12 steps takes the next 4 bits of a counter seeded by it)
//   then:   the buffer

#include "JniMessageCodec.h"

#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "fuzzFinding.h"
#include "fuzzInput.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "jniMessageCodec";

// What one pass read, to be written back and compared.
struct Read {
  std::vector<std::wstring> strings;
  std::vector<rti1516e::AttributeHandleValueMap> maps;
  // Whether each map was read without a refusal before or during it.
  std::vector<bool> cleanMaps;
  std::vector<rti1516e::AttributeHandleSetRegionHandleSetPairVector> pairs;
  std::vector<rti1516e::FederateHandleSet> federates;
};

// kept: null for the plain readers, else the map the attribute maps are refilled into.
void readStep(JniMessageFactory& factory, int step, Read& read, std::uint8_t const* start, std::size_t size,
              rti1516e::AttributeHandleValueMap* kept) {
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
      std::set<std::wstring> texts;
      factory.readWStringSet(texts);
      break;
    }
    case 4: {
      std::vector<std::wstring> texts;
      factory.readWStringVector(texts);
      break;
    }
    case 5: {
      rti1516e::VariableLengthData data;
      factory.readVLD(data);
      auto const* bytes = static_cast<std::uint8_t const*>(data.data());
      if (data.size() > 0 && (bytes < start || bytes + data.size() >= start + size))
        finding(theTarget, "in-place data outside the buffer or over its last byte");
      break;
    }
    case 6: {
      bool const cleanBefore = !factory.refused();
      rti1516e::AttributeHandleValueMap values;
      if (kept != nullptr) {
        factory.refillAttributeHandleValueMap(*kept);
        values = *kept;
      } else {
        factory.readAttributeHandleValueMap(values);
      }
      read.maps.push_back(values);
      read.cleanMaps.push_back(cleanBefore && !factory.refused());
      break;
    }
    case 7: {
      rti1516e::ParameterHandleValueMap values;
      factory.readParameterHandleValueMap(values);
      break;
    }
    case 8: {
      rti1516e::AttributeHandleSetRegionHandleSetPairVector pairs;
      factory.readAttributeHandleSetRegionHandleSetPairVector(pairs);
      read.pairs.push_back(pairs);
      break;
    }
    case 9: {
      rti1516e::FederateHandleSet handles;
      factory.readFederateHandleSet(handles);
      read.federates.push_back(handles);
      break;
    }
    case 10:
      factory.readMessageRetractionHandle();
      break;
    case 11: {
      rti1516e::RangeBounds bounds;
      factory.readRangeBounds(bounds);
      break;
    }
    case 12:
      factory.readOrderType();
      break;
    case 13:
      factory.readTransportationType();
      break;
    case 14:
      factory.readResignAction();
      factory.readServiceGroup();
      break;
    default:
      factory.readObjectInstanceHandle();
      break;
  }
}

// Handles go back in the other byte order (the Java side turns them round), which may reorder the map: the
// entries and their bytes must all be there.
bool sameEntries(rti1516e::AttributeHandleValueMap const& a, rti1516e::AttributeHandleValueMap const& b) {
  if (a.size() != b.size()) return false;
  std::multiset<std::string> left;
  std::multiset<std::string> right;
  for (auto const& entry : a) left.emplace(static_cast<char const*>(entry.second.data()), entry.second.size());
  for (auto const& entry : b) right.emplace(static_cast<char const*>(entry.second.data()), entry.second.size());
  return left == right;
}

bool sameMap(rti1516e::AttributeHandleValueMap const& a, rti1516e::AttributeHandleValueMap const& b) {
  if (a.size() != b.size()) return false;
  for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
    if (left->first != right->first || left->second.size() != right->second.size()) return false;
    if (left->second.size() > 0 && std::memcmp(left->second.data(), right->second.data(), left->second.size()) != 0)
      return false;
  }
  return true;
}

// The refilling pass beside the plain one: the same items, the maps the same.
void compareRefilled(Read const& plain, Read const& refilled) {
  if (plain.strings != refilled.strings || plain.maps.size() != refilled.maps.size() ||
      plain.federates.size() != refilled.federates.size())
    finding(theTarget, "refilling the maps changed what the other readers read");
  for (std::size_t i = 0; i < plain.maps.size() && i < refilled.maps.size(); ++i) {
    if (plain.cleanMaps[i] != refilled.cleanMaps[i]) finding(theTarget, "refilling a map changed its refusal");
    if (!sameMap(plain.maps[i], refilled.maps[i]))
      finding(theTarget, "a map refilled into a kept one differs from the map read afresh");
  }
  for (std::size_t i = 0; i < plain.federates.size() && i < refilled.federates.size(); ++i)
    if (plain.federates[i] != refilled.federates[i]) finding(theTarget, "refilling the maps moved a later read");
}

// Writes what was read into a roomy buffer and reads it back.
void roundTrip(Read const& read) {
  std::vector<char> buffer(1 << 20);
  JniMessageEncoder encoder(buffer.data(), static_cast<long>(buffer.size()));
  for (std::wstring const& text : read.strings) encoder.writeString(text);
  for (auto const& values : read.maps) encoder.writeAHVMap(values);
  for (auto const& handles : read.federates) encoder.writeFederateHandleSet(handles);
  if (encoder.refused()) return;  // more than the roomy buffer holds: nothing to compare
  JniMessageFactory factory(0, buffer.data(), static_cast<long>(buffer.size()));
  for (std::wstring const& text : read.strings) {
    std::wstring back;
    factory.readWString(back);
    // What was read is whole characters already (anything else became U+FFFD): it comes back unchanged.
    if (back != text) finding(theTarget, "a string written back read differently");
  }
  for (auto const& values : read.maps) {
    rti1516e::AttributeHandleValueMap back;
    factory.readAttributeHandleValueMap(back);
    if (!sameEntries(values, back)) finding(theTarget, "a map written back read differently");
  }
  for (auto const& handles : read.federates) {
    rti1516e::FederateHandleSet back;
    factory.readFederateHandleSet(back);
    // Federate handles are written native and read network order: the set holds as many handles.
    if (back.size() != handles.size()) finding(theTarget, "a federate handle set changed size on its way back");
  }
  if (factory.refused()) finding(theTarget, "bytes the encoder wrote were refused by the reader");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::uint32_t schedule = in.byte() * 2654435761u;
  std::vector<std::uint8_t> bytes = in.rest();
  // The Java side's buffer, with nothing of the input's memory after it.
  std::vector<std::uint8_t> buffer(bytes.begin(), bytes.end());
  auto pass = [&](rti1516e::AttributeHandleValueMap* kept) {
    JniMessageFactory factory(0, buffer.empty() ? nullptr : buffer.data(), static_cast<long>(buffer.size()));
    Read read;
    std::uint32_t steps = schedule;
    for (int step = 0; step < 12; ++step) {
      readStep(factory, static_cast<int>(steps & 15), read, buffer.data(), buffer.size(), kept);
      steps = steps * 1103515245u + 12345u;
      steps ^= steps >> 16;
    }
    return read;
  };
  Read const read = pass(nullptr);
  rti1516e::AttributeHandleValueMap kept;
  compareRefilled(read, pass(&kept));
  roundTrip(read);
  return 0;
}
