// The plug-in file "plugins.xml" as the LRC reads it: any bytes in the file must give a plug-in list (possibly
// empty) and diagnostics, never a crash, a network fetch or a library loaded by a path the file names.

#include <QOR/qzutil/qzPrint.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rtiPluginMgr.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static bool quiet = [] {
    QORRti::DtNotifyLevel = 0;
    return true;
  }();
  (void)quiet;
  char path[] = "/tmp/qorfuzz-pluginsXXXXXX";
  int fd = ::mkstemp(path);
  if (fd < 0) return 0;
  bool written = ::write(fd, data, size) == static_cast<ssize_t>(size);
  ::close(fd);
  if (written) DtRtiPluginManager manager(path, DtRtiPluginComponentType(0));
  ::unlink(path);
  return 0;
}
