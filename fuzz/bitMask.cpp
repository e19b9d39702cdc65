// DtBitMask::decode on bytes from the wire. What a decoded mask says of itself must agree: its length, the
// bits getBit shows below it, numSet and isEmpty; its encoding decodes to the same mask; and the set
// operations with a second decoded mask keep the same agreement.
//   byte 0: how many of the following bytes make the first mask; the rest make the second

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/bitMask.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "fuzzFinding.h"
#include "fuzzInput.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "bitMask";

void checkConsistent(DtBitMask const& mask) {
  unsigned int set = 0;
  for (unsigned int i = 0; i < mask.length(); ++i) set += mask.getBit(i) ? 1 : 0;
  if (set != mask.numSet()) finding(theTarget, "numSet() differs from the bits getBit() shows below length()");
  if (mask.isEmpty() != (set == 0)) finding(theTarget, "isEmpty() differs from the bits getBit() shows");
}

void checkRoundTrip(DtBitMask const& mask) {
  std::vector<char> encoded(mask.netSize() + 1);
  mask.encode(encoded.data());
  DtBitMask again(1);
  again.decode(encoded.data(), mask.netSize());
  checkConsistent(again);
  for (unsigned int i = 0; i < mask.length(); ++i) {
    if (again.getBit(i) != mask.getBit(i)) finding(theTarget, "a bit changed in an encode and decode");
  }
  if (again.numSet() != mask.numSet()) finding(theTarget, "numSet() changed in an encode and decode");
}

DtBitMask decoded(std::vector<std::uint8_t> const& bytes) {
  DtBitMask mask(0);
  mask.decode(reinterpret_cast<char const*>(bytes.data()), static_cast<unsigned int>(bytes.size()));
  return mask;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::FuzzInput in(data, size);
  std::vector<std::uint8_t> first = in.shortBytes();
  std::vector<std::uint8_t> second = in.rest();
  DtBitMask a = decoded(first);
  DtBitMask b = decoded(second);
  checkConsistent(a);
  checkConsistent(b);
  checkRoundTrip(a);
  DtBitMask both = a & b;
  DtBitMask either = a | b;
  checkConsistent(both);
  checkConsistent(either);
  for (unsigned int i = 0; i < either.length(); ++i) {
    bool inA = i < a.length() && a.getBit(i);
    bool inB = i < b.length() && b.getBit(i);
    if (either.getBit(i) != (inA || inB)) finding(theTarget, "a | b disagrees with a and b");
    // Where only one mask has bits, what & keeps is not checked: it is left to the longer mask.
    if (i < a.length() && i < b.length() && both.getBit(i) != (inA && inB))
      finding(theTarget, "a & b disagrees with a and b");
  }
  return 0;
}
