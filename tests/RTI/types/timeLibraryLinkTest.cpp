// The two 1516-2010 libraries record each other as needed, so a program that links only the time library
// links and finds its built-in times, and a federate that links only the LRC finds the time library at load.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "runInChild.h"
#include "tempDir.h"

namespace {

std::string run(std::string const& command) {
  std::string out;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return "cannot run " + command;
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  int const status = ::pclose(pipe);
  if (status != 0) out += "\n[exit status " + std::to_string(status) + "]";
  return out;
}

std::string neededLibraries(std::string const& library) {
  std::string needed;
  std::string const dynamic = run("readelf -d " + std::string(QOR_LIB_DIR) + "/" + library);
  for (size_t at = dynamic.find("(NEEDED)"); at != std::string::npos; at = dynamic.find("(NEEDED)", at + 1)) {
    size_t const open = dynamic.find('[', at), close = dynamic.find(']', at);
    if (open != std::string::npos && close != std::string::npos) needed += dynamic.substr(open + 1, close - open - 1) + " ";
  }
  return needed;
}

}  // namespace

TEST(TimeLibraryLink, EachLibraryRecordsTheOtherAsNeeded) {
  // The time library records the LRC by its versioned soname; the LRC, linked before the time library exists,
  // records the name its link stub gives.
  EXPECT_NE(neededLibraries("libtimeimpl2010.so").find("liblrc2010.so."), std::string::npos)
      << neededLibraries("libtimeimpl2010.so");
  EXPECT_NE(neededLibraries("liblrc2010.so").find("libtimeimpl2010.so"), std::string::npos)
      << neededLibraries("liblrc2010.so");
}

// Built and run the way a user builds a small program against the installed time library: only
// -ltimeimpl2010 on the link line (the sanitizers' type checks are left out: they would make the program
// name the LRC's type information itself).
TEST(TimeLibraryLink, ProgramLinkingOnlyTheTimeLibraryMakesBuiltInFactories) {
  QorTest::TempDir dir("qor-timelink");
  std::string const source = dir.file("maker.cpp", R"(
#include <RTI/LogicalTimeFactory.h>
#include <cstdio>
int main() {
  auto integer = rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAinteger64Time");
  auto real = rti1516e::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  if (!integer || !real) return 2;
  std::printf("%ls %ls\n", integer->getName().c_str(), real->getName().c_str());
  return 0;
}
)");
  std::string const program = dir.file("maker");
  std::string const build = run(std::string(QOR_TEST_CXX) + " -std=c++17 " + QOR_TEST_LINK_FLAGS + " -I" +
                                QOR_RTI1516E_INCLUDE + " " + source + " -o " + program + " -L" + QOR_LIB_DIR +
                                " -ltimeimpl2010 -Wl,-rpath," + QOR_LIB_DIR);
  ASSERT_EQ(build, "") << "linking against libtimeimpl2010 alone failed";
  EXPECT_EQ(run(program), "HLAinteger64Time HLAfloat64Time\n");
}
