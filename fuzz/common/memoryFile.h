/*
 * Keeps bytes in an anonymous memory file that code taking a path can open through /proc/self/fd
 * while the object lives.
 */
#pragma once

// A save file in memory, under a path the save file can open.

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace qorfuzz {

class MemoryFile {
 public:
  explicit MemoryFile(std::vector<std::uint8_t> const& bytes) : myFd(memfd_create("savefile", 0)) {
    // Without a descriptor the path stays empty, and bytes() then returns nothing.
    if (myFd < 0) return;
    std::size_t done = 0;
    while (done < bytes.size()) {
      // A write may be partial, so the loop continues from done.
      ssize_t const n = write(myFd, bytes.data() + done, bytes.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    myPath = "/proc/self/fd/" + std::to_string(myFd);
  }
  ~MemoryFile() {
    if (myFd >= 0) close(myFd);
  }
  MemoryFile(MemoryFile const&) = delete;
  MemoryFile& operator=(MemoryFile const&) = delete;
  std::string const& path() const { return myPath; }

  // Opens the path afresh, so reading starts at offset 0 wherever the writes left myFd.
  std::vector<std::uint8_t> bytes() const {
    std::vector<std::uint8_t> out;
    std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(myPath.c_str(), "rb"), std::fclose);
    if (!in) return out;
    int c;
    while ((c = std::fgetc(in.get())) != EOF) out.push_back(static_cast<std::uint8_t>(c));
    return out;
  }

 private:
  int myFd;
  std::string myPath;
};

}  // namespace qorfuzz
