// Routes files: configuration-language text evaluated with the forwarder statements bound, as a forwarder reads
// its routes file. Every statement must check its arguments; none may crash on what it is given.

#include <QOR/rtisupport/RIDparams.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "routeMap.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static std::string path = [] {
    char name[] = "/tmp/fuzz-routes-XXXXXX";
    int fd = ::mkstemp(name);
    if (fd >= 0) ::close(fd);
    std::atexit([] { std::remove(path.c_str()); });
    return std::string(name);
  }();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  DtRIDParameters params;
  params.setUseRoutesFile(true);
  params.setForwarderRoutesFile(QORRti::DtFilename(path.c_str()));
  DtRouteMap map(&params, QORRti::DtInetEndpoint());
  (void)map.nodeNames();
  (void)map.adjacencyList();
  return 0;
}
