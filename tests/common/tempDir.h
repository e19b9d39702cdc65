#pragma once

// Scratch files for tests: a directory of its own under the temporary directory (TMPDIR, else /tmp), removed with
// its contents at the end of the scope, so that tests running in parallel never share a name.

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <sys/stat.h>

namespace QorTest {

// Sets the process's file creation mask for the scope, so that a test knows the rights a new file gets.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : myOld(::umask(mask)) {}
  ~ScopedUmask() { ::umask(myOld); }
  ScopedUmask(ScopedUmask const&) = delete;
  ScopedUmask& operator=(ScopedUmask const&) = delete;

 private:
  mode_t myOld;
};

class TempDir {
 public:
  // Throws when the directory cannot be made, so that a fixture never runs on without it.
  explicit TempDir(std::string const& prefix = "qortest") {
    char const* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr)
      throw std::runtime_error("cannot make a temporary directory " + pattern + ": " + std::strerror(errno));
    myPath = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!myPath.empty()) std::filesystem::remove_all(myPath, ignored);
  }
  TempDir(TempDir const&) = delete;
  TempDir& operator=(TempDir const&) = delete;

  std::string const& path() const { return myPath; }
  std::string file(std::string const& name) const { return myPath + "/" + name; }
  // Writes the file and answers its path; throws when it cannot be written whole.
  std::string file(std::string const& name, std::string const& content) const {
    std::string full = file(name);
    writeFile(full, content);
    return full;
  }

  // Writes a fixture file; throws when it cannot be written whole, so that a test never runs on a missing fixture.
  static void writeFile(std::string const& path, std::string const& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) throw std::runtime_error("cannot write the test file " + path);
  }

 private:
  std::string myPath;
};

// The whole content of a file; empty when it cannot be read.
inline std::string readFile(std::string const& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace QorTest
