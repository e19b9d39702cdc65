#pragma once

// What the 1516-2000 federation tests through the dorazad share: the dorazad's readiness asked by a federate
// of this API, and times and intervals of the federation's HLAfloat64Time.
#include <RTI/RTI1516.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

#include "dorazadFederation.h"
#include "federation1516.h"
#include "runInChild.h"

// Answers once the dorazad answers a federate: a destroy of a federation that does not exist is refused by it.
inline bool daztest::DorazadRun::ready() const {
  pid_t const probe = ::fork();
  if (probe == 0) {
    ::alarm(30);
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      try {
        auto rti = fed1516::ambassador(federateSettings(false, std::string(), myNet));
        rti->destroyFederationExecution(L"NoSuchFederation");
      } catch (rti1516::FederationExecutionDoesNotExist const&) {
        ::_exit(0);
      } catch (...) {
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ::_exit(1);
  }
  int status = 0;
  return QorTest::waitChild(probe, status, 30.0) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

namespace fed1516 {

// A time of the federation's HLAfloat64Time: its encoding is the big-endian double; of its HLAinteger64Time
// (integer), the big-endian integer.
inline std::unique_ptr<rti1516::LogicalTime> timeAt(rti1516::LogicalTimeFactory& factory, double value,
                                                    bool integer = false) {
  std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
  if (!integer) std::memcpy(&bits, &value, sizeof bits);
  unsigned char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<unsigned char>(bits >> (56 - 8 * i));
  auto time = factory.makeLogicalTime();
  time->decode(rti1516::VariableLengthData(bytes, sizeof bytes));
  return time;
}

inline std::unique_ptr<rti1516::LogicalTimeInterval> intervalOf(rti1516::LogicalTimeFactory& factory, double value,
                                                                bool integer = false) {
  auto zero = timeAt(factory, 0.0, integer), at = timeAt(factory, value, integer);
  auto interval = factory.makeLogicalTimeInterval();
  interval->setToDifference(*at, *zero);
  return interval;
}

}  // namespace fed1516
