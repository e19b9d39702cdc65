// The installed-RTI cache: entries added, listed while their paths exist, cleared and written back.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/rtiChooserCache.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>

#include "notifyCapture.h"
#include "tempDir.h"

using Info = DtRtiChooserCache::DtInstalledRTIInformation;

namespace {

std::string s(QORRti::DtString const& t) { return t.c_str(); }

// An RTI directory with a rid.wix.
struct Install {
  // The directory has to exist before the file inside it can be written.
  explicit Install(QorTest::TempDir& dir, std::string const& name) : path(dir.file(name)) {
    ::mkdir(path.c_str(), 0700);
    dir.file(name + "/rid.wix", "; rid\n");
  }
  std::string path;
};

// Builds one cache entry by plain joining, with no XML escaping, so the arguments must not hold
// quotes or ampersands. A null version leaves the attribute out altogether, which is not the same
// as an empty one.
std::string entry(std::string const& rti, std::string const& rid, char const* isDefault, char const* version) {
  std::string e =
      "<QOR_RTIDIR name=\"k\" rtiPath=\"" + rti + "\" ridPath=\"" + rid + "\" defaultRid=\"" + isDefault + "\"";
  if (version) e += std::string(" version=\"") + version + "\"";
  return e + "/>";
}

// Entries are stored whether or not their paths exist; existence counts only when they are read
// back through the getters. That is why the missing directory appears in the XML but not in the
// listing.
TEST(RtiChooserCache, AddWriteAndReadBack) {
  QorTest::TempDir dir;
  Install rti(dir, "rti");
  // The cache subdirectory does not exist yet, so writing the file has to create it as well.
  std::string file = dir.path() + "/cache/QOR_RTIDIRs.xml";
  {
    // Must exist before the cache, because the message comes from the constructor.
    NotifyCapture verbose(QORRti::DtVerbose, 3);
    DtRtiChooserCache cache(file.c_str());
    EXPECT_TRUE(verbose.contains("QOR_RTIDIRs cache file does not exist.\n"));
    Info info("/opt/rti", true, "/opt/rti/rid.wix", "4.6.1");
    EXPECT_EQ(s(cache.stringifyInfoContents(info)), "/opt/rti_true_/opt/rti/rid.wix_4.6.1");
    info = Info(dir.file("gone"), true, dir.file("gone/rid.wix"), "4.6.1");
    cache.addQOR_RTIDIR(info);
    // The same entry a second time; the search from both ends of the XML below shows that it was
    // stored once.
    cache.addQOR_RTIDIR(info);
    EXPECT_TRUE(cache.isMarkedForUpdate());
    cache.addQOR_RTIDIR(Info(rti.path, false, rti.path + "/rid.wix", "1.0"));
    cache.writeToFile();
    EXPECT_FALSE(cache.isMarkedForUpdate());
  }
  std::string xml = QorTest::readFile(file);
  std::string gone = dir.file("gone");
  // The name attribute is the stringified entry, its four fields joined by underscores. The
  // default flag reads "true" inside the name but "1" in defaultRid.
  EXPECT_NE(xml.find("<QOR_RTIDIR name=\"" + gone + "_true_" + gone + "/rid.wix_4.6.1\" rtiPath=\"" + gone +
                     "\" ridPath=\"" + gone + "/rid.wix\" defaultRid=\"1\" version=\"4.6.1\"/>"),
            std::string::npos)
      << xml;
  // The searches from the front and from the back meet at one place only if the text occurs once.
  // The other entry ends in _1.0 and does not match.
  EXPECT_EQ(xml.find("_4.6.1\""), xml.rfind("_4.6.1\"")) << "added twice:\n" << xml;
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & S_IWOTH, 0u);

  NotifyCapture verbose(QORRti::DtVerbose, 3);
  DtRtiChooserCache again(file.c_str());
  EXPECT_TRUE(verbose.contains("QOR_RTIDIRs cache file: " + file + " loaded.\n")) << verbose.text();
  std::set<Info> listed;
  again.getQOR_RTIDIRs(listed);
  ASSERT_EQ(listed.size(), 1u);  // the first directory does not exist
  EXPECT_EQ(s(listed.begin()->myVersion), "1.0");
  EXPECT_FALSE(listed.begin()->myIsDefault);
  // The first entry's directory is gone: false even though a later one is valid.
  Info first;
  EXPECT_FALSE(again.getQOR_RTIDIR(first));
  EXPECT_TRUE(s(first.myRtiPath).empty());
}

TEST(RtiChooserCache, EntriesListedOnlyWhenCompleteAndPresent) {
  QorTest::TempDir dir;
  Install a(dir, "a"), b(dir, "b"), c(dir, "c"), d(dir, "d");
  // Of the four entries only b is complete and present: a has an empty RID path, c has no version
  // and d names a RID file that was not created. With the entry for a inserted by hand, the set
  // ends with two.
  std::string file = dir.file("cache.xml", "<QOR_RTIDIRs>" + entry(a.path, "", "1", "1") +
                                               entry(b.path, b.path + "/rid.wix", "yes", "2") +
                                               entry(c.path, c.path + "/rid.wix", "0", nullptr) +
                                               entry(d.path, d.path + "/none.wix", "1", "4") + "</QOR_RTIDIRs>");
  DtRtiChooserCache cache(file.c_str());
  std::set<Info> listed;
  listed.insert(Info(a.path, false, "", "old"));  // already there: kept as it is
  cache.getQOR_RTIDIRs(listed);
  ASSERT_EQ(listed.size(), 2u);
  auto it = listed.begin();
  EXPECT_EQ(s(it->myRtiPath), a.path);
  EXPECT_EQ(s(it->myVersion), "old");
  ++it;
  EXPECT_EQ(s(it->myRtiPath), b.path);
  // The stored "yes" does not count as true; the next test shows that "1" does.
  EXPECT_FALSE(it->myIsDefault);
  // The first entry has an empty RID path, which as stored does not exist.
  Info first;
  EXPECT_FALSE(cache.getQOR_RTIDIR(first));
}

TEST(RtiChooserCache, ClearThenAdd) {
  QorTest::TempDir dir;
  Install a(dir, "a");
  std::string file =
      dir.file("cache.xml", "<QOR_RTIDIRs>" + entry(a.path, a.path + "/rid.wix", "1", "1") + "</QOR_RTIDIRs>");
  {
    DtRtiChooserCache cache(file.c_str());
    Info first;
    // Checks that the entry was loaded, otherwise the empty file below would prove nothing about
    // clearing.
    ASSERT_TRUE(cache.getQOR_RTIDIR(first));
    EXPECT_TRUE(first.myIsDefault);
    cache.clearQOR_RTIDIRs();
    cache.writeToFile();
  }
  // A cleared cache is still written, as a root element without children, and the constructor
  // accepts that file.
  EXPECT_NE(QorTest::readFile(file).find("<QOR_RTIDIRs/>"), std::string::npos) << QorTest::readFile(file);
  DtRtiChooserCache empty(file.c_str());
  std::set<Info> listed;
  empty.getQOR_RTIDIRs(listed);
  EXPECT_TRUE(listed.empty());
  empty.addQOR_RTIDIRs({Info(a.path, false, a.path + "/rid.wix", "2")});
  Info first;
  // The new entry is found without a writeToFile, so the getters answer from memory and not from
  // the file.
  EXPECT_TRUE(empty.getQOR_RTIDIR(first));
  EXPECT_EQ(s(first.myVersion), "2");
  empty.getQOR_RTIDIRs(listed);
  EXPECT_EQ(listed.size(), 1u);
}

TEST(RtiChooserCache, DefaultLocationAndBadFiles) {
  std::string def = s(DtRtiChooserCache::defaultFileName());
  // The doubled slash is part of the expected text: a path with a single one would fail here.
  EXPECT_NE(def.find("/.qor/RTI//QOR_RTIDIRs.xml"), std::string::npos) << def;
  QorTest::TempDir dir;
  NotifyCapture verbose(QORRti::DtVerbose, 3);
  DtRtiChooserCache empty(dir.file("empty.xml", "").c_str());
  EXPECT_TRUE(verbose.contains("QOR_RTIDIRs cache file is empty.\n"));
  // An empty file is only reported, but XML cut off in the middle of a tag makes the constructor
  // throw.
  EXPECT_THROW(DtRtiChooserCache(dir.file("bad.xml", "<QOR_RTIDIRs><QOR_RTIDIR").c_str()), QORRti::DtCorruptedState);
  std::ostringstream printed;
  empty.print(printed);
  EXPECT_NE(printed.str().find("class QOR_RTIDIRs QOR_RTIDIRs"), std::string::npos);
}

}  // namespace
