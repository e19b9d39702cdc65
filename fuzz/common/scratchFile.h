#pragma once

// The fuzz input in a scratch file under $TMPDIR (or /tmp), for readers that take a file name. The file is
// removed when the object goes.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace qorfuzz {

class ScratchFile {
 public:
  // stem names the file, so that one left behind by a crash shows which target wrote it.
  ScratchFile(char const* stem, std::uint8_t const* data, std::size_t size) {
    char const* base = std::getenv("TMPDIR");
    myPath = std::string(base && *base ? base : "/tmp") + "/" + stem + "-XXXXXX";
    int fd = mkstemp(&myPath[0]);
    if (fd < 0) {
      myPath.clear();
      return;
    }
    myWritten = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
  }
  ~ScratchFile() {
    if (!myPath.empty()) unlink(myPath.c_str());
  }
  ScratchFile(ScratchFile const&) = delete;
  ScratchFile& operator=(ScratchFile const&) = delete;

  // False when no scratch file could be made.
  bool made() const { return !myPath.empty(); }
  bool written() const { return myWritten; }
  char const* path() const { return myPath.c_str(); }

 private:
  std::string myPath;
  bool myWritten = false;
};

}  // namespace qorfuzz
