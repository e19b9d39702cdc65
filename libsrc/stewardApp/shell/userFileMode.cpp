/*
 * Reads the creation mask from /proc/self/status, because umask() can report it only by replacing
 * it for the whole process; with a mask of 022 a new file gets 0666 & ~022 = 0644.
 */
#include "userFileMode.h"

#include <sys/stat.h>

#include <cstdio>

mode_t DtFileCreationMask() {
  std::FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return 077;
  mode_t mask = 077;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    unsigned value = 0;
    if (std::sscanf(line, "Umask: %o", &value) == 1) {
      mask = static_cast<mode_t>(value & 0777);
      break;
    }
  }
  std::fclose(status);
  return mask;
}

mode_t DtUserFileMode(std::string const& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
  return 0666 & ~DtFileCreationMask();
}
