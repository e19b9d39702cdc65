/*
 * Gives a RID test a fresh directory and a known environment, then puts the process back as it
 * was. SetUp saves the working directory, five environment variables and the notify level, unsets
 * the variables and sends pop-ups to one vector shared by the whole process. TearDown restores
 * what was saved. In between, tests create files with write, move into the directory with enterDir
 * and ask popupContains what was reported.
 */
#pragma once

// Fixtures for the RID parameter tests: a private temporary directory, a clean environment, the
// working directory restored, and the pop-ups recorded.

#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzString.h>
#include <QOR/rtisupport/popupHelper.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tempDir.h"

struct RidPopupRecord {
  std::string text;
  QORRti::DtOutputStream* stream;
  std::string detail;
};

inline std::vector<RidPopupRecord>& ridPopups() {
  static std::vector<RidPopupRecord> popups;
  return popups;
}

inline void ridRecordPopup(QORRti::DtString const& text, QORRti::DtOutputStream& stream,
                           QORRti::DtString const& detail) {
  ridPopups().push_back(RidPopupRecord{text.c_str(), &stream, detail.c_str()});
}

class RidEnvFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    myTemp = std::make_unique<QorTest::TempDir>("ridtest");
    myDir = myTemp->path();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    mySavedCwd = cwd;
    for (char const* name : theVariables) {
      char const* value = std::getenv(name);
      // The flag keeps a variable set to an empty string apart from one that was not set, so that
      // TearDown can unset the second.
      mySaved.push_back(value ? std::make_pair(true, std::string(value)) : std::make_pair(false, std::string()));
      unsetenv(name);
    }
    mySavedLevel = QORRti::DtNotifyLevel;
    // The vector outlives a test, so records of the previous one would still be there.
    ridPopups().clear();
    DtPopupHelper::setCreatorFunction(&ridRecordPopup);
  }
  void TearDown() override {
    DtPopupHelper::setCreatorFunction(nullptr);
    QORRti::DtNotifyLevel = mySavedLevel;
    // Leaves the temporary directory, which a test may have entered with enterDir, before the
    // reset below deletes it.
    if (chdir(mySavedCwd.c_str()) != 0) ADD_FAILURE() << "cannot restore the working directory";
    // Bounded by what was saved, so if SetUp stopped early no unsaved variable is touched.
    for (std::size_t i = 0; i < mySaved.size(); ++i) {
      if (mySaved[i].first) {
        setenv(theVariables[i], mySaved[i].second.c_str(), 1);
      } else {
        unsetenv(theVariables[i]);
      }
    }
    myTemp.reset();
  }

  std::string path(std::string const& name) const { return myDir + "/" + name; }
  std::string write(std::string const& name, std::string const& text) const {
    std::string full = path(name);
    QorTest::TempDir::writeFile(full, text);
    return full;
  }
  void enterDir() const { ASSERT_EQ(chdir(myDir.c_str()), 0); }
  static bool popupContains(std::string const& piece) {
    for (auto const& p : ridPopups())
      if (p.text.find(piece) != std::string::npos) return true;
    return false;
  }

  std::string myDir;

 private:
  static constexpr char const* theVariables[] = {"RTI_RID_FILE", "RTI_CONFIG", "RTI_ASSISTANT_DISABLE",
                                                 "RTI_ASSISTANT_PORT", "RTI_ASSISTANT_CLIENT_PORT"};
  std::unique_ptr<QorTest::TempDir> myTemp;
  std::string mySavedCwd;
  std::vector<std::pair<bool, std::string>> mySaved;
  int mySavedLevel = 0;
};
