// The 1516-2000 cache of parsed FDD files as the create's test read fills it: an unchanged file named without a
// directory is parsed once, one named with a directory at every call, a changed one again; the cache keeps the
// parsed model and its checksum, never the file's bytes.
#include <QOR/qzutil/qzFilename.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/wix/fomSorter.h>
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
#include "tempDir.h"
#include "virERASupport.h"

namespace {

std::string readFile(std::string const& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A 1516-2000 FDD with the dimensions its classes name and the MOM's ServiceGroup; extra is put among its
// dimensions, so that two texts differ.
std::string fdd(std::string const& extra = std::string()) {
  std::string text = readFile(QOR_TEST_DATA_DIR "/strict1516.xml");
  std::string const marker = "@DIMENSIONS@";
  text.replace(text.find(marker), marker.size(),
               "<dimension name=\"X\" upperBound=\"100\" value=\"[10..20)\" normalization=\"linear\"/>"
               "<dimension name=\"Y\" upperBound=\"100\" value=\"[10..20)\" normalization=\"linear\"/>"
               "<dimension name=\"ServiceGroup\" upperBound=\"7\" value=\"excluded\" normalization=\"none\"/>" +
                   extra);
  return text;
}

// Notes every module it is told of.
class NotingSorter : public QORRti::DtFomSorter {
 public:
  void addFom(QORRti::DtString const& fileName, QORRti::DtString const& fomName,
              std::vector<QORRti::DtString> const& dependencies) override {
    added.push_back(fileName.c_str());
    QORRti::DtFomSorter::addFom(fileName, fomName, dependencies);
  }
  std::vector<std::string> added;
};

class FddCache2000 : public ::testing::Test {
 protected:
  void SetUp() override {
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mySavedCwd = cwd;
    ASSERT_EQ(chdir(myDir.path().c_str()), 0);
    myDir.file("strict1516.dtd", readFile(QOR_TEST_DATA_DIR "/strict1516.dtd"));
    myParams.reset(new DtRIDParameters(QORRti::DtFilename(myDir.file("cache.rid", "(setqb RTI_dumpFed 0)\n").c_str())));
  }
  void TearDown() override { ASSERT_EQ(chdir(mySavedCwd.c_str()), 0); }

  // The test read of a create, answering the exception's name and text or "read".
  static std::string testRead(DtParsedFomCache& cache, std::string const& file) {
    try {
      cache.testReadFedFile(file.c_str(), "Cached");
    } catch (rti1516::Exception const& e) {
      std::wstring const what = e.what();
      return std::string(what.begin(), what.end());
    }
    return "read";
  }

  QorTest::TempDir myDir;
  std::string mySavedCwd;
  std::unique_ptr<DtRIDParameters> myParams;
};

TEST_F(FddCache2000, AnUnchangedFddIsParsedOnceByItsBareNameAndAtEveryCallByAPath) {
  struct Case {
    char const* how;
    bool withDirectory;
    unsigned long parses;
  };
  Case const cases[] = {{"named without a directory", false, 1}, {"named with its directory", true, 2}};
  myDir.file("cars.xml", fdd());
  for (Case const& c : cases) {
    SCOPED_TRACE(c.how);
    NotingSorter sorter;
    DtParsedFomCache cache(myParams.get(), &sorter);
    std::string const name = c.withDirectory ? myDir.path() + "/cars.xml" : "cars.xml";
    ASSERT_EQ("read", testRead(cache, name));
    DtFomClassMgr const* first = cache.parsedFom("cars.xml");
    ASSERT_NE(nullptr, first);
    ASSERT_EQ("read", testRead(cache, name));
    EXPECT_EQ(c.parses, cache.parseCount());
    // The entry stays the first model read: a second one of the same checksum is not taken.
    EXPECT_EQ(first, cache.parsedFom("cars.xml"));
    EXPECT_EQ(DtVirERASupport::crcOfRTIFedFileContents("cars.xml"), first->fomFileCrc());
    // Both calls tell the sorter, under the name without the directory.
    EXPECT_EQ((std::vector<std::string>{"cars.xml", "cars.xml"}), sorter.added);
  }
}

TEST_F(FddCache2000, AnFddChangedOnDiskIsParsedAgainAndItsNewModelReplacesTheOld) {
  DtParsedFomCache cache(myParams.get());
  myDir.file("cars.xml", fdd());
  ASSERT_EQ("read", testRead(cache, "cars.xml"));
  unsigned long const before = cache.parsedFom("cars.xml")->fomFileCrc();
  myDir.file("cars.xml", fdd("<dimension name=\"Z\" upperBound=\"100\" value=\"[10..20)\" normalization=\"linear\"/>"));
  ASSERT_EQ("read", testRead(cache, "cars.xml"));
  EXPECT_EQ(2u, cache.parseCount());
  DtFomClassMgr const* now = cache.parsedFom("cars.xml");
  ASSERT_NE(nullptr, now);
  EXPECT_NE(before, now->fomFileCrc());
  EXPECT_EQ(DtVirERASupport::crcOfRTIFedFileContents("cars.xml"), now->fomFileCrc());
  EXPECT_NE(nullptr, now->spaceByHandle(1)->dimByName("Z"));
}

// A 1516-2000 federation reports no module contents, so nothing holds a copy of the files read: neither the
// create's test read nor a merge of the join.
TEST_F(FddCache2000, KeepsNoBytesOfTheFilesItParses) {
  myDir.file("cars.xml", fdd());
  {
    DtParsedFomCache cache(myParams.get());
    ASSERT_EQ("read", testRead(cache, "cars.xml"));
    ASSERT_NE(nullptr, cache.parsedFom("cars.xml"));
    EXPECT_EQ(nullptr, cache.fomFileData("cars.xml"));
  }
  {
    DtParsedFomCache cache(myParams.get());
    try {
      cache.mergeFomModules({"cars.xml"}, "");
    } catch (rti1516::Exception const& e) {
      std::wstring const what = e.what();
      FAIL() << std::string(what.begin(), what.end());
    }
    ASSERT_NE(nullptr, cache.parsedFom("cars.xml"));
    EXPECT_EQ(nullptr, cache.fomFileData("cars.xml"));
  }
}

}  // namespace
