// DtAttributeHandleSet::decode on bytes from the wire: a decoded set agrees with itself (size, members,
// getHandle order) and its encoding decodes to the same set; the set operations with a second decoded set
// keep that agreement and never reach past the mask.

#include "attributeHandleSet.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzzFinding.h"
#include "fuzzInput.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "attributeHandleSet";

void checkConsistent(DtAttributeHandleSet const& set) {
  unsigned long members = 0;
  for (unsigned long h = 0; h < DtAttributeHandleSet::theCapacity; ++h) members += set.isMember(h) ? 1 : 0;
  for (unsigned long n = 0; n < members; ++n) {
    if (!set.isMember(set.getHandle(n))) finding(theTarget, "getHandle() names a handle that is no member");
    if (n > 0 && set.getHandle(n) <= set.getHandle(n - 1)) finding(theTarget, "getHandle() is not ascending");
  }
  if (set.isEmpty() != (members == 0)) finding(theTarget, "isEmpty() differs from the members");
}

void checkRoundTrip(DtAttributeHandleSet const& set) {
  std::vector<char> encoded(set.encodedLength());
  set.encode(encoded.data());
  std::unique_ptr<DtAttributeHandleSet> again(DtAttributeHandleSet::decode(encoded.data(), encoded.size()));
  if (!again) finding(theTarget, "its own encoding is refused");
  for (unsigned long h = 0; h < DtAttributeHandleSet::theCapacity; ++h) {
    if (again->isMember(h) != set.isMember(h)) finding(theTarget, "a member changed in an encode and decode");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::vector<std::uint8_t> first = in.shortBytes();
  std::vector<std::uint8_t> second = in.rest();
  std::unique_ptr<DtAttributeHandleSet> a(
      DtAttributeHandleSet::decode(reinterpret_cast<char const*>(first.data()), first.size()));
  std::unique_ptr<DtAttributeHandleSet> b(
      DtAttributeHandleSet::decode(reinterpret_cast<char const*>(second.data()), second.size()));
  if (first.size() < DtAttributeHandleSet::theEncodedLength && a) finding(theTarget, "a short buffer was accepted");
  if (!a || !b) return 0;
  checkConsistent(*a);
  checkRoundTrip(*a);
  for (DtAttributeHandleSet const& c : {a->setUnion(*b), a->setIntersection(*b), a->removeSetIntersection(*b)}) {
    checkConsistent(c);
    checkRoundTrip(c);
  }
  return 0;
}
