// Strict checking of a 1516-2000 FDD read for a create: the global space must carry the MOM's ServiceGroup
// dimension, excluded and bounded by 7.
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "parsedFomCache.h"
#include "simpleFedMgr.h"
#include "tempDir.h"

namespace {

// Each call writes the same strict.rid in the given folder, so a test that makes two parameter
// sets relies on the first having taken its values before the second call replaces the file.
std::unique_ptr<DtRIDParameters> ridWith(QorTest::TempDir const& dir, std::string const& text) {
  std::string file = dir.file("strict.rid", "(setqb RTI_dumpFed 0)\n" + text);
  return std::unique_ptr<DtRIDParameters>(new DtRIDParameters(QORRti::DtFilename(file.c_str())));
}

// A file that can't be opened gives an empty string rather than an error, so a missing test file
// shows up only in what the caller does with the text.
std::string readFile(std::string const& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A 1516-2000 FDD (with its DTD, for strict reading) whose dimensions are given per test.
std::string fdd(std::string const& dimensions) {
  std::string text = readFile(QOR_TEST_DATA_DIR "/strict1516.xml");
  std::string const marker = "@DIMENSIONS@";
  // Without the marker, find returns npos and replace throws std::out_of_range, so an empty or
  // changed template stops the test instead of passing an FDD without the dimensions.
  text.replace(text.find(marker), marker.size(), dimensions);
  return text;
}

// Turns the outcome of a read into text that can be compared whole. Only RTI exceptions are turned
// into text; anything else goes on to the test framework and fails the test.
std::wstring createText(DtParsedFomCache& cache, char const* file) {
  try {
    cache.testReadFedFile(file, "Strict");
  } catch (rti1516::Exception const& e) {
    return e.what();
  }
  return L"no exception";
}

// Runs each test inside its own temporary folder, because the FDDs are named by bare file name.
// TearDown goes back to the saved folder before the members, and with them myDir, are destroyed.
class StrictFom1516 : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mySavedCwd = cwd;
    ASSERT_EQ(chdir(myDir.path().c_str()), 0);
    myDir.file("strict1516.dtd", readFile(QOR_TEST_DATA_DIR "/strict1516.dtd"));
  }
  void TearDown() override { ASSERT_EQ(chdir(mySavedCwd.c_str()), 0); }
  QorTest::TempDir myDir;
  std::string mySavedCwd;
};

TEST_F(StrictFom1516, ServiceGroupDimensionIsRequiredWhenStrict) {
  struct Case {
    char const* name;
    std::string dimensions;
    std::wstring strictText;
  };
  // Each refusal names the file and what strict checking needs of it.
  auto const refused = [](std::wstring const& reason, std::wstring const& file) {
    // For none.xml the text starts "ErrorReadingFDD  No ServiceGroup Dimension in FDD file
    // none.xml: strict FOM checking". The two blanks after the class name count, as the whole
    // string is compared.
    return L"ErrorReadingFDD  " + reason + L" in FDD file " + file +
           L": strict FOM checking (RTI_strictFomChecking, set by RTI_forceFullCompliance) needs the dimension "
           L"ServiceGroup in the global routing space, excluded, with the upper bound 7";
  };
  // The first three cases each break one condition: no ServiceGroup at all, the bound 7 but a
  // range instead of excluded, and excluded but the bound 8. The last meets all of them.
  std::vector<Case> const cases = {
      {"none.xml", "<dimension name=\"X\" upperBound=\"100\" value=\"[10..20)\" normalization=\"linear\"/>",
       refused(L"No ServiceGroup Dimension", L"none.xml")},
      {"included.xml", "<dimension name=\"ServiceGroup\" upperBound=\"7\" value=\"[0..7)\" normalization=\"none\"/>",
       refused(L"ServiceGroup Dimension is not specified as excluded", L"included.xml")},
      {"eight.xml", "<dimension name=\"ServiceGroup\" upperBound=\"8\" value=\"excluded\" normalization=\"none\"/>",
       refused(L"ServiceGroup Dimension upperBound is not 7", L"eight.xml")},
      {"seven.xml", "<dimension name=\"ServiceGroup\" upperBound=\"7\" value=\"excluded\" normalization=\"none\"/>",
       L"no exception"},
  };
  std::unique_ptr<DtRIDParameters> strict = ridWith(myDir, "(setqb RTI_strictFomChecking 1)\n");
  std::unique_ptr<DtRIDParameters> lenient = ridWith(myDir, "(setqb RTI_strictFomChecking 0)\n");
  CaptureNotify warn(QORRti::DtWarn, 1);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    myDir.file(c.name, fdd(c.dimensions));
    // Each read gets a new cache, so no result can come from an earlier case or from the other
    // setting.
    DtParsedFomCache strictCache(strict.get());
    EXPECT_EQ(createText(strictCache, c.name), c.strictText);
    DtParsedFomCache lenientCache(lenient.get());
    // The lenient read takes the same four files, which ties the refusals above to the strict
    // setting and not to a malformed FDD.
    EXPECT_EQ(createText(lenientCache, c.name), L"no exception");
  }
}

// A federate manager without the dorazad that notes each file its create reads.
class ReadNotingMgr : public DtSimpleFederateMgr {
 public:
  using DtSimpleFederateMgr::DtSimpleFederateMgr;
  std::vector<std::string> read;

 protected:
  void testReadFedFile(QORRti::DtString fileName, QORRti::DtString executionName) override {
    // Noted before the read is passed on, so a file whose read throws is listed too.
    read.push_back(std::string(fileName.c_str()) + " for " + executionName.c_str());
    DtSimpleFederateMgr::testReadFedFile(fileName, executionName);
  }
};

// Without the dorazad a 1516-2000 create reads its FDD and nothing else: the 1516-2010 standard MIM, which has
// no ServiceGroup dimension, would be refused by strict checking.
TEST_F(StrictFom1516, ACreateWithoutTheDorazadReadsItsFddAlone) {
  myDir.file("seven.xml",
             fdd("<dimension name=\"X\" upperBound=\"100\" value=\"[10..20)\" normalization=\"linear\"/>"
                 "<dimension name=\"Y\" upperBound=\"100\" value=\"[10..20)\" normalization=\"linear\"/>"
                 "<dimension name=\"ServiceGroup\" upperBound=\"7\" value=\"excluded\" normalization=\"none\"/>"));
  for (char const* rid : {"(setqb RTI_strictFomChecking 1)\n", "(setqb RTI_strictFomChecking 0)\n"}) {
    SCOPED_TRACE(rid);
    std::unique_ptr<DtRIDParameters> params = ridWith(myDir, rid);
    // The manager is given a bare pointer to the parameters; declared after them, it is destroyed
    // first.
    ReadNotingMgr mgr(params.get(), nullptr, nullptr, nullptr);
    CaptureNotify warn(QORRti::DtWarn, 1);
    try {
      static_cast<DtFederateMgr&>(mgr).createFederationExecution("Strict", "HLAfloat64Time", "seven.xml");
    } catch (rti1516::Exception const& e) {
      std::wstring const text = e.what();
      // This failure doesn't end the test, so the list of files read is still compared below.
      ADD_FAILURE() << std::string(text.begin(), text.end());
    }
    // The whole list is compared: a second file, or the same one read twice, fails as much as
    // none.
    EXPECT_EQ(mgr.read, std::vector<std::string>{"seven.xml for Strict"});
  }
}

}  // namespace
