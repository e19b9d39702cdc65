#pragma once

// The small steps of tests that drive standard-API federates in two processes: evoking until a condition holds,
// the text of a failed call, one-byte words over a pipe between the processes, numbered values and the check of
// the numbers received, and the settings of federates that meet without a dorazad.
#include <RTI/RTIambassador.h>
#include <RTI/VariableLengthData.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "testApi.h"

// Brought in whole by a test: using namespace QorTest::steps;
namespace QorTest::steps {

inline QorTestApi::VariableLengthData data(std::string const& text) {
  return QorTestApi::VariableLengthData(text.data(), text.size());
}

inline std::string text(QorTestApi::VariableLengthData const& value) {
  return std::string(static_cast<char const*>(value.data()), value.size());
}

// A value of the size that starts with the number in text, the rest zero.
inline QorTestApi::VariableLengthData numbered(int n, std::size_t size) {
  std::vector<char> value(size, 0);
  std::snprintf(value.data(), size, "%d", n);
  return QorTestApi::VariableLengthData(value.data(), value.size());
}

// The number a numbered value starts with.
inline int numberOf(QorTestApi::VariableLengthData const& value) { return std::atoi(text(value).c_str()); }

using Check = std::function<void(bool, std::string const&)>;

// Whether the numbers are exactly the expected ones, in order; adds what differs to the findings.
inline void expectSequence(Check const& check, std::string const& what, std::vector<int> const& got,
                           std::vector<int> const& expected) {
  check(got.size() == expected.size(),
        what + ": received " + std::to_string(got.size()) + " of " + std::to_string(expected.size()));
  for (std::size_t i = 0; i < got.size() && i < expected.size(); ++i) {
    if (got[i] != expected[i]) {
      check(false, what + " " + std::to_string(i) + " was number " + std::to_string(got[i]) + ", not " +
                       std::to_string(expected[i]));
      return;
    }
  }
}

// Whether the numbers are among the expected ones, each at most once and in order (some may be missing); adds what
// differs to the findings.
inline void expectInOrder(Check const& check, std::string const& what, std::vector<int> const& got,
                          std::vector<int> const& expected) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < got.size(); ++i) {
    while (next < expected.size() && expected[next] != got[i]) ++next;
    if (next == expected.size()) {
      check(false, what + " " + std::to_string(i) + " was number " + std::to_string(got[i]) +
                       ": not sent, repeated or out of order");
      return;
    }
    ++next;
  }
}

// Evokes until the condition holds; false when the time runs out first.
inline bool evokeUntil(QorTestApi::RTIambassador& rti, std::function<bool()> const& done, double seconds = 10.0) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rti.evokeMultipleCallbacks(0.02, 0.05);
  }
  return true;
}

// Evokes until count() reaches the target or stays the same for the quiet seconds: the end of a burst, also of
// one whose tail was lost.
inline void evokeWhileArriving(QorTestApi::RTIambassador& rti, std::function<std::size_t()> const& count,
                               std::size_t target, double quietSeconds) {
  std::size_t last = 0;
  auto quiet = std::chrono::steady_clock::now();
  auto const still = std::chrono::duration<double>(quietSeconds);
  while (count() < target && std::chrono::steady_clock::now() - quiet < still) {
    rti.evokeMultipleCallbacks(0.01, 0.05);
    if (count() != last) {
      last = count();
      quiet = std::chrono::steady_clock::now();
    }
  }
}

// Evokes for the whole time, for a test that shows something does not arrive.
inline void evokeFor(QorTestApi::RTIambassador& rti, double seconds) {
  evokeUntil(
      rti, [] { return false; }, seconds);
}

// The exception's class name, two blanks and its text (what()), or "none".
template <class F>
std::string failureOf(F const& f) {
  try {
    f();
  } catch (QorTestApi::Exception const& e) {
    std::wstring const what = e.what();
    return std::string(what.begin(), what.end());
  }
  return "none";
}

// Whether the call raises exactly the exception E.
template <class E, class F>
bool raises(F const& f) {
  try {
    f();
  } catch (E const&) {
    return true;
  } catch (...) {
  }
  return false;
}

// The next word on the pipe within the milliseconds, or 0.
inline char hear(int fd, int millis) {
  pollfd wait{fd, POLLIN, 0};
  char word = 0;
  return ::poll(&wait, 1, millis) == 1 && ::read(fd, &word, 1) == 1 ? word : 0;
}

// Whether the next word on the pipe, within the milliseconds, is the one expected.
inline bool hear(int fd, char expected, int millis) { return hear(fd, millis) == expected && expected != 0; }

inline void say(int fd, char word) { (void)!::write(fd, &word, 1); }

// The next word on the pipe within the seconds, evoking meanwhile (so that what the federate registered or sent
// leaves, and heartbeats go on); 0 when none came.
template <class Ambassador>
char evokeUntilWord(Ambassador& rti, int fd, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (char const word = hear(fd, 0)) return word;
    rti.evokeMultipleCallbacks(0.01, 0.02);
  }
  return 0;
}

// Waits until the test says 'e' (or the seconds pass): evoking, as a federate that serves the federation until
// told to end; or silent, with no call into the RTI, so that what is left goes out by the send thread as for a
// federate that stops sending (processing model 0 has no such thread: its federate evokes, as it always must).
template <class Ambassador>
void awaitEnd(Ambassador& rti, int fd, bool evoking, double seconds = 30.0) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (hear(fd, evoking ? 0 : 50) == 'e') return;
    if (evoking) rti.evokeMultipleCallbacks(0.01, 0.02);
  }
}

// The settings of federates that find each other on the group and port without a dorazad: short flushes, no
// time management.
inline std::wstring withoutDorazad(std::wstring const& group, int port) {
  return L"(setqb RTI_destAddrString \"" + group + L"\") (setqb RTI_udpPort " + std::to_wstring(port) +
         L") (setqb RTI_useDorAzad 0) (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1)"
         L" (setqb RTI_flushTimeoutInterval 0.2) (setqb RTI_timeMgmt 0)";
}

}  // namespace QorTest::steps
