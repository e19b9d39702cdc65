// The base configuration file on any contents (a scratch file, as the configuration takes a name): the
// version and a parameter are read and set, and the file is written back and read again.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/baseConfig.h>

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "quietXml.h"
#include "scratchFile.h"

namespace {

class FuzzConfig : public DtBaseConfig {
 public:
  using DtBaseConfig::DtBaseConfig;
  void setDefaultConfig() override { setParam("port", "5000", "a port"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  qorfuzz::silenceXmlErrors();
  if (size > (1u << 20)) return 0;
  qorfuzz::ScratchFile file("baseConfig", data, size);
  if (!file.made()) return 0;
  char const* const path = file.path();
  try {
    FuzzConfig config(path);
    QORRti::DtString version;
    config.getFileVersion(version);
    config.isFileVersionOld();
    config.getParam("port");
    config.setDefaultConfig();
    std::ostringstream printed;
    config.print(printed);
    config.needsUpdate();
    config.writeToFile();
    FuzzConfig again(path);
    again.getParam("version");
  } catch (QORRti::DtException const&) {
  }
  return 0;
}
