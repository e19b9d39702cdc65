#pragma once

#include <RTI/VariableLengthData.h>
#include <RTItypes.hh>

#include <cstdint>
#include <string>

// The HLA 1.3 forms of the engine's handles and tags. The engine keeps handles 64 bits wide; the HLA 1.3 API
// carries 32 bits. A handle that does not fit is refused where the API form would be made, never truncated into
// another object's handle.

// The handle as the HLA 1.3 API carries it; RTI::RTIinternalError naming the kind of handle and its value when it
// does not fit 32 bits.
RTI::Handle DtHandle13(std::uint64_t handle, char const* kind);
// A routing-space handle (32-bit signed).
RTI::SpaceHandle DtSpaceHandle13(std::uint64_t handle);
// A range bound of a region: the HLA 1.3 bound is 32 bits, a wider engine bound reads as the largest.
RTI::ULong DtBound13(std::uint64_t bound);

// A user tag on its way into the engine: the text with its NUL, so that the length field counts the NUL; a null
// tag is the empty field.
rti1516e::VariableLengthData DtTagToEngine13(char const* tag);

// A user tag from the engine or the wire, as the HLA 1.3 federate receives it: the empty field is a null tag;
// other bytes are text up to their first NUL, terminated here when the sender gave none (a 1516 federate's
// tag, or a damaged one), so that the federate never reads past the field.
class DtTagFromEngine13 {
 public:
  explicit DtTagFromEngine13(rti1516e::VariableLengthData const& tag);
  explicit DtTagFromEngine13(void const* bytes, std::size_t size);
  // Null for the null tag; valid while this object lives.
  char const* tag() const { return myNull ? nullptr : myText.c_str(); }

 private:
  bool myNull;
  std::string myText;
};
