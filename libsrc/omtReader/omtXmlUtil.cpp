#include "omtXmlUtil.h"

#include <QOR/omtReader/omtXmlTypes.h>
#include <libxml/xmlIO.h>

#include <climits>
#include <cstdlib>
#include <mutex>

namespace QORRti {

char const* const DtOMT2010Namespace = "http://standards.ieee.org/IEEE1516-2010";

namespace omtxml {

void initialise() {
  static std::once_flag theOnce;
  std::call_once(theOnce, [] {
    xmlInitParser();
    xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
  });
}

int leadingInt(char const* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
  char const* p = text;
  if (*p == '+' || *p == '-') ++p;
  if (*p < '0' || *p > '9') return 0;
  long value = std::strtol(text, nullptr, 10);
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace omtxml
}  // namespace QORRti
