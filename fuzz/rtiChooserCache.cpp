// The installed-RTI cache file on any contents (a scratch file, as the cache takes a name): the entries are
// listed, one is added, and the cache is written back and read again.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/rtiChooserCache.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>

#include "quietXml.h"
#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::silenceXmlErrors();
  if (size > (1u << 20)) return 0;
  qorfuzz::ScratchFile file("rtiChooserCache", data, size);
  if (!file.made()) return 0;
  char const* const path = file.path();
  try {
    DtRtiChooserCache cache(path);
    std::set<DtRtiChooserCache::DtInstalledRTIInformation> listed;
    cache.getQOR_RTIDIRs(listed);
    DtRtiChooserCache::DtInstalledRTIInformation first;
    cache.getQOR_RTIDIR(first);
    cache.addQOR_RTIDIR(DtRtiChooserCache::DtInstalledRTIInformation("/nonexistent/rti", true, "", "1"));
    std::ostringstream printed;
    cache.print(printed);
    cache.writeToFile();
    DtRtiChooserCache again(path);
    again.getQOR_RTIDIRs(listed);
  } catch (QORRti::DtException const&) {
  }
  return 0;
}
