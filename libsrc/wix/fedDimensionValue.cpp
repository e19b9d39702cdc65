/*
 * Parses a dimension's default range by moving one index through the text, each helper advancing
 * it past what it accepts. The outputs are written only once the whole text has passed, so a
 * refusal leaves them as they were.
 */
#include "fedDimensionValue.h"

#include <strings.h>

#include "fedReaderXml.h"

namespace QORRti {
namespace fedxml {

namespace {

void skipBlanks(std::string const& s, std::size_t& i) {
  while (i < s.size() && s[i] == ' ') ++i;
}

bool digits(std::string const& s, std::size_t& i, std::string& out) {
  std::size_t start = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  out = s.substr(start, i - start);
  return !out.empty() && i < s.size();  // a number may not end the text: ")" must follow
}

bool onlyBlanksAfter(std::string const& s, std::size_t i) {
  skipBlanks(s, i);
  return i == s.size();
}

}  // namespace

bool parseDimensionValue(std::string const& s, unsigned long upperBound, unsigned long& lower, unsigned long& upper,
                         bool& excluded) {
  if (s.empty()) return false;
  if (s[0] != '[') {
    if (strcasecmp(s.c_str(), "excluded") != 0) return false;
    // Set here but never cleared, so the caller has to start with excluded false.
    excluded = true;
    return true;
  }
  std::size_t i = 1;
  skipBlanks(s, i);
  std::string first;
  if (!digits(s, i, first)) return false;
  skipBlanks(s, i);
  unsigned long a = 0;
  if (!convertStringToULong(first, a)) return false;
  if (s[i] == ')') {
    if (!onlyBlanksAfter(s, i + 1)) return false;
    // "[5)" means 5..6 and needs upperBound 6 or more; the check also keeps a + 1 from
    // overflowing.
    if (a >= upperBound) return false;
    lower = a;
    upper = a + 1;
    return true;
  }
  if (s[i] != '.') return false;
  ++i;
  // Blanks may even stand between the two dots.
  skipBlanks(s, i);
  if (i >= s.size() || s[i] != '.') return false;
  ++i;
  skipBlanks(s, i);
  std::string second;
  if (!digits(s, i, second)) return false;
  skipBlanks(s, i);
  if (i >= s.size() || s[i] != ')' || !onlyBlanksAfter(s, i + 1)) return false;
  unsigned long b = 0;
  if (!convertStringToULong(second, b)) return false;
  // b is exclusive and may equal upperBound; an empty range such as "[3..3)" is refused.
  if (a >= b || b > upperBound) return false;
  lower = a;
  upper = b;
  return true;
}

}  // namespace fedxml
}  // namespace QORRti
