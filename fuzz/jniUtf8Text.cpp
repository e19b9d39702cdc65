// jrtiUtf8ToUtf16 on the text of an RTI exception's reason, which can carry names that came from other
// federates, before it becomes a Java string. Every byte yields at most one unit but the four-byte characters,
// which yield two, so there are never more units than bytes; a unit from a surrogate pair comes with its pair;
// ASCII stays as it is.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzzFinding.h"
#include "jrtiUtf16.h"

namespace {

using qorfuzz::finding;
constexpr char const* theTarget = "jniUtf8Text";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  // The reason is a C string: it ends at its first zero byte.
  std::string const text(reinterpret_cast<char const*>(data), size);
  char const* const reason = text.c_str();
  std::size_t const length = std::char_traits<char>::length(reason);
  std::vector<std::uint16_t> const units = jrtiUtf8ToUtf16(reason);
  if (units.size() > length) finding(theTarget, "more UTF-16 units than bytes");
  bool ascii = true;
  for (std::size_t i = 0; i < length; ++i) ascii = ascii && static_cast<unsigned char>(reason[i]) < 0x80;
  if (ascii) {
    if (units.size() != length) finding(theTarget, "ASCII text changed its length");
    for (std::size_t i = 0; i < length; ++i)
      if (units[i] != static_cast<unsigned char>(reason[i])) finding(theTarget, "ASCII text changed");
  }
  return 0;
}
