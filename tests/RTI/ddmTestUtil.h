#pragma once

#include <RTI/Exception.h>

#include <string>

namespace ddmtest {

// The text of the standard exception the call throws ("Class  message"), or "no exception".
template <typename F>
std::wstring whatOf(F const& f) {
  try {
    f();
  } catch (rti1516e::Exception const& e) {
    return e.what();
  }
  return L"no exception";
}

}  // namespace ddmtest
