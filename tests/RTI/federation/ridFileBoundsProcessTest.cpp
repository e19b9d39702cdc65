// RID files that run away or would end the process, read by real components: the dorazad program ends with an
// error naming the file instead of spinning or growing, and a federate's connect throws instead of hanging or
// its process ending inside the call.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "runInChild.h"
#include "tempDir.h"

namespace {

struct RunawayCase {
  char const* name;
  char const* text;
  char const* said;
};

// Every file first puts the component on the dorazad, so that nothing it would do afterwards needs a network.
RunawayCase const theCases[] = {
    {"loop.wix", "(setqb RTI_useDorAzad 1)\n(define (f) (f))\n(f)\n", "evaluation ran too long"},
    {"grow.wix", "(setqb RTI_useDorAzad 1)\n(define (g s) (g (string-append s s)))\n(g \"ab\")\n",
     "evaluation held too much memory"},
    {"exit.wix", "(setqb RTI_useDorAzad 1)\n(exit 7)\n", "exit would end the process"},
    {"abort.wix", "(setqb RTI_useDorAzad 1)\n(abort)\n", "abort would end the process"},
};

// Far above the bounded load on a loaded machine; an unbounded one never ends.
double const theBound = 120.0;

}  // namespace

TEST(RidFileBounds, TheDorazadEndsOnAFileThatRunsAwayOrWouldEndItNamingTheFile) {
  for (RunawayCase const& c : theCases) {
    SCOPED_TRACE(c.name);
    QorTest::TempDir dir("rid-bounds");
    std::string const file = dir.file(c.name, c.text);
    QorTest::ChildResult const run = QorTest::runInChild(
        [&] {
          if (::chdir(dir.path().c_str()) != 0) return 97;
          ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
          std::string const program = std::string(QOR_BIN_DIR) + "/dorazad";
          ::execl(program.c_str(), program.c_str(), "-R", file.c_str(), static_cast<char*>(nullptr));
          return 99;
        },
        theBound);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.output;
    EXPECT_NE(run.exitCode, 0) << run.output;
    EXPECT_NE(run.exitCode, 7) << run.output;
    EXPECT_NE(run.output.find(file + " line "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
  }
}

TEST(RidFileBounds, AFederatesConnectFailsOnAFileThatRunsAwayOrWouldEndIt) {
  for (RunawayCase const& c : theCases) {
    SCOPED_TRACE(c.name);
    QorTest::TempDir dir("rid-bounds");
    std::string const file = dir.file(c.name, c.text);
    QorTest::ChildResult const run = QorTest::runInChild(
        [&] {
          if (::chdir(dir.path().c_str()) != 0) return 97;
          ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
          ::setenv("RTI_RID_FILE", file.c_str(), 1);
          rti1516e::NullFederateAmbassador ambassador;
          auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
          try {
            rti->connect(ambassador, rti1516e::HLA_EVOKED);
          } catch (rti1516e::Exception const& e) {
            std::wcout << L"connect refused: " << e.what() << std::endl;
            return 0;
          }
          return 2;
        },
        theBound);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_TRUE(run.exited) << "signal " << run.signal << "\n" << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("connect refused"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(file + " line "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
  }
}
