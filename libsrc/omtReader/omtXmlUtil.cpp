/*
 * Sets up libxml2 once per process and reads numbers from the start of a text, giving 0 where none
 * stands there and ignoring whatever follows.
 */
#include "omtXmlUtil.h"

#include <QOR/omtReader/omtXmlTypes.h>
#include <libxml/xmlIO.h>

#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>

namespace QORRti {

char const* const DtOMT2010Namespace = "http://standards.ieee.org/IEEE1516-2010";

namespace omtxml {

void initialise() {
  static std::once_flag theOnce;
  std::call_once(theOnce, [] {
    xmlInitParser();
    // This loader is a process-wide setting in libxml2 and refuses to fetch external entities over
    // the network.
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
  });
}

int leadingInt(char const* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
  char const* p = text;
  if (*p == '+' || *p == '-') ++p;
  // A vertical tab followed by 5, which strtol would accept, gives 0 here.
  if (*p < '0' || *p > '9') return 0;
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

double leadingDouble(char const* text) {
  if (!text) return 0.0;
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r' || *text == '\v' || *text == '\f') ++text;
  // Only the decimal form: strtod alone would also take hexadecimal numbers, "inf" and "nan".
  char const* p = text;
  if (*p == '+' || *p == '-') ++p;
  char const* digits = p;
  while (isDigit(*p)) ++p;
  if (*p == '.') ++p;
  while (isDigit(*p)) ++p;
  // A lone point gives 0, while ".5" and "5." pass.
  if (p == digits || (p == digits + 1 && *digits == '.')) return 0.0;
  if (*p == 'e' || *p == 'E') {
    char const* exponent = p + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    // An exponent counts only with a digit in it: "2em" reads as 2 and "2e3m" as 2000.
    if (isDigit(*exponent)) {
      p = exponent;
      while (isDigit(*p)) ++p;
    }
  }
  return std::strtod(std::string(text, p).c_str(), nullptr);
}

}  // namespace omtxml
}  // namespace QORRti
