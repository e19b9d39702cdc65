// FED files in the HLA 1.3 build of the engine: read into the federate's object model with its routing spaces, and
// cached so that an unchanged file is parsed once and two different files never share an entry.
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/popupHelper.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "tempDir.h"
#include "virERASupport.h"

namespace {

std::string fedOf(char const* className, char const* attribute) {
  return std::string(
             "(FED (Federation F) (FEDversion v1.3) (spaces (space Geo (dimension X) (dimension Y)))\n"
             " (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)\n"
             "   (class ") +
         className + " (attribute " + attribute +
         " best_effort receive Geo))))\n"
         " (interactions (class InteractionRoot reliable timestamp (class Horn reliable receive))))\n";
}

// A private working directory, RTI_CONFIG cleared, pop-ups recorded.
class FedFiles13 : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mySavedCwd = cwd;
    char const* config = std::getenv("RTI_CONFIG");
    myHadConfig = config != nullptr;
    if (config) mySavedConfig = config;
    unsetenv("RTI_CONFIG");
    ASSERT_EQ(chdir(myDir.path().c_str()), 0);
  }
  void TearDown() override {
    if (myHadConfig) {
      setenv("RTI_CONFIG", mySavedConfig.c_str(), 1);
    } else {
      unsetenv("RTI_CONFIG");
    }
    EXPECT_EQ(chdir(mySavedCwd.c_str()), 0);
  }
  std::unique_ptr<DtRIDParameters> rid(std::string const& text = "") { return omtest::ridFrom(myDir, text); }
  omtest::PopupRecorder recorder;
  QorTest::TempDir myDir;
  std::string mySavedCwd, mySavedConfig;
  bool myHadConfig = false;
};

}  // namespace

TEST_F(FedFiles13, AFedFileBecomesTheObjectModelWithItsRoutingSpaces) {
  // The FED file reader's own sample (this program has no data folder of its own to step out of).
  std::string path = QOR_TEST_DATA_DIR;
  path = path.substr(0, path.rfind("/RTI13/data")) + "/wix/data/sample13.fed";
  std::unique_ptr<DtRIDParameters> params = rid();
  DtParsedFomCache cache(params.get());
  CaptureNotify quiet(QORRti::DtWarn, 1);
  ASSERT_EQ(omtest::whatOf<rti1516e::Exception>([&] { cache.readFedFile(path.c_str(), "Sample"); }), L"no exception");
  ASSERT_NE(cache.fom(), nullptr);
  DtFomClassMgr& fom = *cache.fom();
  EXPECT_EQ(fom.fomType(), QORRti::DtFomType13);
  unsigned long const vehicle = fom.classHandle("Vehicle");
  ASSERT_NE(fom.classByHandle(vehicle), nullptr);
  EXPECT_NE(fom.classHandle("Truck"), vehicle);
  EXPECT_NE(fom.interactionHandle("Fire"), fom.interactionHandle("Salvo"));
  // The predefined spaces come first, the FED file's routing spaces after them.
  EXPECT_EQ(fom.spaceHandle("HlaDefaultSpace"), 0u);
  ASSERT_NE(fom.spaceByName("Geo"), nullptr);
  EXPECT_GT(fom.spaceHandle("Geo"), 0u);
  EXPECT_NE(fom.spaceByName("Geo")->dimByName("X"), nullptr);
  EXPECT_NE(fom.spaceByName("Geo")->dimByName("Y"), nullptr);
  EXPECT_NE(fom.spaceByName("Empty"), nullptr);
}

// Whole files are told apart by their checksums; a merge takes the parsed module of the name as it is unless the
// CRC check is on.
TEST_F(FedFiles13, TwoFilesOfOneNameInTwoDirectoriesShareAnEntryOnlyInAnUncheckedMerge) {
  QorTest::TempDir other;
  std::string const first = myDir.file("cars.fed", fedOf("Car", "speed"));
  std::string const second = other.file("cars.fed", fedOf("Boat", "draught"));
  struct Case {
    char const* rid;
    bool checked;
  } const cases[] = {{"", false}, {"(setqb RTI_crcCheckFedFile 1)\n", true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.rid);
    std::unique_ptr<DtRIDParameters> params = rid(c.rid);
    DtParsedFomCache cache(params.get());
    CaptureNotify quiet(QORRti::DtWarn, 1);

    // Whole files.
    cache.readFedFile(first.c_str(), "F");
    ASSERT_NE(cache.fom(), nullptr);
    EXPECT_NE(cache.fom()->classByName("Car"), nullptr);
    cache.readFedFile(second.c_str(), "F");
    ASSERT_NE(cache.fom(), nullptr);
    EXPECT_NE(cache.fom()->classByName("Boat"), nullptr);
    EXPECT_EQ(cache.fom()->classByName("Car"), nullptr);
    // The bytes kept for the file are those of the file read last under the name.
    std::vector<char> const* bytes = cache.fomFileData("cars.fed");
    ASSERT_NE(bytes, nullptr);
    std::string const kept(bytes->begin(), bytes->end());
    EXPECT_NE(kept.find("Boat"), std::string::npos) << kept;

    // Modules merged by their paths: unchecked, the first one is the module parsed last under its name.
    cache.mergeFomModules({first.c_str()}, "");
    ASSERT_NE(cache.fom(), nullptr);
    EXPECT_EQ(cache.fom()->classByName("Car") != nullptr, c.checked);
    EXPECT_EQ(cache.fom()->classByName("Boat") != nullptr, !c.checked);
    cache.mergeFomModules({second.c_str()}, "");
    ASSERT_NE(cache.fom(), nullptr);
    EXPECT_NE(cache.fom()->classByName("Boat"), nullptr);
    EXPECT_EQ(cache.fom()->classByName("Car"), nullptr);

    // An unchanged file is still parsed once.
    unsigned long const parsed = cache.parseCount();
    cache.readFedFile(second.c_str(), "F");
    cache.mergeFomModules({second.c_str()}, "");
    EXPECT_EQ(cache.parseCount(), parsed);
  }
}
