#pragma once

// A dorazad of the tests' own host: its RID on the loopback interface, and the end of the hubrelay it starts (a
// daemon of its own, reached through its pid file).

#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tempDir.h"

namespace QorTest {

// The example dorazad RID on 127.0.0.1 without multicast reach, written into `home`; its path.
inline std::string loopbackDorazadRid(TempDir const& home) {
  return home.file("dorazad.wix", readFile(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                                      "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n(setqb RTI_mcastTtl 0)\n");
}

// Waits (bounded) for the hubrelay named in the pid file to go after its dorazad, then ends it.
inline void endRelay(std::string const& pidFile) {
  pid_t relay = 0;
  std::ifstream(pidFile) >> relay;
  for (int i = 0; relay > 0 && i < 50 && ::kill(relay, 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (relay > 0) ::kill(relay, SIGKILL);
}

}  // namespace QorTest
