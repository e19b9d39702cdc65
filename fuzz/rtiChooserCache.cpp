// The installed-RTI cache file on any contents (a scratch file, as the cache takes a name): the entries are
// listed, one is added, and the cache is written back and read again.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/rtiChooserCache.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

namespace {

// libxml2 would print every parse error of the fuzzed text.
void silent(void*, char const*, ...) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static bool quiet = [] {
    xmlSetGenericErrorFunc(nullptr, silent);
    return true;
  }();
  (void)quiet;
  if (size > (1u << 20)) return 0;
  char const* base = std::getenv("TMPDIR");
  std::string path = std::string(base && *base ? base : "/tmp") + "/rtiChooserCache-XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) size = 0;
  close(fd);
  try {
    DtRtiChooserCache cache(path.c_str());
    std::set<DtRtiChooserCache::DtInstalledRTIInformation> listed;
    cache.getQOR_RTIDIRs(listed);
    DtRtiChooserCache::DtInstalledRTIInformation first;
    cache.getQOR_RTIDIR(first);
    cache.addQOR_RTIDIR(DtRtiChooserCache::DtInstalledRTIInformation("/nonexistent/rti", true, "", "1"));
    std::ostringstream printed;
    cache.print(printed);
    cache.writeToFile();
    DtRtiChooserCache again(path.c_str());
    again.getQOR_RTIDIRs(listed);
  } catch (QORRti::DtException const&) {
  }
  unlink(path.c_str());
  return 0;
}
