/*
 * Translates handles, bounds, tags, enumerations, value sets and times between the HLA 1.3 API
 * types and the 1516-2010 types the engine works with. Values that have no counterpart on the
 * other side end in an RTI exception, except range bounds, which are clamped. The set conversions
 * share one template that walks the federate's set and builds a map keyed by engine handles. No
 * state is kept between calls.
 */
#include "apiValues13.h"

#include <RTIexcept.hh>

#include "fedTimeFactory13.h"
#include "handleHelper.h"

#include <cstdio>
#include <cstring>
#include <limits>

RTI::Handle DtHandle13(std::uint64_t handle, char const* kind) {
  // The test must come before the cast: 4294967297 cast to 32 bits would silently become handle 1.
  if (handle > std::numeric_limits<RTI::Handle>::max()) {
    char text[160];
    std::snprintf(text, sizeof text, "The %s handle %llu does not fit the 32 bits of an HLA 1.3 handle",
                  kind != nullptr ? kind : "", static_cast<unsigned long long>(handle));
    throw RTI::RTIinternalError(text);
  }
  return static_cast<RTI::Handle>(handle);
}

RTI::SpaceHandle DtSpaceHandle13(std::uint64_t handle) {
  // The limit is that of a signed type, so it is widened to the unsigned type of the handle before
  // comparing: 2147483647 passes and 2147483648 is refused.
  if (handle > static_cast<std::uint64_t>(std::numeric_limits<RTI::SpaceHandle>::max())) {
    char text[160];
    std::snprintf(text, sizeof text, "The routing space handle %llu does not fit an HLA 1.3 space handle",
                  static_cast<unsigned long long>(handle));
    throw RTI::RTIinternalError(text);
  }
  return static_cast<RTI::SpaceHandle>(handle);
}

RTI::ULong DtBound13(std::uint64_t bound) {
  if (bound > std::numeric_limits<RTI::ULong>::max()) return std::numeric_limits<RTI::ULong>::max();
  return static_cast<RTI::ULong>(bound);
}

rti1516e::VariableLengthData DtTagToEngine13(char const* tag) {
  if (tag == nullptr) return rti1516e::VariableLengthData();
  // The tag "abc" becomes 4 bytes and an empty text 1 byte, so an empty text stays distinct from a
  // null tag, which has size 0.
  return rti1516e::VariableLengthData(tag, std::strlen(tag) + 1);
}

DtTagFromEngine13::DtTagFromEngine13(rti1516e::VariableLengthData const& tag)
    : DtTagFromEngine13(tag.data(), tag.size()) {}

DtTagFromEngine13::DtTagFromEngine13(void const* bytes, std::size_t size) {
  if (size == 0 || bytes == nullptr) return;
  char const* text = static_cast<char const*>(bytes);
  // The search is bounded by size, so a field without a NUL is taken whole; the five bytes
  // "ab\0cd" give "ab".
  void const* end = std::memchr(text, '\0', size);
  myText.assign(text, end != nullptr ? static_cast<char const*>(end) - text : size);
}

rti1516e::ResignAction DtResignAction13(RTI::ResignAction action) {
  switch (action) {
    case RTI::RELEASE_ATTRIBUTES:
      return rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES;
    case RTI::DELETE_OBJECTS:
      return rti1516e::DELETE_OBJECTS;
    case RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES:
      return rti1516e::DELETE_OBJECTS_THEN_DIVEST;
    case RTI::NO_ACTION:
      return rti1516e::NO_ACTION;
  }
  // Reached only by a value outside the four cases, since each of them returns.
  throw RTI::InvalidResignAction("");
}

rti1516e::TransportationType DtTransportType13(RTI::TransportType type) {
  if (type == 0) return rti1516e::BEST_EFFORT;
  if (type == 1) return rti1516e::RELIABLE;
  throw RTI::InvalidTransportationHandle("");
}

rti1516e::OrderType DtOrderType13(RTI::OrderType type) {
  if (type == 0) return rti1516e::RECEIVE;
  if (type == 1) return rti1516e::TIMESTAMP;
  throw RTI::InvalidOrderingHandle("");
}

RTI::TransportType DtTransportType13(rti1516e::TransportationType type) {
  if (type == rti1516e::BEST_EFFORT) return 0;
  if (type == rti1516e::RELIABLE) return 1;
  throw RTI::InvalidTransportationHandle("");
}

RTI::OrderType DtOrderType13(rti1516e::OrderType type) {
  if (type == rti1516e::RECEIVE) return 0;
  if (type == rti1516e::TIMESTAMP) return 1;
  throw RTI::InvalidOrderingHandle("");
}

rti1516e::AttributeHandleSet DtEngineAttributes13(RTI::AttributeHandleSet const& set) {
  rti1516e::AttributeHandleSet out;
  // Read by position, and a handle listed twice is kept once by the engine's set.
  for (RTI::ULong i = 0; i < set.size(); ++i) out.insert(QORApi::makeAttributeHandle(set.getHandle(i)));
  return out;
}

namespace {
template <typename Map, typename Set, typename Make>
Map valuesOf(Set const& set, Make make) {
  Map out;
  for (RTI::ULong i = set.start(); set.valid(i); i = set.next(i)) {
    RTI::ULong length = 0;
    // The call fills in length, which restarts at 0 for each entry.
    char const* bytes = set.getValuePointer(i, length);
    // The handle gets an entry even when its value is null or has no bytes; it then maps to empty
    // data instead of being dropped.
    out[make(set.getHandle(i))] =
        bytes != nullptr && length > 0 ? rti1516e::VariableLengthData(bytes, length) : rti1516e::VariableLengthData();
  }
  return out;
}
}  // namespace

rti1516e::AttributeHandleValueMap DtEngineValues13(RTI::AttributeHandleValuePairSet const& set) {
  return valuesOf<rti1516e::AttributeHandleValueMap>(
      set, [](RTI::Handle h) { return QORApi::makeAttributeHandle(h); });
}

rti1516e::ParameterHandleValueMap DtEngineValues13(RTI::ParameterHandleValuePairSet const& set) {
  return valuesOf<rti1516e::ParameterHandleValueMap>(
      set, [](RTI::Handle h) { return QORApi::makeParameterHandle(h); });
}

std::unique_ptr<rti1516e::LogicalTime> DtEngineTime13(RTI::FedTime const& time) {
  return std::make_unique<DtFedLogicalTime13>(DtCopyFedTime13(time), L"");
}

std::unique_ptr<rti1516e::LogicalTimeInterval> DtEngineInterval13(RTI::FedTime const& time) {
  return std::make_unique<DtFedLogicalTimeInterval13>(DtCopyFedTime13(time), L"");
}
