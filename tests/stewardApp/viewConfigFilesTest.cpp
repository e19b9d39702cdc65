// The federate-table and forwarder-console configuration files: defaults stored on first read, values written and
// read back, conversions of hand-edited values, and unreadable files left as they are.

#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "captureNotify.h"
#include "execConfig.h"
#include "forwarderConfig.h"
#include "tempDir.h"

namespace {

using QorTest::TempDir;

// Runs DtExecConfig and DtForwarderConfig against real XML files in temporary directories. Most
// tests open a configuration on a path, read or set values through its accessors and call
// writeToFile(), then check the result through a second object or the raw text of the file.
// Between these steps isMarkedForUpdate() shows whether a call left something to write. The
// bad-content tests never write, so they can compare the file with what was put there.
std::string readWhole(std::string const& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The search resumes one character after each match begins, so overlapping matches count too: "aa"
// occurs twice in "aaa".
std::size_t occurrences(std::string const& text, std::string const& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

struct DefaultCase {
  char const* name;
  int position;
  bool visible;
};
// Positions run from 0 to 11 in table order, and only the first four columns start visible. Each
// name serves both as the key in the column map and as the prefix of the "Position" and "Visible"
// parameter names in the file.
DefaultCase const theDefaults[] = {
    {"Federation_Federate", 0, true}, {"Federate Handle", 1, true}, {"HLA Version", 2, true},
    {"IP Address", 3, true},          {"Federate Name", 4, false},  {"Time Regulating", 5, false},
    {"Time Constrained", 6, false},   {"LBTS", 7, false},           {"Lookahead", 8, false},
    {"Current Time", 9, false},       {"Test Status", 10, false},   {"Test Count", 11, false},
};

TEST(ExecConfig, MissingFileGivesTheDefaultsAndWritesAllParameters) {
  TempDir dir("exec-config");
  std::string const path = dir.file("sub/exec.xml");
  DtExecConfig::ColumnMap columns;
  {
    // The capture has to exist before the configuration does, because the notice is checked
    // straight after construction, before any column is read.
    CaptureNotify notes(QORRti::DtInfo, 2);
    DtExecConfig config(QORRti::DtFilename(path.c_str()));
    EXPECT_EQ(occurrences(notes.text(), "Configuration file does yet not exist, using default values.\n"), 1u)
        << notes.text();
    config.allColumns(columns);
    config.writeToFile();
  }
  ASSERT_EQ(columns.size(), 12u);
  for (DefaultCase const& c : theDefaults) {
    ASSERT_EQ(columns.count(c.name), 1u) << c.name;
    EXPECT_EQ(columns[c.name].first, c.position) << c.name;
    EXPECT_EQ(columns[c.name].second, c.visible) << c.name;
  }
  std::string const file = readWhole(path);
  // The quotes are part of the searched text, so only a complete parameter name counts, and a
  // count of 1 also rules out a parameter written twice.
  for (DefaultCase const& c : theDefaults) {
    EXPECT_EQ(occurrences(file, std::string("\"") + c.name + " Position\""), 1u) << c.name;
    EXPECT_EQ(occurrences(file, std::string("\"") + c.name + " Visible\""), 1u) << c.name;
  }
  EXPECT_NE(file.find("The LBTS column's position"), std::string::npos);
  EXPECT_NE(file.find("Whether the Federation/Federate column is visible"), std::string::npos);
  EXPECT_NE(file.find("\"version\""), std::string::npos);
}

TEST(ExecConfig, ColumnsWrittenAreReadBackAndOnlyExactNamesApply) {
  TempDir dir("exec-config");
  std::string const path = dir.file("exec.xml");
  {
    DtExecConfig config(QORRti::DtFilename(path.c_str()));
    // Keys are compared with their case: "LBTS" takes effect, while "lbts" and "Nonsense" are
    // dropped without an error and add no column.
    DtExecConfig::ColumnMap changes = {{"LBTS", {3, true}}, {"lbts", {9, false}}, {"Nonsense", {1, true}}};
    config.setAllColumns(changes);
    config.setHlaVersionColumnInfo(-4, false);
    // This setter touches only the visible half, so the position stays at its default of 11; the
    // next one touches only the position, so IP Address stays visible. LBTS was just moved to 3,
    // so both columns now hold position 3.
    config.setTestCountColumnInfoVisible(true);
    config.setIpAddressColumnInfoPosition(3);  // duplicates and negatives are stored as they come
    config.writeToFile();
  }
  DtExecConfig again(QORRti::DtFilename(path.c_str()));
  // Checked before any column is read, so it shows that opening an existing file does not by
  // itself mark it for writing.
  EXPECT_FALSE(again.isMarkedForUpdate());
  DtExecConfig::ColumnMap columns;
  again.allColumns(columns);
  EXPECT_EQ(columns["LBTS"], std::make_pair(3, true));
  EXPECT_EQ(columns["HLA Version"], std::make_pair(-4, false));
  EXPECT_EQ(columns["Test Count"], std::make_pair(11, true));
  EXPECT_EQ(columns["IP Address"], std::make_pair(3, true));
  EXPECT_EQ(columns["Lookahead"], std::make_pair(8, false));
  // count() is used here because operator[] would insert the missing key and raise the size
  // checked next to 13.
  EXPECT_EQ(columns.count("lbts"), 0u);
  EXPECT_EQ(columns.size(), 12u);
}

TEST(ExecConfig, SettingTheValueLastReadDoesNotMarkTheFile) {
  TempDir dir("exec-config");
  std::string const path = dir.file("exec.xml");
  DtExecConfig config(QORRti::DtFilename(path.c_str()));
  int position = -1;
  bool visible = false;
  config.lBTSColumnInfo(position, visible);
  // Writing first clears any mark left by construction or by the read, so a mark seen further down
  // can come only from the setters.
  config.writeToFile();
  ASSERT_FALSE(config.isMarkedForUpdate());
  config.setLBTSColumnInfo(position, visible);
  EXPECT_FALSE(config.isMarkedForUpdate());
  config.setLBTSColumnInfoVisible(!visible);
  EXPECT_TRUE(config.isMarkedForUpdate());
}

// Only the version and the two LBTS parameters are present. The texts are inserted without XML
// escaping, so a caller must pass text that is valid inside an attribute.
std::string execFileWith(char const* visibleText, char const* positionText) {
  return std::string(
             "<?xml version=\"1.0\"?>\n<rtiBase>\n <configuration>\n  <param name=\"version\" val=\"4.6.1\"/>\n"
             "  <param name=\"LBTS Visible\" val=\"") +
         visibleText + "\"/>\n  <param name=\"LBTS Position\" val=\"" + positionText +
         "\"/>\n </configuration>\n</rtiBase>\n";
}

// For visibility, "TRUE" and the non-zero "7" give true, while "yes", "0" and "False" give false.
// A position that is no number, such as "x" or an empty text, becomes 0 and not the LBTS default
// of 7.
TEST(ExecConfig, HandEditedValuesConvertAsDocumented) {
  struct {
    char const* visibleText;
    char const* positionText;
    bool visible;
    int position;
  } const cases[] = {
      {"TRUE", "5", true, 5}, {"yes", "x", false, 0},  {"0", "-2", false, -2},
      {"7", "12", true, 12},  {"False", "", false, 0},
  };
  for (auto const& c : cases) {
    TempDir dir("exec-config");
    std::string const path = dir.file("exec.xml", execFileWith(c.visibleText, c.positionText));
    DtExecConfig config(QORRti::DtFilename(path.c_str()));
    // Both variables start with values no case expects, so an accessor that left them alone would
    // fail the test.
    int position = -99;
    bool visible = !c.visible;
    config.lBTSColumnInfo(position, visible);
    EXPECT_EQ(visible, c.visible) << c.visibleText;
    EXPECT_EQ(position, c.position) << c.positionText;
    EXPECT_FALSE(config.isMarkedForUpdate()) << "a value read is not corrected in the file";
  }
}

// A file that cannot be read stays where it is, untouched: the configuration refuses it with the reader's
// DtException or starts from the defaults, and nothing reaches the file before writeToFile().
TEST(ViewConfigFiles, UnreadableFilesAreLeftInPlace) {
  // The binary content starts with a NUL byte, so its length is passed explicitly (4 + 9 = 13);
  // built from the pointer alone, the string would be empty.
  struct {
    char const* what;
    std::string content;
  } const cases[] = {
      {"not XML", "this is not a configuration"},
      {"cut short", "<?xml version=\"1.0\"?>\n<rtiBase>\n <configuration>\n  <param name=\"LBTS Visible\" va"},
      {"binary", std::string("\0\1\2\3<rtiBase>", 13)},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir("exec-config");
    std::string const path = dir.file("exec.xml", c.content);
    CaptureNotify notes(QORRti::DtWarn, 1);
    // Two outcomes pass: an exception from construction or reading, or an object that answers with
    // the defaults, here position 2 and visible.
    try {
      DtExecConfig config(QORRti::DtFilename(path.c_str()));
      int position = -1;
      bool visible = false;
      config.hlaVersionColumnInfo(position, visible);
      EXPECT_EQ(position, 2);
      EXPECT_TRUE(visible);
    } catch (QORRti::DtException const&) {
    }
    // The configuration object is already destroyed here, so a write from its destructor would
    // show up as well.
    EXPECT_EQ(readWhole(path), c.content);
    EXPECT_NE(::access((path + ".bad").c_str(), F_OK), 0) << "nothing is set aside";
    EXPECT_FALSE(notes.contains("could not be read")) << notes.text();

    std::string const forwarderPath = dir.file("forwarder.xml", c.content);
    try {
      DtForwarderConfig forwarder(QORRti::DtFilename(forwarderPath.c_str()));
      EXPECT_TRUE(forwarder.hubrelayConsoleVisible());
    } catch (QORRti::DtException const&) {
    }
    EXPECT_EQ(readWhole(forwarderPath), c.content);
  }
  // A directory in the place of the file stays a directory.
  TempDir dir("exec-config");
  std::string const path = dir.file("exec.xml");
  // mkdir() fails if the path exists, so this relies on dir.file() called without content only
  // naming the file.
  ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
  try {
    DtExecConfig config(QORRti::DtFilename(path.c_str()));
    int position = -1;
    bool visible = true;
    config.lBTSColumnInfo(position, visible);
    EXPECT_EQ(position, 7);
    EXPECT_FALSE(visible);
  } catch (QORRti::DtException const&) {
  }
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISDIR(st.st_mode));
  EXPECT_NE(::access((path + ".bad").c_str(), F_OK), 0);
}

TEST(ForwarderConfig, ConsoleVisibilityDefaultsOnAndIsReadBack) {
  TempDir dir("forwarder-config");
  std::string const path = dir.file("forwarder.xml");
  {
    CaptureNotify notes(QORRti::DtInfo, 2);
    DtForwarderConfig config(QORRti::DtFilename(path.c_str()));
    EXPECT_EQ(occurrences(notes.text(), "Configuration file does yet not exist, using default values.\n"), 1u)
        << notes.text();
    // Stored at construction, before anything is read.
    ASSERT_TRUE(config.getParam("hubrelayConsoleVisible"));
    EXPECT_TRUE(config.hubrelayConsoleVisible());
    config.writeToFile();
    // The write before this cleared the mark, and setting the value already held must not set it
    // again; only the change to false gives the second write something to store.
    config.setHubrelayConsoleVisible(true);
    EXPECT_FALSE(config.isMarkedForUpdate());
    config.setHubrelayConsoleVisible(false);
    config.writeToFile();
  }
  EXPECT_NE(readWhole(path).find("Whether the dockable Hubrelay console is visible in the forwarder GUI."),
            std::string::npos);
  DtForwarderConfig again(QORRti::DtFilename(path.c_str()));
  // The default is true, so false can only have come from the file.
  EXPECT_FALSE(again.hubrelayConsoleVisible());
}

}  // namespace
