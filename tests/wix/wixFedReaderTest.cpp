#include <QOR/wix/fedReader13.h>
#include <QOR/wix/wixFedReader.h>
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "captureNotify.h"
#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

// The main reader's log of the fixture without its first line, the FOM type this reader leaves alone.
std::string mainReaderLogWithoutFomType() {
  std::string log = fomtest::readText(dataFile("sample13.log"));
  return log.substr(log.find('\n') + 1);
}

TEST(WixFedReaderTest, FixtureGivesTheMainReadersCalls) {
  DtWixFedReader reader;
  RecordingTarget target;
  EXPECT_EQ(reader.expectedFomType(), DtFomType13);
  EXPECT_EQ(reader.readFed(dataFile("sample13.fed").c_str(), &target, 0, false, false), 0u)
      << reader.lastError().c_str();
  EXPECT_EQ(target.joined(), mainReaderLogWithoutFomType());
  EXPECT_EQ(target.fomType(), DtFomTypeNone);
  EXPECT_EQ(reader.takeCurrFddData(), nullptr);
}

// The reader keeps the target of a read in a field of its own: the base's stays null, and every process operation
// (the ones shared with the main reader among them) offers to the target given.
struct BaseTargetProbe : DtWixFedReader {
  DtFedTarget* baseTarget() const { return myTarget; }
};

TEST(WixFedReaderTest, TheTargetIsKeptInItsOwnFieldAndTheBasesStaysNull) {
  BaseTargetProbe reader;
  RecordingTarget target;
  EXPECT_EQ(reader.readFed(dataFile("sample13.fed").c_str(), &target, 0, false, false), 0u)
      << reader.lastError().c_str();
  EXPECT_EQ(reader.baseTarget(), nullptr);
  std::string const log = target.joined();
  for (char const* call : {"addSpace(", "addDimension(", "addAttribute(", "addParameter("})
    EXPECT_NE(log.find(call), std::string::npos) << call;
}

// A reader of its own kind, not a main reader: its process operations are its own virtual ones, and one replaced
// by a subclass sees every form of its kind, also those the forms shared with the main reader walk into.
static_assert(!std::is_base_of<DtFedReader13, DtWixFedReader>::value, "an alternative reader, not a main reader");

struct CountingReader : DtWixFedReader {
  unsigned int processAttribute(DtlObjPtr const& form, char const* objectClass) override {
    ++attributes;
    return DtWixFedReader::processAttribute(form, objectClass);
  }
  unsigned int processDimension(DtlObjPtr const& form, char const* space) override {
    ++dimensions;
    if (refuseDimensions) {
      myLastError = "dimension refused";
      return theReadRefused;
    }
    return DtWixFedReader::processDimension(form, space);
  }
  int attributes = 0;
  int dimensions = 0;
  bool refuseDimensions = false;
};

TEST(WixFedReaderTest, ReplacedProcessOperationsSeeEveryFormAndTheirErrorsReachTheCaller) {
  std::string const log = fomtest::readText(dataFile("sample13.log"));
  auto count = [&log](char const* call) {
    int n = 0;
    for (std::size_t at = log.find(call); at != std::string::npos; at = log.find(call, at + 1)) ++n;
    return n;
  };
  CountingReader reader;
  RecordingTarget target;
  EXPECT_EQ(reader.readFed(dataFile("sample13.fed").c_str(), &target, 0, false, false), 0u)
      << reader.lastError().c_str();
  EXPECT_EQ(reader.attributes, count("addAttribute("));
  EXPECT_EQ(reader.dimensions, count("addDimension("));
  ASSERT_GT(reader.dimensions, 0);
  CountingReader refusing;
  refusing.refuseDimensions = true;
  RecordingTarget other;
  EXPECT_EQ(refusing.readFed(dataFile("sample13.fed").c_str(), &other, 0, false, false), 2u);
  EXPECT_STREQ(refusing.lastError().c_str(), "dimension refused");
  EXPECT_EQ(refusing.dimensions, 1);
}

TEST(WixFedReaderTest, RefusedRootIsOfferedWithEverythingBelowIt) {
  DtWixFedReader reader;
  RecordingTarget target;
  target.refusedClasses = {"ObjectRoot", "InteractionRoot"};
  CaptureNotify verbose(DtVerbose, 3);
  EXPECT_EQ(reader.readFed(dataFile("sample13.fed").c_str(), &target, 0, false, false), 0u);
  std::string log = target.joined();
  EXPECT_NE(log.find("addObjClass(ObjectRoot,null) refused"), std::string::npos);
  EXPECT_EQ(log.find("HLAobjectRoot"), std::string::npos);
  EXPECT_NE(log.find("ObjectRoot."), std::string::npos);
  EXPECT_EQ(verbose.text().find("Skip "), std::string::npos);
  EXPECT_NE(verbose.text().find("Class: ObjectRoot, Base: none \n"), std::string::npos);
  // The main reader renames the refused root instead.
  DtFedReader13 main;
  RecordingTarget other;
  other.refusedClasses = {"ObjectRoot"};
  main.readFed(dataFile("sample13.fed").c_str(), &other, 0, false, false);
  EXPECT_NE(other.joined().find("HLAobjectRoot"), std::string::npos);
}

TEST(WixFedReaderTest, BadFilesAreRefusedWithTheMainReadersTexts) {
  TempDir dir;
  struct Case {
    char const* text;
    char const* error;
  } cases[] = {{"", "Unable to find FED in fedfile"},
               {"(FED (Federation F", "Unexpected problem reading fed file"},
               {"(FED (Federation F) (FEDversion 1.3) (spaces) (objects (class ObjectRoot (bogus x))) "
                "(interactions (class InteractionRoot reliable timestamp)))",
                "Unexpected symbol found: \"bogus\""}};
  for (auto const& c : cases) {
    DtWixFedReader reader;
    RecordingTarget target;
    TextFile file(dir, "bad.fed", c.text);
    EXPECT_EQ(reader.readFedFilePtr(file.get(), &target, DtFilename(file.name().c_str()), 0, false, false), 2u);
    EXPECT_STREQ(reader.lastError().c_str(), c.error) << c.text;
  }
  DtWixFedReader reader;
  EXPECT_EQ(reader.readFedFilePtr(nullptr, nullptr, DtFilename(), 0, false, false), 2u);
}

}  // namespace
