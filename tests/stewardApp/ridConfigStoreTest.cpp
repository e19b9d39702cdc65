// The store of named RID sets: what it lists from the RIDs folder, how it writes a set (whole, with the user's rights, read
// back equal by the restricted loader), which names it refuses, and the RID text it refuses to save.

#include <gtest/gtest.h>

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assistantSignalRouter.h"
#include "captureNotify.h"
#include "ridConfigInfoMgr.h"
#include "ridSettingsFixture.h"
#include "runInChild.h"
#include "tempDir.h"

namespace fs = std::filesystem;
using QORRti::DtString;
using Store = DtAssistantRidConfigInfoMgr;

namespace {

// The order of the members matters: they are initialised from top to bottom, and configDir needs
// dir while the store needs the router and configDir. Destruction runs the other way, so the store
// goes first and the temporary folder last. The configuration folder is only named here, so saving
// into it has to create it.
struct StoreFixture {
  QorTest::TempDir dir{"ridstore"};
  DtAssistantSignalRouter router;
  std::string configDir = dir.path() + "/config/RTI";
  Store store{nullptr, nullptr, router, QORRti::DtFilename(configDir.c_str())};
  std::string ridsDir() const { return configDir + "/RIDs"; }
};

// Picks the sets of one kind and keeps the store's order, so the built-in sets can be compared in
// sequence.
std::vector<std::string> names(Store const& store, bool preconfigured) {
  std::vector<std::string> out;
  for (auto const& e : store.ridConfigurations())
    if (e.preconfigured == preconfigured) out.push_back(e.name.c_str());
  return out;
}

}  // namespace

TEST(RidConfigStore, ListsTheBuiltInSetsFirstAndOnlyDotWixEntriesAsUserSets) {
  StoreFixture f;
  f.store.initialize();
  EXPECT_EQ(names(f.store, true), (std::vector<std::string>{"High Entity Count", "Standard", "Standard (with Logging)"}));
  EXPECT_TRUE(names(f.store, false).empty());

  // A folder with the right ending is listed like a file, as "y" below shows: the listing goes by
  // the name of the entry.
  fs::create_directories(f.ridsDir() + "/y.wix");
  // Only the last ".wix" is taken off, so "a.b.wix" gives "a.b". The upper-case ending and the
  // ".bak" file do not match, and ".wix" alone would leave an empty name, so these three are not
  // listed.
  for (char const* file : {"a.b.wix", "x.WIX", "x.wix.bak", "Standard.wix", ".wix", ".hidden.wix"})
    std::ofstream(f.ridsDir() + "/" + file) << "";
  f.store.refreshRidList();
  std::vector<std::string> user = names(f.store, false);
  // Sorting makes the check independent of the order in which the folder is read. By character
  // code "." comes before capitals, and capitals before small letters.
  std::sort(user.begin(), user.end());
  // A user set may share its name with a built-in one: both are listed, each under its kind.
  EXPECT_EQ(user, (std::vector<std::string>{".hidden", "Standard", "a.b", "y"}));
  ASSERT_GE(f.store.ridConfigurations().size(), 3u);
  // The built-in sets must still lead the list after a refresh that found user sets. The size
  // check above is an ASSERT because this loop indexes three entries.
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(f.store.ridConfigurations()[i].preconfigured);
}

TEST(RidConfigStore, ASavedSetIsWrittenWithTheUsersRightsAndReadsBackEqualThroughTheRestrictedLoader) {
  StoreFixture f;
  // The mask belongs to the whole process, so the result of the save is kept in a variable and
  // asserted only after the old mask is back. An ASSERT that failed earlier would leave the test
  // and hand the changed mask to the tests that follow.
  mode_t const mask = ::umask(027);
  DtRIDParameters set;
  set.setTcpBufferSize(123457);
  set.setIOPeriod(0.25f);
  set.setLogFileName("lrc-run.log");
  set.setProcessingModel(DtRIDParameters::DtAsynchronousCallbacks);
  set.setMaxNumFederates(1023);
  set.setMaxObjectsPerFederate(4194303);
  bool const saved = f.store.saveConfiguration("run one", set);
  ::umask(mask);
  ASSERT_TRUE(saved);

  // The folders made with mode 0750, the file as any new file, both under the umask.
  std::string const file = f.ridsDir() + "/run one.wix";
  struct stat st;
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // A new file's usual 0666 less the mask 027 gives 0640. The folders' 0750 has no bit in common
  // with 027 and stays as it is. The & 0777 drops the file type bits.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  ASSERT_EQ(::stat(f.ridsDir().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  ASSERT_EQ(::stat(f.configDir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0750u);
  // Nothing but the set itself is left in the folder: the temporary file became it.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.ridsDir()), fs::directory_iterator()), 1);

  std::string const text = QorTest::readWholeFile(file);
  EXPECT_EQ(text.rfind(";", 0), 0u) << "the file begins with the writer's comment lines";
  DtRIDParameters readBack;
  // The text is read twice by different routes: here straight from the file into a set of
  // defaults, and below through the store, which must also report success.
  readBack.applySpecifiedRidParameters(DtString(text.c_str()));
  QorTest::expectSameRidValues(set, readBack);

  bool ok = false;
  DtRIDParameters loaded = f.store.loadRidConfiguration("run one", false, &ok);
  EXPECT_TRUE(ok);
  QorTest::expectSameRidValues(set, loaded);
}

// A federate process started with the saved file as its RID file loads the values the store was given.
TEST(RidConfigStore, AFederateStartedWithTheSavedFileLoadsItsValues) {
  StoreFixture f;
  DtRIDParameters set;
  set.setTcpBufferSize(222222);
  set.setIOPeriod(0.75f);
  set.setLogFileName("federate.log");
  set.setProcessingModel(DtRIDParameters::DtAsynchronousProcessMessage);
  set.setMaxNumFederates(255);
  set.setMaxObjectsPerFederate(16777215);
  ASSERT_TRUE(f.store.saveConfiguration("for a federate", set));
  std::string const file = f.ridsDir() + "/for a federate.wix";
  // The variable is set in a child process, so the RID file does not influence other tests. The
  // outcome travels back as the exit code, and the printed values appear as child.output if the
  // check fails. 0.75 is exact in binary, so comparing the float with == is sound.
  QorTest::ChildResult child = QorTest::runInChild([&] {
    ::setenv("RTI_RID_FILE", file.c_str(), 1);
    DtRIDParameters loaded(QORRti::DtLoadNotifyLevel(), nullptr, false);
    bool const same = loaded.tcpBufferSize() == 222222 && loaded.IOPeriod() == 0.75f &&
                      std::string(loaded.logFileName().c_str()) == "federate.log" &&
                      loaded.processingModel() == DtRIDParameters::DtAsynchronousProcessMessage &&
                      loaded.maxNumFederates() == 255 && loaded.maxObjectsPerFederate() == 16777215;
    std::printf("loaded %d %g %s %d %d %d\n", loaded.tcpBufferSize(), static_cast<double>(loaded.IOPeriod()),
                loaded.logFileName().c_str(), static_cast<int>(loaded.processingModel()), loaded.maxNumFederates(),
                loaded.maxObjectsPerFederate());
    return same ? 0 : 1;
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.exitCode, 0) << child.output;
}

// Save, rename and delete of such a name touch no file and tell it by their result alone.
TEST(RidConfigStore, NamesThatWouldLeaveTheFolderAreRefused) {
  StoreFixture f;
  DtRIDParameters set;
  // A real set has to exist first: the renames below use it as source and as target, so their
  // refusal must come from the bad name and not from a missing set.
  ASSERT_TRUE(f.store.saveConfiguration("kept", set));
  struct Case {
    char const* name;
    char const* reasonPart;
  };
  for (Case const& c : std::vector<Case>{{"", "needs a name"},
                                         {"../outside", "\"/\""},
                                         {"sub/inner", "\"/\""},
                                         {"/abs", "\"/\""}}) {
    SCOPED_TRACE(c.name);
    CaptureNotify warn(QORRti::DtWarn, 1);
    EXPECT_FALSE(f.store.saveConfiguration(c.name, set));
    EXPECT_NE(f.store.lastError().toStdString().find(c.reasonPart), std::string::npos) << f.store.lastError().toStdString();
    // Both ways of saving, from a parameter set and from RID text, must refuse the name. The text
    // itself is a complete expression, so the name is the reason for the refusal.
    EXPECT_FALSE(f.store.saveConfiguration(c.name, DtString("(setqb RTI_mcastTtl 3)")));
    EXPECT_FALSE(f.store.renameConfiguration("kept", c.name));
    EXPECT_FALSE(f.store.renameConfiguration(c.name, "kept"));
    EXPECT_FALSE(f.store.deleteConfiguration(c.name));
    EXPECT_EQ(warn.all(), "");
    // Starts as true, so the check passes only if the load itself clears it.
    bool ok = true;
    f.store.loadRidConfiguration(c.name, false, &ok);
    EXPECT_FALSE(ok);
  }
  // Only the one good set was ever written, and nothing beside the configuration folder.
  EXPECT_TRUE(fs::exists(f.ridsDir() + "/kept.wix"));
  // One entry is expected at each of three levels: kept.wix in RIDs, RIDs in the configuration
  // folder, and "config" in the temporary folder. Had "../outside" been used as a path,
  // outside.wix would lie beside RIDs and the second count would be 2.
  EXPECT_EQ(std::distance(fs::directory_iterator(f.ridsDir()), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(f.configDir), fs::directory_iterator()), 1);
  EXPECT_EQ(std::distance(fs::directory_iterator(f.dir.path()), fs::directory_iterator()), 1);
}

// Only an empty name or one with "/" designates no file: a name that begins with "." is a configuration like any
// other, saved, listed, loaded, renamed and deleted inside the folder.
TEST(RidConfigStore, NamesBeginningWithADotAreConfigurationsInsideTheFolder) {
  // With the ending added these are ordinary file names: ".." becomes "...wix" and "." becomes
  // "..wix", neither of which means a parent or current folder. Each name gets its own fixture, so
  // the counts start from an empty store.
  for (char const* name : {".hidden", "..", ".", "..x"}) {
    SCOPED_TRACE(name);
    StoreFixture f;
    f.store.initialize();
    DtRIDParameters set;
    set.setMcastTtl(11);
    ASSERT_TRUE(f.store.saveConfiguration(name, set)) << f.store.lastError().toStdString();
    EXPECT_TRUE(fs::is_regular_file(f.ridsDir() + "/" + name + ".wix"));
    f.store.refreshRidList();
    EXPECT_EQ(names(f.store, false), std::vector<std::string>{name});
    bool ok = false;
    EXPECT_EQ(f.store.loadRidConfiguration(name, false, &ok).mcastTtl(), 11);
    EXPECT_TRUE(ok);
    // Renaming away and back tries the name once as the source and once as the target.
    ASSERT_TRUE(f.store.renameConfiguration(name, "plain"));
    ASSERT_TRUE(f.store.renameConfiguration("plain", name));
    EXPECT_TRUE(f.store.deleteConfiguration(name));
    EXPECT_EQ(std::distance(fs::directory_iterator(f.ridsDir()), fs::directory_iterator()), 0);
    EXPECT_EQ(std::distance(fs::directory_iterator(f.configDir), fs::directory_iterator()), 1);
  }
}

TEST(RidConfigStore, AFolderOthersCouldWriteIsClosedBeforeASave) {
  StoreFixture f;
  fs::create_directories(f.ridsDir());
  // The mode is set by chmod because the mode of a newly created folder is cut by the umask, which
  // could already have removed the write bits this test needs.
  ASSERT_EQ(::chmod(f.ridsDir().c_str(), 0777), 0);
  ASSERT_TRUE(f.store.saveConfiguration("kept", DtRIDParameters()));
  struct stat st;
  ASSERT_EQ(::stat(f.ridsDir().c_str(), &st), 0);
  // 022 covers the write bits of the group and of others. The owner's rights and the read bits are
  // left open by this check.
  EXPECT_EQ(st.st_mode & 022, 0u);
}

TEST(RidConfigStore, RenameReplacesTheTargetAndDeleteReportsWhatItRemoved) {
  StoreFixture f;
  DtRIDParameters a, b;
  // Different values in the two sets show whose content survives: after the rename "b" must read
  // 7, the value from "a", not its former 9.
  a.setMcastTtl(7);
  b.setMcastTtl(9);
  ASSERT_TRUE(f.store.saveConfiguration("a", a));
  ASSERT_TRUE(f.store.saveConfiguration("b", b));
  ASSERT_TRUE(f.store.renameConfiguration("a", "b"));
  EXPECT_FALSE(fs::exists(f.ridsDir() + "/a.wix"));
  bool ok = false;
  EXPECT_EQ(f.store.loadRidConfiguration("b", false, &ok).mcastTtl(), 7);
  EXPECT_TRUE(ok);

  CaptureNotify warn(QORRti::DtWarn, 1);
  // A missing source is reported by a warning as well as by the result, unlike a refused name,
  // which gives no warning.
  EXPECT_FALSE(f.store.renameConfiguration("gone", "c"));
  EXPECT_NE(warn.all().find("Error while renaming RID configuration 'gone' to 'c':\n\tSource file:      "),
            std::string::npos);
  EXPECT_TRUE(f.store.deleteConfiguration("b"));
  // The first delete removed the file, so the same call now finds nothing and has to return false.
  EXPECT_FALSE(f.store.deleteConfiguration("b"));
}

TEST(RidConfigStore, AFailedWriteLeavesNoTemporaryFileAndSaysSo) {
  StoreFixture f;
  // A folder that is not empty stands where the set's file would go, and a file cannot be renamed
  // over a folder. The save thus fails at its target although the RIDs folder exists. The count of
  // one below is this folder, so a temporary file left behind would make it two.
  fs::create_directories(f.ridsDir() + "/blocked.wix/inside");
  CaptureNotify warn(QORRti::DtWarn, 1);
  EXPECT_FALSE(f.store.saveConfiguration("blocked", DtRIDParameters()));
  EXPECT_NE(warn.all().find("Error saving RID configuration: "), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(f.ridsDir()), fs::directory_iterator()), 1);
}

TEST(RidConfigStore, UnreadableUserFilesGiveTheDefaultsWithAWarning) {
  StoreFixture f;
  fs::create_directories(f.ridsDir());
  // The expression lacks its closing parenthesis, so the file can be opened but not evaluated.
  // Together with the missing file this covers two different failures, and both must give the
  // default buffer size and a false result.
  std::ofstream(f.ridsDir() + "/broken.wix") << "(setqb RTI_tcpBufferSize";
  CaptureNotify warn(QORRti::DtWarn, 1);
  // The flag is set to the opposite of the expected answer before each checked load, so a call
  // that does not write it is noticed.
  bool ok = true;
  DtRIDParameters loaded = f.store.loadRidConfiguration("missing", false, &ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(warn.all().find("Error loading RID from: "), std::string::npos);
  ok = true;
  EXPECT_EQ(f.store.loadRidConfiguration("broken", false, &ok).tcpBufferSize(), DtRIDParameters().tcpBufferSize());
  EXPECT_FALSE(ok);
  EXPECT_EQ(loaded.tcpBufferSize(), DtRIDParameters().tcpBufferSize());
  ok = true;
  // The second argument asks for a built-in set. An unknown name there must be reported as a
  // failure too.
  f.store.loadRidConfiguration("No Such Set", true, &ok);
  EXPECT_FALSE(ok);
  ok = false;
  EXPECT_EQ(f.store.loadRidConfiguration("Standard", true, &ok).tcpBufferSize(),
            DtRIDParameters::preconfiguredRid("Standard")->tcpBufferSize());
  EXPECT_TRUE(ok);
}

// RID text that came from the operator is evaluated by the restricted loader before anything is written.
TEST(RidConfigStore, TypedRidTextIsCheckedByTheRestrictedLoaderBeforeItIsSaved) {
  StoreFixture f;
  // The command in one of the texts would create this file, so its absence at the end shows that
  // the command did not run, which the refusal alone would not prove.
  std::string const marker = f.dir.path() + "/ran";
  struct Case {
    std::string text;
    bool saved;
    char const* reportPart;  // of the loader's report, for refused text
  };
  // One complete setting is accepted. The refused texts are an expression that is not closed, a
  // shell command, and the loading of another file.
  std::vector<Case> const cases = {
      {"(setqb RTI_tcpBufferSize 654321)", true, ""},
      {"(setqb RTI_tcpBufferSize 654321", false, "Caught exception loading LISP expression"},
      {"(system \"touch " + marker + "\")", false, "Caught exception loading LISP expression"},
      {"(load \"/etc/passwd\")", false, "Caught exception loading LISP expression"},
  };
  int n = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case has its own name, so the test for the file's existence cannot be answered by a
    // file from an earlier case.
    std::string const name = "typed" + std::to_string(n++);
    CaptureNotify quiet({&QORRti::DtWarn, &QORRti::DtFatal}, 0);
    EXPECT_EQ(f.store.saveConfiguration(DtString(name.c_str()), DtString(c.text.c_str())), c.saved);
    EXPECT_EQ(fs::exists(f.ridsDir() + "/" + name + ".wix"), c.saved);
    if (c.saved) {
      bool ok = false;
      EXPECT_EQ(f.store.loadRidConfiguration(DtString(name.c_str()), false, &ok).tcpBufferSize(), 654321);
    } else {
      EXPECT_NE(f.store.lastError().toStdString().find(c.reportPart), std::string::npos)
          << f.store.lastError().toStdString();
    }
  }
  EXPECT_FALSE(fs::exists(marker)) << "the text ran a command";
}

// Empty RID text is evaluated like any other: the set it gives is the one the RID file search finds.
TEST(RidConfigStore, EmptyRidTextSavesTheSetTheRidFileSearchFinds) {
  StoreFixture f;
  std::string const found = f.dir.path() + "/found.rid";
  std::ofstream(found) << "(setqb RTI_mcastTtl 13)\n";
  // The variable that names the RID file is again set only in the child. Exit code 2 means the
  // save failed and 1 that the set read back is wrong. The typed text is empty, so the 13 has to
  // come from found.rid.
  QorTest::ChildResult child = QorTest::runInChild([&] {
    ::setenv("RTI_RID_FILE", found.c_str(), 1);
    if (!f.store.saveConfiguration("from search", DtString(""))) return 2;
    bool ok = false;
    int const ttl = f.store.loadRidConfiguration("from search", false, &ok).mcastTtl();
    std::printf("ttl %d ok %d\n", ttl, ok ? 1 : 0);
    return ok && ttl == 13 ? 0 : 1;
  });
  EXPECT_TRUE(child.exited);
  EXPECT_EQ(child.exitCode, 0) << child.output;
}
