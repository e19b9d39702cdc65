#pragma once

// The small steps of tests that drive standard-API federates in two processes: evoking until a condition holds,
// the text of a failed call, one-byte words over a pipe between the processes, and the settings of federates
// that meet without a dorazad.
#include <RTI/RTIambassador.h>
#include <RTI/VariableLengthData.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>

#include "testApi.h"

// Brought in whole by a test: using namespace QorTest::steps;
namespace QorTest::steps {

inline QorTestApi::VariableLengthData data(std::string const& text) {
  return QorTestApi::VariableLengthData(text.data(), text.size());
}

inline std::string text(QorTestApi::VariableLengthData const& value) {
  return std::string(static_cast<char const*>(value.data()), value.size());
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
