// The assistant application's connection cache connections.xml on any contents: the cache reads it (or refuses it
// with a message and keeps the predefined connections), fills a collection, writes it back whole and reads the
// written file again.

#include <QOR/qzutil/qzExceptions.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "connectionsCache.h"
#include "quietXml.h"
#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::silenceXmlErrors();
  if (size > (1u << 20)) return 0;
  qorfuzz::ScratchFile file("stewardConnections", data, size);
  if (!file.made()) return 0;
  std::string const path = file.path();
  try {
    DtRtiConnectionAndConfiguration conns;
    {
      DtConnectionCache cache{QORRti::DtFilename(path.c_str())};
      cache.getConnections(conns);
      QORRti::DtString version;
      cache.getFileVersion(version);
      (void)cache.isCacheVersionOld();
      (void)cache.rawUuid();
      std::ostringstream printed;
      cache.print(printed);
      cache.clearConnections();
      if (cache.setConnections(conns)) cache.writeToFile();
    }
    DtConnectionCache again{QORRti::DtFilename(path.c_str())};
    DtRtiConnectionAndConfiguration reread;
    again.getConnections(reread);
  } catch (QORRti::DtException const&) {
  }
  return 0;
}
