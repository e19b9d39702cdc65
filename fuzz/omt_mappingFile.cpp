// The datatype manager's mapping file on any contents, then written back and read again.

#include <QOR/omtReader/datatypeManager.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  QORRti::DtNotifyLevel = 0;
  if (size > (1u << 16)) return 0;
  char const* base = std::getenv("TMPDIR");
  std::string path = std::string(base && *base ? base : "/tmp") + "/omt_mappingFile-XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) size = 0;
  close(fd);
  QORRti::DtDatatypeManager manager;
  manager.fillDefaultDatatypeRepList();
  try {
    manager.readFile(path.c_str());
    manager.writeFile(path.c_str());
    QORRti::DtDatatypeManager again;
    again.readFile(path.c_str());
  } catch (QORRti::DtException const&) {
  }
  unlink(path.c_str());
  return 0;
}
