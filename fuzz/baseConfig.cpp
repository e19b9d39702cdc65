// The base configuration file on any contents (a scratch file, as the configuration takes a name): the
// version and a parameter are read and set, and the file is written back and read again.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/baseConfig.h>
#include <libxml/parser.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void silent(void*, char const*, ...) {}

class FuzzConfig : public DtBaseConfig {
 public:
  using DtBaseConfig::DtBaseConfig;
  void setDefaultConfig() override { setParam("port", "5000", "a port"); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  static bool quiet = [] {
    xmlSetGenericErrorFunc(nullptr, silent);
    return true;
  }();
  (void)quiet;
  if (size > (1u << 20)) return 0;
  char const* base = std::getenv("TMPDIR");
  std::string path = std::string(base && *base ? base : "/tmp") + "/baseConfig-XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) size = 0;
  close(fd);
  try {
    FuzzConfig config(path.c_str());
    QORRti::DtString version;
    config.getFileVersion(version);
    config.isFileVersionOld();
    config.getParam("port");
    config.setDefaultConfig();
    std::ostringstream printed;
    config.print(printed);
    config.needsUpdate();
    config.writeToFile();
    FuzzConfig again(path.c_str());
    again.getParam("version");
  } catch (QORRti::DtException const&) {
  }
  unlink(path.c_str());
  return 0;
}
