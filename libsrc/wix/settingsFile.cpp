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

namespace {

// Creates the temporary beside the target, lets fill write it and puts it in the target's place.
bool replaceWith(DtString const& fileName, std::function<bool(int fd, std::string const& temporary)> const& fill) {
  std::string target = fileName.stdString();
  if (target.empty()) return false;
  char resolved[PATH_MAX];
  struct stat existing;
  bool exists = ::stat(target.c_str(), &existing) == 0;
  // Only a regular file is replaced: a save into a pipe nobody reads would hang the program.
  if (exists && !S_ISREG(existing.st_mode)) return false;
  if (exists && ::realpath(target.c_str(), resolved)) target = resolved;

  // Created with 0644 through the umask and never left writable by others, as users asked of saved settings;
  // O_EXCL never reuses a file someone else put there.
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temporary = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = (!exists || ::fchmod(fd, existing.st_mode & 07777 & ~static_cast<mode_t>(S_IWOTH)) == 0) &&
            fill(fd, temporary) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = ::rename(temporary.c_str(), target.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace

bool DtWriteSettingsFile(DtString const& fileName, char const* data, std::size_t size) {
  return replaceWith(fileName, [&](int fd, std::string const&) { return writeAll(fd, data, size); });
}

bool DtWriteSettingsFileWith(DtString const& fileName, std::function<bool(std::string const& temporary)> const& write) {
  // The descriptor stays open so that what the writer wrote through the name reaches the disk before the rename.
  return replaceWith(fileName, [&](int, std::string const& temporary) { return write(temporary); });
}

}  // namespace QORRti
