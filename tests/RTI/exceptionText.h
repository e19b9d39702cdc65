#pragma once

// The text of the standard exception a call throws ("Name  message"), or "no exception"; only the
// standard's headers, so that tests written to the standard can use it.

#include <RTI/Exception.h>

#include <functional>
#include <string>

inline std::wstring whatOf(std::function<void()> const& f) {
  try {
    f();
  } catch (rti1516e::Exception const& e) {
    return e.what();
  }
  return L"no exception";
}
