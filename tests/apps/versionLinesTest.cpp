// The version line of every program, asked with -v and with --version: the program's name, "  version: " and its
// version, alone on standard output, with status 0. No program refuses -v, and none adds blank lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programRun.h"

namespace {

using QorTest::ProgramRun;

TEST(VersionLines, EveryProgramAnswersBothOptionsWithItsOneLine) {
  struct Case {
    char const* program;
    std::string version;
  };
  std::vector<Case> const cases = {
      {"dorazad", QOR_VERSION_TEXT},
      {"hubrelay", QOR_VERSION_TEXT " HLA 1516-2010"},
      {"shmqueued", QOR_VERSION_TEXT " HLA 1.3"},
      {"shmqueued1516", QOR_VERSION_TEXT " HLA 1516-2000"},
      {"steward", QOR_VERSION_TEXT},
      {"stewardd", QOR_VERSION_TEXT},
      {"rti", QOR_VERSION_TEXT},
  };
  ProgramRun::Environment const env{{"RTI_ASSISTANT_DISABLE", "1"}};
  for (Case const& c : cases) {
    for (char const* option : {"-v", "--version"}) {
      SCOPED_TRACE(std::string(c.program) + " " + option);
      ProgramRun run(c.program, {option}, env);
      EXPECT_EQ(run.waitForExit(30), 0) << run.errors();
      EXPECT_EQ(run.output(), std::string(c.program) + "  version: " + c.version + "\n") << run.errors();
    }
  }
}

}  // namespace
