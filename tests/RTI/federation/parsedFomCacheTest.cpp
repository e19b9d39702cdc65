#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/popupHelper.h>
#include <QOR/wix/fedReader.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "DtToWString.h"
#include "captureNotify.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "virERASupport.h"

using omtest::popups;
using omtest::whatOf;
using QORRti::DtString;

namespace {

char const theFed[] =
    "(FED (Federation F) (FEDversion v1.3) (spaces)\n"
    " (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)\n"
    "   (class Car (attribute speed best_effort receive))))\n"
    " (interactions (class InteractionRoot reliable timestamp (class Horn reliable receive))))\n";

// A private directory as working directory, RTI_CONFIG cleared, pop-ups recorded.
class FomFiles : public ::testing::Test {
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
    rid = omtest::ridFrom(myDir, "");
  }
  void TearDown() override {
    if (myHadConfig) {
      setenv("RTI_CONFIG", mySavedConfig.c_str(), 1);
    } else {
      unsetenv("RTI_CONFIG");
    }
    EXPECT_EQ(chdir(mySavedCwd.c_str()), 0);
  }
  omtest::PopupRecorder recorder;
  QorTest::TempDir myDir;
  std::unique_ptr<DtRIDParameters> rid;
  std::string mySavedCwd, mySavedConfig;
  bool myHadConfig = false;
};
}  // namespace

TEST_F(FomFiles, SecondReadOfAnUnchangedFileIsACloneOfTheCachedFom) {
  myDir.file("cars.fed", theFed);
  DtParsedFomCache cache(rid.get());
  CaptureNotify quiet(QORRti::DtWarn, 1);
  EXPECT_EQ(whatOf<rti1516e::Exception>([&] { cache.testReadFedFile("cars.fed", "F"); }), L"no exception");
  cache.testReadFedFile("cars.fed", "F");
  EXPECT_EQ(cache.parseCount(), 1u);
  ASSERT_NE(cache.parsedFom("cars.fed"), nullptr);
  EXPECT_EQ(cache.parsedFom("cars.fed")->fomFileCrc(), DtVirERASupport::crcOfRTIFedFileContents("cars.fed"));
  cache.readFedFile("cars.fed", "F");
  EXPECT_EQ(cache.parseCount(), 1u);
  ASSERT_NE(cache.fom(), nullptr);
  EXPECT_NE(cache.fom(), cache.parsedFom("cars.fed"));
  EXPECT_EQ(cache.fom()->classHandle("Car"), 1u);
  // A file named with its directory is cached as well.
  std::string full = myDir.file("cars.fed");
  cache.readFedFile(full.c_str(), "F");
  EXPECT_EQ(cache.parseCount(), 1u);
  // Changed contents are parsed again and replace the cache entry.
  myDir.file("cars.fed", std::string(theFed) + ";; changed\n");
  cache.readFedFile("cars.fed", "F");
  EXPECT_EQ(cache.parseCount(), 2u);
  EXPECT_EQ(cache.parsedFom("cars.fed")->fomFileCrc(), DtVirERASupport::crcOfRTIFedFileContents("cars.fed"));
  ASSERT_NE(cache.fomFileData("cars.fed"), nullptr);
  EXPECT_FALSE(cache.fomFileData("cars.fed")->empty());
}

// A test read finds the cache only under the name as given: entries are kept under base names, so a module named
// with its directory is parsed at every test read while a bare name is taken from the cache.
TEST_F(FomFiles, TestReadTakesTheCacheOnlyForBareNames) {
  std::string const full = myDir.file("cars.fed", theFed);
  DtParsedFomCache cache(rid.get());
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache.testReadFedFile(full.c_str(), "F");
  EXPECT_EQ(cache.parseCount(), 1u);
  cache.testReadFedFile(full.c_str(), "F");
  EXPECT_EQ(cache.parseCount(), 2u);
  cache.testReadFedFile("cars.fed", "F");
  cache.testReadFedFile("cars.fed", "F");
  EXPECT_EQ(cache.parseCount(), 2u);
  ASSERT_NE(cache.parsedFom("cars.fed"), nullptr);
}

TEST_F(FomFiles, FilesAreFoundThroughRtiConfig) {
  QorTest::TempDir config;
  config.file("remote.fed", theFed);
  setenv("RTI_CONFIG", config.path().c_str(), 1);
  DtParsedFomCache cache(rid.get());
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache.readFedFile("remote.fed", "F");
  ASSERT_NE(cache.fom(), nullptr);
  EXPECT_EQ(cache.fom()->fomType(), QORRti::DtFomType13);
  // A name with a directory that does not exist here falls back to its base name in RTI_CONFIG.
  cache.readFedFile("nowhere/remote.fed", "F");
  ASSERT_NE(cache.fom(), nullptr);
  // An IEEE 1516-2000 FDD found the same way is read by the reader of its format, with its DTD beside it.
  setenv("RTI_CONFIG", (std::string(QOR_TEST_DATA_DIR) + "/../../wix/data").c_str(), 1);
  cache.testReadFedFile("sample1516.xml", "");
  ASSERT_NE(cache.parsedFom("sample1516.xml"), nullptr);
  EXPECT_EQ(cache.parsedFom("sample1516.xml")->classByHandle(1)->fomType(), QORRti::DtFomType1516);
  setenv("RTI_CONFIG", config.path().c_str(), 1);
  bool readable = false, exists = false;
  FILE* f = DtVirERASupport::openFedFile("nowhere/remote.fed", false, &readable, &exists);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_TRUE(readable);
  EXPECT_TRUE(exists);
}

TEST_F(FomFiles, FailuresCarryTheirTexts) {
  DtParsedFomCache cache(rid.get());
  CaptureNotify warn(QORRti::DtWarn, 1);
  EXPECT_EQ(whatOf<rti1516e::CouldNotOpenFDD>([&] { cache.readFedFile("missing.fed", "F"); }),
            L"CouldNotOpenFDD  Failed to open FDD file: missing.fed");
  EXPECT_EQ(cache.fom(), nullptr);
  EXPECT_EQ(popups(), (std::vector<std::string>{"Failed to open FDD file: missing.fed"}));
  EXPECT_NE(warn.text().find("Failed to open FDD file: missing.fed\n"), std::string::npos);
  EXPECT_EQ(whatOf<rti1516e::CouldNotOpenFDD>([&] { cache.testReadFedFile("missing.fed", "F"); }),
            L"CouldNotOpenFDD  Failed to open FDD file: missing.fed");
  // Without an extension the format is unknown: a file that cannot be opened.
  myDir.file("noextension", theFed);
  EXPECT_EQ(whatOf<rti1516e::CouldNotOpenFDD>([&] { cache.testReadFedFile("noextension", "F"); }),
            L"CouldNotOpenFDD  Failed to open FDD file: noextension");
  myDir.file("bad.fed", "(FED (objects (class");
  std::wstring invalid = whatOf<rti1516e::ErrorReadingFDD>([&] { cache.readFedFile("bad.fed", "F"); });
  EXPECT_EQ(invalid.find(L"ErrorReadingFDD  Invalid FDD file: bad.fed. "), 0u) << invalid;
  EXPECT_EQ(popups().back().find("Invalid FDD file: bad.fed. "), 0u);
  EXPECT_EQ(cache.parsedFom("bad.fed"), nullptr);
  EXPECT_EQ(whatOf<rti1516e::CouldNotOpenFDD>([&] { cache.readFedFilePtr(nullptr, "sent.xml", ""); }),
            L"CouldNotOpenFDD  Failed to open distributed FDD file: sent.xml");
  cache.readFedFile("", "F");  // nothing to read
  EXPECT_EQ(cache.fom(), nullptr);
}

TEST_F(FomFiles, TheThreeHundredTwentyFirstAttributeOfAFileIsReported) {
  std::string attrs;
  for (int i = 0; i < 320; ++i) {
    attrs += "<attribute><name>a" + std::to_string(1000 + i) +
             "</name><transportation>HLAreliable</transportation><order>Receive</order></attribute>";
  }
  myDir.file("wide.xml",
             "<?xml version=\"1.0\"?><objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">"
             "<modelIdentification><name>Wide</name></modelIdentification><objects><objectClass>"
             "<name>HLAobjectRoot</name><attribute><name>HLAprivilegeToDeleteObject</name>"
             "<transportation>HLAreliable</transportation><order>TimeStamp</order></attribute><objectClass>"
             "<name>Wide</name>" +
                 attrs + "</objectClass></objectClass></objects></objectModel>");
  DtParsedFomCache cache(rid.get());
  CaptureNotify warn(QORRti::DtWarn, 1);
  std::wstring text = whatOf<rti1516e::ErrorReadingFDD>([&] { cache.testReadFedFile("wide.xml", ""); });
  EXPECT_NE(text.find(L"Attempted to add more than theMaxAttrs attributes to object.\n"), std::wstring::npos) << text;
  // The file and the limit are named.
  EXPECT_NE(text.find(L"Invalid FDD file: wide.xml"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"at most 320 attributes"), std::wstring::npos) << text;
}

// A class given twice refuses the file, and the exception says why, not only the console.
TEST_F(FomFiles, ADuplicateClassIsNamedInTheRefusal) {
  struct Case {
    char const* file;
    char const* body;
    wchar_t const* said;
  } const cases[] = {
      {"twiceObject.xml",
       "<objects><objectClass><name>HLAobjectRoot</name><objectClass><name>Car</name></objectClass>"
       "<objectClass><name>Car</name></objectClass></objectClass></objects>",
       L"attempted to add duplicate object class"},
      {"twiceInteraction.xml",
       "<interactions><interactionClass><name>HLAinteractionRoot</name><interactionClass><name>Horn</name>"
       "<transportation>HLAreliable</transportation><order>Receive</order></interactionClass><interactionClass>"
       "<name>Horn</name><transportation>HLAreliable</transportation><order>Receive</order></interactionClass>"
       "</interactionClass></interactions>",
       L"attempted to add duplicate interaction class"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    myDir.file(c.file,
               std::string("<?xml version=\"1.0\"?><objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">"
                           "<modelIdentification><name>Twice</name></modelIdentification>") +
                   c.body + "</objectModel>");
    DtParsedFomCache cache(rid.get());
    CaptureNotify warn(QORRti::DtWarn, 1);
    std::wstring const text = whatOf<rti1516e::ErrorReadingFDD>([&] { cache.testReadFedFile(c.file, ""); });
    EXPECT_NE(text.find(L"Invalid FDD file: "), std::wstring::npos) << text;
    EXPECT_NE(text.find(c.said), std::wstring::npos) << text;
  }
}

TEST_F(FomFiles, StrictCheckingOfTheGlobalSpaceDimensions) {
  myDir.file("spaces.fed",
             "(FED (Federation F) (FEDversion v1.3) (spaces (space Geo (dimension X)))\n"
             " (objects (class ObjectRoot (attribute privilegeToDelete reliable timestamp)))\n"
             " (interactions (class InteractionRoot reliable timestamp)))\n");
  auto strict = omtest::ridFrom(myDir, "(setqb RTI_strictFomChecking 1) (setqb RTI_extend13and1516interop 1)\n");
  DtParsedFomCache cache(strict.get());
  CaptureNotify warn(QORRti::DtWarn, 1);
  // HLA 1.3 dimensions reach the global space with an empty default range.
  EXPECT_EQ(whatOf<rti1516e::ErrorReadingFDD>([&] { cache.testReadFedFile("spaces.fed", "F"); }),
            L"ErrorReadingFDD  Found dimension with default lowerBound greater equal than upperBound in FDD file "
            L"spaces.fed: strict FOM checking (RTI_strictFomChecking, set by RTI_forceFullCompliance) needs each "
            L"dimension's default range to end above its start");
  EXPECT_NE(warn.text().find("Dimension default X lowerBound 0 greater equal upperBound 0\n"), std::string::npos);
}

TEST_F(FomFiles, FederationToFileMappings) {
  DtParsedFomCache cache(rid.get());
  EXPECT_EQ(cache.fedFileName("Fx"), "Fx.fed");
  EXPECT_EQ(cache.timeImplName("Fx"), "");
  cache.addFedExNameMapping("Fx", "HLAfloat64Time", "first.xml");
  cache.addFedExNameMapping("Fx", "HLAinteger64Time", "second.xml");
  EXPECT_EQ(cache.fedFileName("Fx"), "first.xml");
  EXPECT_EQ(cache.timeImplName("Fx"), "HLAfloat64Time");
  EXPECT_EQ(cache.fedFileNameToUse("", "Fx"), "first.xml");
  EXPECT_EQ(cache.fedFileNameToUse("given.xml", "Fx"), "given.xml");
}

// A mapping is not copied: the copy is empty and an assignment keeps the target, each with its warning.
TEST_F(FomFiles, AFederationFileMappingIsNotCopied) {
  DtFedFileMapping const mapping("Fx", "HLAfloat64Time", "first.xml");
  EXPECT_EQ(mapping.execName(), "Fx");
  EXPECT_EQ(mapping.timeImplName(), "HLAfloat64Time");
  EXPECT_EQ(mapping.fedFileName(), "first.xml");
  CaptureNotify warn(QORRti::DtWarn, 1);
  DtFedFileMapping copy(mapping);
  EXPECT_EQ(copy.execName(), "");
  EXPECT_EQ(copy.timeImplName(), "");
  EXPECT_EQ(copy.fedFileName(), "");
  EXPECT_EQ(warn.text(), "WARNING: Copy constructor not implemented for DtFedFileMapping\n");
  DtFedFileMapping target("Fy", "HLAinteger64Time", "second.xml");
  target = mapping;
  DtFedFileMapping& self = target;
  target = self;
  EXPECT_EQ(target.execName(), "Fy");
  EXPECT_EQ(target.fedFileName(), "second.xml");
  EXPECT_EQ(warn.text(),
            "WARNING: Copy constructor not implemented for DtFedFileMapping\n"
            "WARNING: Assignment operator not implemented for DtFedFileMapping\n");
}

TEST(VirERASupport, ChecksumsAndTheMimPath) {
  EXPECT_EQ(DtVirERASupport::crcOfBuff("123456789", 9), 0xCBF43926ul);
  EXPECT_EQ(DtVirERASupport::crcOfRTIFedFileContents("/nonexistent/file.fed"), 0ul);
  std::string mim = DtVirERASupport::getStandardMimPath().c_str();
  EXPECT_NE(mim.find("/../bin/HLAstandardMIM.xml"), std::string::npos) << mim;
}

// A file's checksum is that of all its bytes, however many pieces it is read in; a file larger than the readers'
// bound, which no reader takes, has none.
TEST(VirERASupport, TheChecksumOfAFileIsThatOfAllItsBytes) {
  char folder[] = "/tmp/qorCrcXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  std::string const path = std::string(folder) + "/module.xml";
  struct Case {
    std::size_t size;
    bool hasChecksum;
  };
  for (Case const c :
       {Case{0, true}, Case{1, true}, Case{16383, true}, Case{16384, true}, Case{100001, true},
        Case{QORRti::DtFedReader::theMaxFileSize, true}, Case{QORRti::DtFedReader::theMaxFileSize + 1, false}}) {
    std::string bytes(c.size, '\0');
    for (std::size_t i = 0; i < c.size; ++i) bytes[i] = static_cast<char>((i * 131u + 7u) % 251u);
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    std::fclose(out);
    unsigned long const expected =
        c.hasChecksum ? DtVirERASupport::crcOfBuff(bytes.data(), static_cast<unsigned int>(bytes.size())) : 0ul;
    EXPECT_EQ(DtVirERASupport::crcOfRTIFedFileContents(path.c_str()), expected) << c.size << " bytes";
  }
  std::remove(path.c_str());
  rmdir(folder);
}

// A module read as the whole FOM, without a merge, still gives its classes the dimensions it declares, even
// when they come after the classes that name them.
TEST_F(FomFiles, AModuleReadAloneKeepsItsDimensions) {
  for (int merging : {1, 0}) {
    rid->setFomModuleMerging(merging);
    DtParsedFomCache cache(rid.get());
    CaptureNotify quiet(QORRti::DtWarn, 1);
    cache.readFedFile(QOR_TEST_DATA_DIR "/regionObjects.xml", "F");
    std::unique_ptr<DtFomClassMgr> fom = cache.takeFom();
    ASSERT_NE(fom, nullptr) << merging;
    unsigned long const vehicle = fom->classHandle("Vehicle");
    unsigned long const position = fom->attrHandle("position", vehicle);
    EXPECT_EQ(2u, fom->getAvailableDimensionsForClassAttribute(vehicle, position).size()) << merging;
  }
}

namespace {
// A FOM class manager that notes the notify level each merge into it runs at: what the merge itself prints
// (its warnings and informational lines) is printed at that level.
std::vector<int> theMergeLevels;
class LevelNotingFom : public DtFomClassMgr {
 public:
  using DtFomClassMgr::DtFomClassMgr;
  DtFomClassMgr* clone() const override { return new LevelNotingFom(*this); }
  int mergeTarget(QORRti::DtFedTarget const& other) override {
    theMergeLevels.push_back(QORRti::DtLoadNotifyLevel());
    return DtFomClassMgr::mergeTarget(other);
  }
};
DtFomClassMgr* createLevelNotingFom(DtRIDParameters* params) { return new LevelNotingFom(params); }
}  // namespace

// Merging modules runs quiet throughout, the merges included, unless the FOM is to be dumped; the line that names
// each merged module is still written at the caller's level.
TEST_F(FomFiles, ModulesAreMergedQuietlyButNamedAtTheCallersLevel) {
  DtFomClassMgr::setCreatorFunction(&createLevelNotingFom);
  struct Restore {
    ~Restore() { DtFomClassMgr::setCreatorFunction(nullptr); }
  } restore;
  std::string const cars = omtest::ownData("cars.xml"), mim = "HLAstandardMIM.xml";
  struct Case {
    int level, dumpFed, mergeLevel;
  };
  for (Case const& c : {Case{3, 0, 1}, Case{3, 1, 3}, Case{1, 0, 1}}) {
    rid->setDumpFed(c.dumpFed);
    theMergeLevels.clear();
    DtParsedFomCache cache(rid.get());
    CaptureNotify seen({&QORRti::DtVerbose, &QORRti::DtInfo, &QORRti::DtWarn}, c.level);
    cache.mergeFomModules({QORRti::DtString(cars.c_str()), QORRti::DtString(mim.c_str())}, "HLAstandardMIM.xml");
    ASSERT_NE(cache.fom(), nullptr) << c.level << " " << c.dumpFed;
    EXPECT_EQ(theMergeLevels, std::vector<int>{c.mergeLevel}) << c.level << " " << c.dumpFed;
    EXPECT_EQ(QORRti::DtLoadNotifyLevel(), c.level);
    bool const named = seen.all().find("Merging module ") != std::string::npos;
    EXPECT_EQ(named, c.level >= 3) << seen.all();
  }
  rid->setDumpFed(0);
}

namespace {
// A 1516-2010 module of one object class below the root.
std::string moduleWith(char const* className) {
  return std::string(
             "<?xml version=\"1.0\"?><objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">"
             "<modelIdentification><name>Vehicles</name></modelIdentification><objects><objectClass>"
             "<name>HLAobjectRoot</name><attribute><name>HLAprivilegeToDeleteObject</name>"
             "<transportation>HLAreliable</transportation><order>TimeStamp</order></attribute><objectClass><name>") +
         className +
         "</name><sharing>PublishSubscribe</sharing><attribute><name>speed</name>"
         "<transportation>HLAbestEffort</transportation><order>Receive</order></attribute></objectClass>"
         "</objectClass></objects></objectModel>";
}
}  // namespace

// The parsed module of a name is merged as it is unless the CRC check is on: only then is a file changed since
// it was parsed read again.
TEST_F(FomFiles, AMergeTakesTheParsedModuleUnlessTheCrcCheckFindsItsFileChanged) {
  struct Case {
    char const* rid;
    bool readAgain;
  } const cases[] = {{"", false}, {"(setqb RTI_crcCheckFedFile 1)\n", true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.rid);
    myDir.file("vehicles.xml", moduleWith("Car"));
    std::unique_ptr<DtRIDParameters> params = omtest::ridFrom(myDir, c.rid);
    DtParsedFomCache cache(params.get());
    CaptureNotify quiet(QORRti::DtWarn, 1);
    cache.testReadFedFile("vehicles.xml", "F");
    myDir.file("vehicles.xml", moduleWith("Boat"));
    cache.mergeFomModules({"vehicles.xml", "HLAstandardMIM.xml"}, "HLAstandardMIM.xml");
    ASSERT_NE(cache.fom(), nullptr);
    EXPECT_EQ(cache.fom()->classByName("Car") != nullptr, !c.readAgain);
    EXPECT_EQ(cache.fom()->classByName("Boat") != nullptr, c.readAgain);
    DtFomClassMgr const* entry = cache.parsedFom("vehicles.xml");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->fomFileCrc() == DtVirERASupport::crcOfRTIFedFileContents("vehicles.xml"), c.readAgain);
  }
}
