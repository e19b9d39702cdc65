#pragma once

// libxml2 would print every parse error of the fuzzed text.

#include <libxml/parser.h>

namespace qorfuzz {

inline void silentXmlError(void*, char const*, ...) {}

// Once a process is enough: the handler is global to libxml2.
inline void silenceXmlErrors() {
  static bool const once = [] {
    xmlSetGenericErrorFunc(nullptr, silentXmlError);
    return true;
  }();
  (void)once;
}

}  // namespace qorfuzz
