// The base configuration file: version handling, parameters and writing only when changed.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/baseConfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "notifyCapture.h"
#include "tempDir.h"

using QORRti::DtString;

namespace {

// Makes the base class usable with an empty default hook, so the parameters seen in these tests
// come from the file, from the base class or from setParam. The inherited constructors take the
// file name.
class TestConfig : public DtBaseConfig {
 public:
  using DtBaseConfig::DtBaseConfig;
  void setDefaultConfig() override {}
};

// Writes a file with a version and a port and returns its path. The name is fixed, so a second
// call in the same directory replaces the first file.
std::string fileWithVersion(QorTest::TempDir& dir, char const* version) {
  return dir.file("c.xml",
                  std::string("<rtiBase><configuration><!--File format version--><param name=\"version\" val=\"") +
                      version + "\"/><param name=\"port\" val=\"5000\"/></configuration></rtiBase>");
}

TEST(BaseConfig, MissingFileIsCreatedWithItsDirectory) {
  QorTest::TempDir dir;
  std::string file = dir.path() + "/sub/dir/config.xml";
  NotifyCapture verbose(QORRti::DtVerbose, 3);
  TestConfig config(file.c_str());
  EXPECT_TRUE(verbose.contains("Configuration file: " + file + " does not exist.\n")) << verbose.text();
  DtString version;
  // No version could be read, so the call returns false. A missing file is not counted as old
  // either, unlike a loaded file that lacks a version.
  EXPECT_FALSE(config.getFileVersion(version));
  EXPECT_FALSE(config.isFileVersionOld());
  EXPECT_TRUE(config.isMarkedForUpdate());
  // Writing creates the file along with the two missing directory levels and clears the update
  // mark.
  config.writeToFile();
  EXPECT_FALSE(config.isMarkedForUpdate());
  std::string xml = QorTest::readFile(file);
  EXPECT_NE(xml.find("<configuration>"), std::string::npos) << xml;
  EXPECT_LT(xml.find("<!--File format version-->"), xml.find("<param name=\"version\" val=\"4.6.1\"/>")) << xml;
  // The created file must not be writable by users outside its owner and group.
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWOTH, 0u);
}

TEST(BaseConfig, EmptyFileIsReported) {
  QorTest::TempDir dir;
  std::string file = dir.file("empty.xml", "");
  NotifyCapture verbose(QORRti::DtVerbose, 3);
  TestConfig config(file.c_str());
  EXPECT_TRUE(verbose.contains(" is empty.\n")) << verbose.text();
  // An empty file is handled like a missing one: it is reported, marked for writing and given a
  // version parameter, with no exception.
  EXPECT_TRUE(config.isMarkedForUpdate());
  EXPECT_TRUE(config.getParam("version"));
}

TEST(BaseConfig, VersionsOldAndCurrent) {
  QorTest::TempDir dir;
  {
    // The inner scope ends this object before the next one loads the same file.
    TestConfig config(fileWithVersion(dir, "4.5").c_str());
    DtString version;
    ASSERT_TRUE(config.getFileVersion(version));
    // getFileVersion keeps returning what the file said, 4.5, while the version parameter already
    // holds 4.6.1, the value that will be written.
    EXPECT_EQ(std::string(version.c_str()), "4.5");
    EXPECT_TRUE(config.isFileVersionOld());
    EXPECT_EQ(std::string(config.getParam("version")->value().c_str()), "4.6.1");
    EXPECT_TRUE(config.isMarkedForUpdate());
    config.writeToFile();
  }
  EXPECT_NE(QorTest::readFile(dir.file("c.xml")).find("val=\"4.6.1\""), std::string::npos);
  {
    NotifyCapture verbose(QORRti::DtVerbose, 3);
    TestConfig config(dir.file("c.xml").c_str());
    EXPECT_TRUE(verbose.contains(" loaded.\n"));
    EXPECT_FALSE(config.isFileVersionOld());
    EXPECT_FALSE(config.isMarkedForUpdate());
    // Nothing changed: the file is not touched.
    std::remove(dir.file("c.xml").c_str());
    // With the file removed beforehand, any write would bring it back, and opening it for reading
    // below does not create it.
    config.writeToFile();
    EXPECT_FALSE(std::ifstream(dir.file("c.xml")).good());
  }
  // A loaded file without a version counts as old and gains one.
  TestConfig noVersion(dir.file("n.xml", "<rtiBase><configuration/></rtiBase>").c_str());
  EXPECT_TRUE(noVersion.isFileVersionOld());
  EXPECT_TRUE(noVersion.getParam("version"));
}

TEST(BaseConfig, Parameters) {
  QorTest::TempDir dir;
  TestConfig config(fileWithVersion(dir, "4.6.1").c_str());
  EXPECT_EQ(std::string(config.getParam("port")->value().c_str()), "5000");
  EXPECT_FALSE(config.getParam("absent"));
  // The port already exists, so its value is replaced and the comment is ignored. The host is new:
  // the first call adds it with its comment, the second changes the value without repeating the
  // comment.
  config.setParam("port", "6000", "a comment");
  config.setParam("host", "h1", "the host");
  config.setParam("host", "h2", "the host");
  // A parameter named like the value attribute still gets an attribute of its own.
  config.setParam("val", "v", "");
  EXPECT_EQ(std::string(config.getParam("val")->value().c_str()), "v");
  // setParam does not mark the configuration as changed. Without the explicit needsUpdate call,
  // writeToFile would leave the file alone and the new values would not reach it.
  EXPECT_FALSE(config.isMarkedForUpdate());
  config.needsUpdate();
  config.writeToFile();
  std::string xml = QorTest::readFile(dir.file("c.xml"));
  EXPECT_NE(xml.find("<param name=\"port\" val=\"6000\"/>"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("a comment"), std::string::npos) << xml;
  EXPECT_EQ(xml.find("the host"), xml.rfind("the host")) << xml;
  EXPECT_NE(xml.find("<param name=\"host\" val=\"h2\"/>"), std::string::npos) << xml;
  std::ostringstream printed;
  config.print(printed);
  EXPECT_NE(printed.str().find("   class rtiBase rtiBase Value="), std::string::npos) << printed.str();
}

TEST(BaseConfig, CorruptFileIsAClearError) {
  QorTest::TempDir dir;
  // Unclosed elements make the constructor throw, whereas an empty file is merely reported.
  EXPECT_THROW(TestConfig(dir.file("bad.xml", "<rtiBase><configuration>").c_str()), QORRti::DtCorruptedState);
  // An external entity is never fetched; the document still reads.
  std::string file = dir.file("ent.xml",
                              "<!DOCTYPE rtiBase [<!ENTITY x SYSTEM \"http://127.0.0.1:1/x\">]>"
                              "<rtiBase><configuration><param name=\"p\" val=\"&amp;\"/></configuration></rtiBase>");
  TestConfig config(file.c_str());
  // The predefined entity in the attribute comes back decoded as a single character.
  EXPECT_EQ(std::string(config.getParam("p")->value().c_str()), "&");
}

}  // namespace
