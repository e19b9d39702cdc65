#pragma once

// What the time-managed example pairs of the 1516-2000 and the HLA 1.3 API share, free of either API: their
// command line, where their files lie, and the follower's account of what it received. The lead and the
// follower both regulate (lookahead 1) and are constrained, meet at the synchronization point "ready", then
// advance in lock-step: at each step the lead updates its car's position and sends an Event, both time-stamped
// at the step's end, and the follower must receive each before the grant of that time, in time-stamp order.
// Both meet at "done" and leave.

#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace timedpair {

// The directory of this program, where its object model and RID files lie.
inline std::string programDirectory() {
  char path[4096];
  ssize_t const n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return ".";
  std::string const full(path, static_cast<std::size_t>(n));
  return full.substr(0, full.find_last_of('/'));
}

struct Settings {
  bool lead = false;
  std::string federation;
  std::string rid = programDirectory() + "/exampleDorazadRid.wix";
  int steps = 5;
  double timeout = 30.0;
};

// Reads "lead|follower [--federation NAME] [--rid FILE] [--steps N] [--timeout SECONDS]"; false after saying
// what was wrong on standard error.
inline bool readCommandLine(int argc, char** argv, char const* program, Settings& settings) {
  std::string const role = argc > 1 ? argv[1] : "";
  bool ok = role == "lead" || role == "follower";
  settings.lead = role == "lead";
  for (int i = 2; ok && i < argc; i += 2) {
    std::string const option = argv[i];
    if (i + 1 >= argc) {
      std::fprintf(stderr, "%s: %s needs a value\n", program, option.c_str());
      ok = false;
      break;
    }
    char* end = nullptr;
    if (option == "--federation") {
      settings.federation = argv[i + 1];
    } else if (option == "--rid") {
      settings.rid = argv[i + 1];
    } else if (option == "--steps") {
      long const steps = std::strtol(argv[i + 1], &end, 10);
      ok = *end == '\0' && steps >= 1 && steps <= 1000;
      settings.steps = static_cast<int>(steps);
      if (!ok) std::fprintf(stderr, "%s: --steps takes a whole number from 1 to 1000\n", program);
    } else if (option == "--timeout") {
      settings.timeout = std::strtod(argv[i + 1], &end);
      ok = *end == '\0' && settings.timeout > 0 && settings.timeout <= 3600;
      if (!ok) std::fprintf(stderr, "%s: --timeout takes seconds, more than 0 and at most 3600\n", program);
    } else {
      std::fprintf(stderr, "%s: unknown option %s\n", program, option.c_str());
      ok = false;
    }
  }
  if (!ok)
    std::fprintf(stderr,
                 "usage: %s lead|follower [--federation NAME] [--rid FILE] [--steps N] [--timeout SECONDS]\n"
                 "  the lead starts first; once it says it is waiting for its follower, start the follower\n",
                 program);
  return ok;
}

// One line of the federate's report on standard output, led by its name.
inline void say(char const* who, char const* format, ...) __attribute__((format(printf, 2, 3)));
inline void say(char const* who, char const* format, ...) {
  std::printf("%s: ", who);
  va_list arguments;
  va_start(arguments, format);
  std::vprintf(format, arguments);
  va_end(arguments);
  std::printf("\n");
  std::fflush(stdout);
}

// Waits, giving the RTI its time through `deliver`, until `done` holds or `seconds` passed; answers `done()`.
template <class Deliver, class Done>
bool deliverUntil(Deliver deliver, Done done, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    deliver();
  }
  return true;
}

// The values of the 1516 pairs' object model are big-endian IEEE doubles and 32-bit integers.
inline void putDouble(double value, unsigned char* out) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int i = 0; i < 8; ++i) out[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
}
inline bool getDouble(void const* data, std::size_t size, double& value) {
  if (size < 8) return false;
  auto const* in = static_cast<unsigned char const*>(data);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | in[i];
  std::memcpy(&value, &bits, sizeof value);
  return true;
}
inline void putSerial(int serial, unsigned char* out) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(static_cast<std::uint32_t>(serial) >> (24 - 8 * i));
}
// The serial of an Event's 4 bytes, -1 when they are not 4.
inline int serialOf(void const* data, std::size_t size) {
  if (size != 4) return -1;
  auto const* b = static_cast<unsigned char const*>(data);
  return static_cast<int>((std::uint32_t(b[0]) << 24) | (std::uint32_t(b[1]) << 16) | (std::uint32_t(b[2]) << 8) |
                          std::uint32_t(b[3]));
}

// The position the lead gives its vehicle at a step: 10 m east and 1 m north per step.
inline double eastAt(int step) { return 10.0 * step; }
inline double northAt(int step) { return 1.0 * step; }

// Reads a position's 16 bytes into east and north; the step they name, or -1 when unreadable or off the route.
inline int positionStep(void const* data, std::size_t size, double& east, double& north, bool& readable) {
  readable = size == 16 && getDouble(data, 8, east) && getDouble(static_cast<char const*>(data) + 8, 8, north);
  return readable && east == eastAt(static_cast<int>(north)) ? static_cast<int>(north) : -1;
}

// One time-stamped message as the follower received it.
struct Delivery {
  char kind;            // 'p' a position reflection, 'e' an Event
  double time;          // its time stamp
  int step;             // the step its value names, -1 when unreadable
  double granted;       // the follower's time when it came
  double requested;     // the time it was advancing to, or -1 when it was not advancing
  bool timeStampOrder;  // delivered in time-stamp order
};

// The follower's verdict on what it received in `steps` steps: an empty text when each step's position and
// Event came once, time-stamped at the step, in time-stamp order, after the grant before it and while
// advancing to it; else what was wrong.
inline std::string judge(std::vector<Delivery> const& deliveries, int steps) {
  std::string wrong;
  std::vector<int> positions(static_cast<std::size_t>(steps) + 1), events(positions.size());
  double last = 0;
  for (Delivery const& d : deliveries) {
    std::string const what = std::string(d.kind == 'p' ? "position" : "event") + " of step " + std::to_string(d.step);
    if (d.step < 1 || d.step > steps) {
      wrong += "an unreadable or unknown " + what + "; ";
      continue;
    }
    (d.kind == 'p' ? positions : events)[static_cast<std::size_t>(d.step)]++;
    if (!d.timeStampOrder) wrong += "the " + what + " came in receive order; ";
    if (d.time != d.step) wrong += "the " + what + " was stamped " + std::to_string(d.time) + "; ";
    if (d.time < last) wrong += "the " + what + " came after a later one; ";
    if (d.requested < 0 || d.time <= d.granted || d.time > d.requested)
      wrong += "the " + what + " came outside the advance to its time; ";
    last = d.time;
  }
  for (int step = 1; step <= steps; ++step) {
    if (positions[static_cast<std::size_t>(step)] != 1 || events[static_cast<std::size_t>(step)] != 1)
      wrong += "step " + std::to_string(step) + " brought " +
               std::to_string(positions[static_cast<std::size_t>(step)]) + " positions and " +
               std::to_string(events[static_cast<std::size_t>(step)]) + " events; ";
  }
  return wrong;
}

}  // namespace timedpair
