#pragma once

// Temporary files for the object-model reader tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "tempDir.h"

namespace fomtest {

// A private directory that is removed with its files at the end of the test.
class TempDir : public QorTest::TempDir {
 public:
  TempDir() : QorTest::TempDir("fomtest") {}
  std::string write(std::string const& name, std::string const& content) { return file(name, content); }
};

inline std::string dataFile(char const* name) { return std::string(QOR_TEST_DATA_DIR) + "/" + name; }

inline std::string readText(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An open FILE* over the given text, closed at the end of the scope.
class TextFile {
 public:
  TextFile(TempDir& dir, std::string const& name, std::string const& content)
      : myName(dir.write(name, content)), myFile(std::fopen(myName.c_str(), "rb")) {}
  ~TextFile() {
    if (myFile) std::fclose(myFile);
  }
  FILE* get() const { return myFile; }
  std::string const& name() const { return myName; }

 private:
  std::string myName;
  FILE* myFile;
};

}  // namespace fomtest
