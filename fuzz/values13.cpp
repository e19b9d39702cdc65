// The HLA 1.3 forms of values that arrive from the wire, as liblrc13 reads them: a time in the federate's time
// library's encoding, an attribute handle set in its 44-byte form and a user tag.
// Input layout: one selector byte, then the bytes to decode (selector 0: a time, 1: a handle set, else a tag).
// An accepted time encodes to no more bytes than were given; an accepted set agrees with its mask and decodes
// again from its own encoding; a tag is read within its field and never past its first NUL.

#include <RTI.hh>
#include <RTI/Exception.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "apiValues13.h"
#include "fedTimeFactory13.h"
#include "fuzzFinding.h"
#include "fuzzInput.h"
#include "valueSets13.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "values13";

void decodeTime(std::vector<std::uint8_t>& bytes) {
  DtFedTimeFactory13 factory(L"");
  try {
    std::unique_ptr<rti1516e::LogicalTime> time = factory.decodeLogicalTime(bytes.data(), bytes.size());
    if (time->encodedLength() > bytes.size()) finding(theTarget, "a time claims more bytes than it was given");
    QORRti::DtString text;
    setPrintableString(DtFedTimeOf13(*time), text);
  } catch (rti1516e::CouldNotDecode const&) {
  } catch (rti1516e::InvalidLogicalTime const&) {
  }
}

void decodeSet(std::vector<std::uint8_t> const& bytes) {
  std::unique_ptr<DtAttributeHandleSet13> set;
  try {
    set = DtAttributeHandleSet13::decode(reinterpret_cast<char const*>(bytes.data()),
                                         static_cast<unsigned int>(bytes.size()));
  } catch (RTI::RTIinternalError const&) {
    return;
  }
  if (bytes.size() < DtAttributeHandleSet13::theEncodedLength) finding(theTarget, "a short set was accepted");
  RTI::ULong members = 0;
  for (RTI::AttributeHandle h = 0; h < DtAttributeHandleSet13::theCapacity; ++h) members += set->isMember(h) ? 1 : 0;
  if (members != set->size()) finding(theTarget, "the count differs from the mask");
  char encoded[DtAttributeHandleSet13::theEncodedLength];
  set->encode(encoded);
  std::unique_ptr<DtAttributeHandleSet13> again = DtAttributeHandleSet13::decode(encoded, sizeof encoded);
  for (RTI::AttributeHandle h = 0; h < DtAttributeHandleSet13::theCapacity; ++h) {
    if (again->isMember(h) != set->isMember(h)) finding(theTarget, "a member changed in an encode and decode");
  }
}

void readTag(std::vector<std::uint8_t> const& bytes) {
  // A private copy of exactly the field, so that the sanitizer sees any read past it.
  std::unique_ptr<char[]> field(new char[bytes.size() > 0 ? bytes.size() : 1]);
  if (!bytes.empty()) std::memcpy(field.get(), bytes.data(), bytes.size());
  DtTagFromEngine13 tag(field.get(), bytes.size());
  // A federate that prints its tag is never handed a null pointer: an empty field is the empty text.
  if (tag.tag() == nullptr) {
    finding(theTarget, "a tag read as the null pointer");
    return;
  }
  if (bytes.empty()) {
    if (*tag.tag() != '\0') finding(theTarget, "the empty field is not the empty text");
    return;
  }
  std::size_t const length = std::strlen(tag.tag());
  if (length > bytes.size()) finding(theTarget, "a tag longer than its field");
  if (std::memchr(bytes.data(), '\0', length) != nullptr) finding(theTarget, "a tag read past its first NUL");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::uint8_t const selector = in.byte();
  std::vector<std::uint8_t> bytes = in.rest();
  if (selector == 0) {
    decodeTime(bytes);
  } else if (selector == 1) {
    decodeSet(bytes);
  } else {
    readTag(bytes);
  }
  return 0;
}
