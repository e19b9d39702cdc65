#pragma once

// The text of the standard exception a call throws ("Name  message"), or "no exception".

#include <RTI/Exception.h>

#include <functional>
#include <string>

namespace QorTest {

inline std::wstring whatOf(std::function<void()> const& call) {
  try {
    call();
  } catch (rti1516e::Exception const& e) {
    return e.what();
  }
  return L"no exception";
}

}  // namespace QorTest
