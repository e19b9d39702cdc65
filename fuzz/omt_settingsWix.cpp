// The Lisp settings reader on any file contents (a scratch file, as the reader takes a name), then the
// tree written back and read again. Forms the reader cannot use are reported on standard error; run
// with -close_fd_mask=2 to keep the output short.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/wix/envReaderWriter.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "scratchFile.h"

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  if (size > (1u << 16)) return 0;
  qorfuzz::ScratchFile file("omt_settingsWix", data, size);
  if (!file.made()) return 0;
  char const* const path = file.path();
  try {
    bool ok = false;
    QORRti::DtEnvironment env = QORRti::DtEnvWIXReader().readFile(path, ok);
    QORRti::DtEnvWIXWriter().writeFile(env, path);
    QORRti::DtEnvWIXReader().readFile(path, ok);
  } catch (QORRti::DtException const&) {
  }
  return 0;
}
