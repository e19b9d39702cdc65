#pragma once

// Scratch files for tests: a directory of its own under the temporary directory (TMPDIR, else /tmp), removed with
// its contents at the end of the scope, so that tests running in parallel never share a name.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

namespace QorTest {

class TempDir {
 public:
  explicit TempDir(std::string const& prefix = "qortest") {
    char const* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
    if (::mkdtemp(&pattern[0]) != nullptr) myPath = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!myPath.empty()) std::filesystem::remove_all(myPath, ignored);
  }
  TempDir(TempDir const&) = delete;
  TempDir& operator=(TempDir const&) = delete;

  // Empty when the directory could not be made.
  std::string const& path() const { return myPath; }
  std::string file(std::string const& name) const { return myPath + "/" + name; }
  // Writes the file and answers its path.
  std::string file(std::string const& name, std::string const& content) const {
    std::string full = file(name);
    std::ofstream(full) << content;
    return full;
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
