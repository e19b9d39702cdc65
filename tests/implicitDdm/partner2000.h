#pragma once

// The steps the 1516-2000 partner programs share: their ambassador, made again while the forwarder does not
// accept yet, and the one-byte words they read on standard input and write on descriptor 3.
#include <RTI/RTI1516.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace partner2000 {

inline std::wstring widen(std::string const& text) { return std::wstring(text.begin(), text.end()); }

inline std::unique_ptr<rti1516::RTIambassador> ambassador(std::wstring const& settings) {
  for (int attempt = 0;; ++attempt) {
    try {
      std::vector<std::wstring> arguments{settings};
      return rti1516::RTIambassadorFactory().createRTIambassador(arguments);
    } catch (rti1516::RTIinternalError const&) {
      if (attempt >= 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// The next word on standard input, or 0 when none is waiting.
inline char word() {
  pollfd in{STDIN_FILENO, POLLIN, 0};
  char c = 0;
  if (::poll(&in, 1, 0) == 1 && ::read(STDIN_FILENO, &c, 1) == 1) return c;
  return 0;
}

inline void say(char c) { (void)!::write(3, &c, 1); }

inline rti1516::VariableLengthData valueOf(std::string const& bytes) {
  return rti1516::VariableLengthData(bytes.data(), bytes.size());
}

}  // namespace partner2000
