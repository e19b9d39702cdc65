#pragma once

// A dorazad of the tests' own host: its RID on the loopback interface, and the end of the hubrelay it starts (a
// daemon of its own, reached through its pid file).

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "tempDir.h"

namespace QorTest {

// The example dorazad RID on 127.0.0.1 without multicast reach, with a test's own settings after it, written into
// `home`; its path.
inline std::string loopbackDorazadRid(TempDir const& home, std::string const& extra = std::string()) {
  return home.file("dorazad.wix", readFile(std::string(QOR_BIN_DIR) + "/exampleDorazadRid.wix") +
                                      "(setqb RTI_networkInterfaceAddr \"127.0.0.1\")\n(setqb RTI_mcastTtl 0)\n" +
                                      extra);
}

// Waits (bounded) for the hubrelay named in the pid file to go after its dorazad, then ends it.
inline void endRelay(std::string const& pidFile) {
  pid_t relay = 0;
  std::ifstream(pidFile) >> relay;
  for (int i = 0; relay > 0 && i < 50 && ::kill(relay, 0) == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  if (relay > 0) ::kill(relay, SIGKILL);
}

// Whether the RID's forwarder port on loopback takes a connection: the hubrelay its dorazad starts is up. The
// port is the RID's last setting of it, which is the one that holds.
inline bool relayAccepts(std::string const& rid) {
  std::string const text = readFile(rid);
  std::size_t const at = text.rfind("RTI_tcpPort ");
  if (at == std::string::npos) return false;
  int const port = std::atoi(text.c_str() + at + 12);
  int const fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool const accepted = ::connect(fd, reinterpret_cast<sockaddr const*>(&address), sizeof address) == 0;
  ::close(fd);
  return accepted;
}

}  // namespace QorTest
