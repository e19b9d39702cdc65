// The Lisp settings reader on any file contents (a scratch file, as the reader takes a name), then the
// tree written back and read again. Forms the reader cannot use are reported on standard error; run
// with -close_fd_mask=2 to keep the output short.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/envReaderWriter.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  char const* base = std::getenv("TMPDIR");
  std::string path = std::string(base && *base ? base : "/tmp") + "/omt_settingsWix-XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) return 0;
  if (write(fd, data, size) != static_cast<ssize_t>(size)) size = 0;
  close(fd);
  try {
    bool ok = false;
    QORRti::DtEnvironment env = QORRti::DtEnvWIXReader().readFile(path.c_str(), ok);
    QORRti::DtEnvWIXWriter().writeFile(env, path.c_str());
    QORRti::DtEnvWIXReader().readFile(path.c_str(), ok);
  } catch (QORRti::DtException const&) {
  }
  unlink(path.c_str());
  return 0;
}
