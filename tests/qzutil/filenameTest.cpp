/*
 * Checks filename handling first as plain text, with tables of inputs and expected results, and
 * then against real files and directories. The file tests work in the fixture's temporary
 * directory and build their names with path(). Some tests change state that belongs to the whole
 * process, namely HOME, the umask and the working directory; they put it back before they check
 * the results.
 */
#include <QOR/qzutil/qzFilename.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tempDir.h"

using QORRti::DtFilename;
using QORRti::DtString;

namespace {

// Returns its own copy of the text, so the result stays valid after a temporary DtFilename is
// gone.
std::string str(DtString const& s) { return s.c_str(); }

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test works with names built on
    // an empty directory path.
    ASSERT_FALSE(myTemp.path().empty());
    myDir = myTemp.path();
  }
  std::string path(std::string const& name) const { return myTemp.file(name); }
  void touch(std::string const& name, std::string const& content = "") const {
    QorTest::TempDir::writeFile(path(name), content);
  }

  QorTest::TempDir myTemp{"qor-filename"};
  std::string myDir;
};

bool isDir(std::string const& p) {
  // stat follows symbolic links, so a link to a directory counts as one; a missing name gives
  // false.
  struct stat info;
  return stat(p.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

TEST(DtFilename, BackslashesBecomeSlashesOnEveryEntry) {
  DtFilename f("C:\\data\\file.txt");
  EXPECT_EQ(str(f), "C:/data/file.txt");
  // A drive letter does not make a name absolute; of the names here, only the one with a leading
  // '/' is.
  EXPECT_TRUE(f.relative());
  EXPECT_FALSE(f.absolute());

  // A null pointer gives an empty name, which counts as relative.
  DtFilename null(static_cast<char const*>(nullptr));
  EXPECT_TRUE(null.isEmpty());
  EXPECT_TRUE(null.relative());

  DtFilename copy(f);
  EXPECT_EQ(str(copy), "C:/data/file.txt");
  f = "a\\b";
  EXPECT_EQ(str(f), "a/b");
  f = DtString("\\abs\\x");
  EXPECT_EQ(str(f), "/abs/x");
  EXPECT_TRUE(f.absolute());
  DtString& asString = f;
  asString = "p\\q";  // the assignments are virtual: normalised through the base too
  EXPECT_EQ(str(f), "p/q");
  f += "\\r";  // appended text is not normalised
  EXPECT_EQ(str(f), "p/q\\r");

  EXPECT_EQ(DtFilename::separator(), '/');
  EXPECT_TRUE(DtFilename::nullFilename().isEmpty());
}

struct OneArgCase {
  char const* input;
  char const* expected;
};

TEST(DtFilename, StripPath) {
  // The result is what follows the last '/', so a name that ends in '/' gives an empty one.
  OneArgCase const cases[] = {{"dir/sub/f.txt", "f.txt"}, {"f.txt", "f.txt"}, {"dir/", ""}, {"/", ""}, {"/x", "x"}};
  for (auto const& c : cases) {
    DtFilename f(c.input);
    EXPECT_EQ(str(DtFilename::stripPath(f)), c.expected) << c.input;
    EXPECT_EQ(str(f), c.input);  // the static form leaves its argument alone
    EXPECT_EQ(str(f.stripPath()), c.expected) << c.input;
  }
}

TEST(DtFilename, StripFilename) {
  // The '/' stays with the directory part: "dir/sub/" and "f.txt" together give the input again. A
  // name without any '/' has an empty directory part.
  OneArgCase const cases[] = {{"dir/sub/f.txt", "dir/sub/"}, {"f.txt", ""}, {"dir/", "dir/"}, {"/x", "/"}};
  for (auto const& c : cases) {
    EXPECT_EQ(str(DtFilename::stripFilename(DtFilename(c.input))), c.expected) << c.input;
    DtFilename f(c.input);
    EXPECT_EQ(str(f.stripFilename()), c.expected) << c.input;
  }
}

TEST(DtFilename, Extension) {
  // Only a dot after the last '/' counts, so "a.d/file" has no extension. A leading dot counts
  // like any other, which makes all of ".profile" after it the extension. An empty result can also
  // mean a trailing dot, as in "x.".
  OneArgCase const cases[] = {{"a/archive.tar.gz", "gz"}, {"a.d/file", ""}, {".profile", "profile"}, {"x.", ""}};
  for (auto const& c : cases) EXPECT_EQ(str(DtFilename(c.input).extension()), c.expected) << c.input;
}

TEST(DtFilename, StripExtension) {
  // Only the last extension goes, with its dot: "archive.tar.gz" keeps ".tar", and ".profile"
  // becomes empty.
  OneArgCase const cases[] = {
      {"a/archive.tar.gz", "a/archive.tar"}, {"a.d/file", "a.d/file"}, {".profile", ""}, {"/x.txt", "/x"}};
  for (auto const& c : cases) {
    EXPECT_EQ(str(DtFilename::stripExtension(DtFilename(c.input))), c.expected) << c.input;
    DtFilename f(c.input);
    EXPECT_EQ(str(f.stripExtension()), c.expected) << c.input;
  }
}

struct TwoArgCase {
  char const* name;
  char const* arg;
  char const* expected;
};

TEST(DtFilename, SetExtension) {
  // The dot in the argument is optional. An empty argument removes the extension but leaves the
  // dot, "a/b.", which is not the same as stripExtension. A name without an extension gains one.
  TwoArgCase const cases[] = {{"a/b.dat", "txt", "a/b.txt"},
                              {"a/b.dat", ".txt", "a/b.txt"},
                              {"a/b.dat", "", "a/b."},
                              {"a.d/f", "x", "a.d/f.x"}};
  for (auto const& c : cases) {
    DtFilename f(c.name);
    EXPECT_EQ(str(f.setExtension(c.arg)), c.expected) << c.name << " + " << c.arg;
  }
}

TEST(DtFilename, Append) {
  // A '/' goes in only where the name is not empty and does not already end in one. An absolute
  // argument replaces the name, and an empty one still adds the '/'.
  TwoArgCase const cases[] = {
      {"dir", "x", "dir/x"}, {"dir/", "x", "dir/x"}, {"", "x", "x"}, {"dir", "/abs", "/abs"}, {"dir", "", "dir/"}};
  for (auto const& c : cases) {
    DtFilename f(c.name);
    EXPECT_EQ(str(f.append(c.arg)), c.expected) << c.name << " + " << c.arg;
  }
}

TEST(DtFilename, Prepend) {
  // An absolute name ignores the directory, and an empty directory adds no '/'.
  TwoArgCase const cases[] = {{"/abs", "dir", "/abs"}, {"x", "dir", "dir/x"}, {"x", "dir/", "dir/x"}, {"x", "", "x"}};
  for (auto const& c : cases) {
    DtFilename f(c.name);
    EXPECT_EQ(str(f.prepend(c.arg)), c.expected) << c.arg << " before " << c.name;
  }
}

TEST(DtFilename, Combine) {
  // Unlike append, combine does not look for a '/' at the end of the directory: "dir/" and "x"
  // give "dir//x", where append gives "dir/x".
  TwoArgCase const cases[] = {{"dir/", "x", "dir//x"}, {"", "x", "x"}, {"dir", "/x", "/x"}, {"dir", "x", "dir/x"}};
  for (auto const& c : cases) {
    EXPECT_EQ(str(DtFilename::combine(c.name, c.arg)), c.expected) << c.name << " , " << c.arg;
  }
}

TEST_F(ScratchDir, FileTestsAndLength) {
  touch("empty");
  touch("five", "12345");
  EXPECT_TRUE(DtFilename(path("five").c_str()).exists());
  EXPECT_TRUE(DtFilename(path("five").c_str()).isReadable());
  EXPECT_TRUE(DtFilename(path("five").c_str()).isWritable());
  EXPECT_EQ(DtFilename(path("five").c_str()).fileLength(), 5);
  EXPECT_EQ(DtFilename(path("empty").c_str()).fileLength(), 0);

  DtFilename missing(path("missing").c_str());
  EXPECT_FALSE(missing.exists());
  EXPECT_FALSE(missing.isReadable());
  EXPECT_FALSE(missing.isWritable());
  // A missing file has length 0, just like the empty one above, so only exists tells them apart.
  EXPECT_EQ(missing.fileLength(), 0);
}

TEST_F(ScratchDir, SearchAlternatePath) {
  touch("found.cfg");
  DtFilename relative("found.cfg");
  // The bare name must not exist in the working directory, or the search below would succeed
  // without using the alternate path.
  ASSERT_FALSE(relative.exists());
  EXPECT_TRUE(relative.searchAlternatePath(myDir.c_str()));
  EXPECT_EQ(str(relative), path("found.cfg"));
  EXPECT_TRUE(relative.searchAlternatePath(nullptr));  // exists now as it is

  DtFilename absent("absent.cfg");
  EXPECT_FALSE(absent.searchAlternatePath(myDir.c_str()));
  // A search that fails leaves the name as it was.
  EXPECT_EQ(str(absent), "absent.cfg");
  EXPECT_FALSE(absent.searchAlternatePath(nullptr));

  // The directory does hold a found.cfg, but an absolute name is not looked up there.
  DtFilename absoluteMissing("/found.cfg");
  EXPECT_FALSE(absoluteMissing.searchAlternatePath(myDir.c_str()));
  EXPECT_EQ(str(absoluteMissing), "/found.cfg");
}

TEST_F(ScratchDir, AbsolutePathResolvesExistingNamesOnly) {
  ASSERT_EQ(mkdir(path("sub").c_str(), 0700), 0);
  touch("file");
  char real[4096];
  // The temporary directory may itself be reached through a symbolic link, so the expected path is
  // built from its resolved form.
  ASSERT_NE(realpath(myDir.c_str(), real), nullptr);
  // Starts with old text to show that the call replaces it.
  DtString out("stale");
  DtString result = DtFilename::absolutePath(path("sub/../file").c_str(), out);
  EXPECT_EQ(str(out), std::string(real) + "/file");
  EXPECT_EQ(str(result), str(out));

  DtFilename::absolutePath(path("nothing").c_str(), out);
  // A name that cannot be resolved empties the output instead of leaving the earlier path in it.
  EXPECT_TRUE(out.isEmpty());
}

TEST_F(ScratchDir, MakeDirectoryCreatesEveryLevel) {
  DtFilename target(path("a/b/c").c_str());
  EXPECT_TRUE(QORRti::DtMakeDirectory(target));
  EXPECT_TRUE(isDir(path("a")));
  EXPECT_TRUE(isDir(path("a/b")));
  EXPECT_TRUE(isDir(path("a/b/c")));
  EXPECT_EQ(str(target), path("a/b/c"));
  EXPECT_FALSE(QORRti::DtMakeDirectory(target));  // nothing new

  struct stat info;
  ASSERT_EQ(stat(path("a/b").c_str(), &info), 0);
  // umask can be read only by setting it, so it is set to 0 and put back at once.
  mode_t mask = umask(0);
  umask(mask);
  // The mode asked for is 0750, less the umask: a mask of 022 leaves 0750, a mask of 077 leaves
  // 0700.
  EXPECT_EQ(info.st_mode & 0777, 0750 & ~mask);

  // A '\' that got in through the string operations also ends a directory.
  DtFilename mixed(path("x").c_str());
  mixed += "\\y";
  EXPECT_TRUE(QORRti::DtMakeDirectory(mixed));
  EXPECT_TRUE(isDir(path("x")));
}

TEST_F(ScratchDir, DeleteDirectoryRemovesFilesButNotSubdirectories) {
  ASSERT_TRUE(QORRti::DtMakeDirectory(DtFilename(path("flat").c_str())));
  touch("flat/one");
  touch("flat/two");
  EXPECT_TRUE(QORRti::DtDeleteDirectory(DtFilename(path("flat").c_str())));
  EXPECT_FALSE(DtFilename(path("flat").c_str()).exists());

  // The parent is made along with the inner directory, which later keeps it from being removed.
  ASSERT_TRUE(QORRti::DtMakeDirectory(DtFilename(path("deep/inner").c_str())));
  touch("deep/file");
  // False does not mean that nothing happened: the plain file is already gone, and only the
  // subdirectory and its parent remain.
  EXPECT_FALSE(QORRti::DtDeleteDirectory(DtFilename(path("deep").c_str())));
  EXPECT_FALSE(DtFilename(path("deep/file").c_str()).exists());
  EXPECT_TRUE(isDir(path("deep/inner")));

  EXPECT_FALSE(QORRti::DtDeleteDirectory(DtFilename(path("never").c_str())));
}

TEST_F(ScratchDir, FileListHoldsBareNamesAndDotEntries) {
  std::vector<DtFilename> empty = QORRti::DtGetFileListFromDirectory(myDir.c_str(), "");
  std::vector<std::string> names;
  for (auto const& f : empty) names.push_back(str(f));
  // Directory entries come in no fixed order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  // An empty directory still lists "." and "..", which a caller has to skip.
  EXPECT_EQ(names, (std::vector<std::string>{".", ".."}));

  touch("b.txt");
  touch("a.txt");
  names.clear();
  for (auto const& f : QORRti::DtGetFileListFromDirectory(myDir.c_str(), "")) names.push_back(str(f));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".", "..", "a.txt", "b.txt"}));

  // A missing directory gives no entries at all, not even the two dot names.
  EXPECT_TRUE(QORRti::DtGetFileListFromDirectory(path("missing").c_str(), "").empty());
}

TEST_F(ScratchDir, FileOpenAndClose) {
  FILE* f = QORRti::DtFileOpen(path("stream").c_str(), "w");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fputs("abc", f) >= 0, true);
  EXPECT_EQ(QORRti::DtFileClose(f), 0);
  // The length is read after the close, since buffered text may not reach the file before then.
  EXPECT_EQ(DtFilename(path("stream").c_str()).fileLength(), 3);
  EXPECT_EQ(QORRti::DtFileOpen(path("no/such").c_str(), "r"), nullptr);
}

TEST(UserDirectories, HomeComesFromThePasswordDatabaseNotTheEnvironment) {
  // A container may run the tests under a user id the password database does not know: no home then.
  passwd* entry = getpwuid(getuid());
  std::string expected = entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
  char const* savedHome = getenv("HOME");
  // The text is copied because the pointer from getenv may no longer be valid after setenv.
  std::string saved = savedHome != nullptr ? savedHome : "";
  setenv("HOME", "/not/the/home", 1);
  DtFilename home = QORRti::DtGetUserHomeDirectory();
  DtFilename config = QORRti::DtGetQorUserConfigurationDirectory();
  // HOME is unset again if it was not set before, because an empty HOME is not the same as none.
  if (savedHome != nullptr)
    setenv("HOME", saved.c_str(), 1);
  else
    unsetenv("HOME");
  EXPECT_EQ(str(home), expected);
  // With no home known the expected text is just "/.qor".
  EXPECT_EQ(str(config), expected + "/.qor");
  EXPECT_EQ(str(QORRti::DtGetTempDirectory()), "/tmp/");
}

TEST_F(ScratchDir, CurrentWorkingDirectory) {
  std::string before = str(QORRti::DtGetCwd());
  ASSERT_FALSE(before.empty());
  char real[4096];
  // The working directory is reported with symbolic links resolved, so it is compared with the
  // real path.
  ASSERT_NE(realpath(myDir.c_str(), real), nullptr);
  ASSERT_EQ(chdir(myDir.c_str()), 0);
  std::string inside = str(QORRti::DtGetCwd());
  // Goes back before the comparison, so that later tests do not run inside the temporary directory
  // even if it fails.
  ASSERT_EQ(chdir(before.c_str()), 0);
  EXPECT_EQ(inside, real);
}
