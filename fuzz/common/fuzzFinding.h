#pragma once

// A property a target checks did not hold: said on stderr and ended like a crash, so that the fuzzer
// keeps the input and the replay test fails.

#include <cstdio>
#include <cstdlib>

namespace qorfuzz {

[[noreturn]] inline void finding(char const* target, char const* what) {
  std::fprintf(stderr, "%s: %s\n", target, what);
  std::abort();
}

}  // namespace qorfuzz
