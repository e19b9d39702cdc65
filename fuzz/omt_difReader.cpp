// The OMT DIF reader of HLA 1.3 object models on any bytes (written to a scratch file, which the reader
// takes by name).

#include <QOR/omtReader/omtFileReader.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  QORRti::DtNotifyLevel = 0;
  if (size > (1u << 20)) return 0;
  char const* base = std::getenv("TMPDIR");
  std::string path = std::string(base && *base ? base : "/tmp") + "/omt_difReader-XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) size = 0;
  close(fd);
  try {
    QORRti::DtOMTFileReader reader;
    std::unique_ptr<QORRti::DtOMTTree> tree(reader.readFile(path.c_str(), nullptr));
  } catch (QORRti::DtException const&) {
  }
  unlink(path.c_str());
  return 0;
}
