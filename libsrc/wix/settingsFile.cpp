#include "settingsFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace QORRti {

namespace {

bool writeAll(int fd, char const* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool DtWriteSettingsFile(DtString const& fileName, char const* data, std::size_t size) {
  std::string target = fileName.stdString();
  if (target.empty()) return false;
  char resolved[PATH_MAX];
  struct stat existing;
  bool exists = ::stat(target.c_str(), &existing) == 0;
  // A device or pipe cannot be replaced: the text is written into it, as into any file opened for writing.
  if (exists && !S_ISREG(existing.st_mode)) {
    int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = writeAll(fd, data, size);
    return ::close(fd) == 0 && ok;
  }
  if (exists && ::realpath(target.c_str(), resolved)) target = resolved;

  // Created with 0666 through the umask; O_EXCL never reuses a file someone else put there.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = (!exists || ::fchmod(fd, existing.st_mode & 07777) == 0) &&
            writeAll(fd, data, size) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace QORRti
