#include "apiValues13.h"

#include <RTIexcept.hh>

#include <cstdio>
#include <cstring>
#include <limits>

RTI::Handle DtHandle13(std::uint64_t handle, char const* kind) {
  if (handle > std::numeric_limits<RTI::Handle>::max()) {
    char text[160];
    std::snprintf(text, sizeof text, "The %s handle %llu does not fit the 32 bits of an HLA 1.3 handle",
                  kind != nullptr ? kind : "", static_cast<unsigned long long>(handle));
    throw RTI::RTIinternalError(text);
  }
  return static_cast<RTI::Handle>(handle);
}

RTI::SpaceHandle DtSpaceHandle13(std::uint64_t handle) {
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
  return rti1516e::VariableLengthData(tag, std::strlen(tag) + 1);
}

DtTagFromEngine13::DtTagFromEngine13(rti1516e::VariableLengthData const& tag)
    : DtTagFromEngine13(tag.data(), tag.size()) {}

DtTagFromEngine13::DtTagFromEngine13(void const* bytes, std::size_t size) : myNull(size == 0 || bytes == nullptr) {
  if (myNull) return;
  char const* text = static_cast<char const*>(bytes);
  void const* end = std::memchr(text, '\0', size);
  myText.assign(text, end != nullptr ? static_cast<char const*>(end) - text : size);
}
