#pragma once

// The whole content of a file, or "" when it cannot be read.

#include <fstream>
#include <sstream>
#include <string>

namespace QorTest {

inline std::string fileText(std::string const& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace QorTest
