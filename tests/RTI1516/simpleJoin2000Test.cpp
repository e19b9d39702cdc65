// A 1516-2000 federate without the dorazad joins by reading one FDD: the one the execution's create named, else
// the one named after the execution ("<execution>.fed"), or after the settings' default file when they name one;
// that file is the federation's FDD the MOM reports. Modules the settings add to a join are not merged, and a
// join whose file is not there finds no execution of that name. The create records the execution's FDD before
// it reads it, so a create that could not read it still leaves its name to the later joins.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516.h"
#include "ambImp1516.h"
#include "federation1516.h"
#include "fedMgr.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed1516;

std::string const theFed = QOR_TEST_DATA_DIR "/../../RTI13/federation/data/vehicles13.fed";

struct JoinCase {
  char const* what;
  // Added to the settings.
  std::wstring settings;
  // The FED file copied into the working folder under this name, or none.
  std::string file;
  // The FDD the create names first, or none.
  std::wstring created;
  // "none" or the exception's class name, two blanks and its text, of the join.
  std::string failure;
  // The federation's FDD after the join.
  std::string current;
};

TEST(SimpleJoin2000, TheJoinReadsTheExecutionsFddAndReportsIt) {
  std::vector<JoinCase> const cases = {
      {"the execution's file", L"", "Fleet.fed", L"", "none", "Fleet.fed"},
      {"the settings' default file", L" (setqb RTI_defaultFedFile \"Roads\")", "Roads.fed", L"", "none", "Roads.fed"},
      {"join modules of the settings", L" (RTI-addJoinFomModule \"boats.xml\")", "Fleet.fed", L"", "none",
       "Fleet.fed"},
      {"no file of that name", L"", "", L"", "FederationExecutionDoesNotExist  Fleet", ""},
      {"a create that could not read its FDD", L"", "Fleet.fed", L"missing.xml",
       "FederationExecutionDoesNotExist  Fleet", ""},
  };
  std::ifstream in(theFed);
  std::stringstream contents;
  contents << in.rdbuf();
  ASSERT_FALSE(contents.str().empty()) << theFed;
  for (JoinCase const& c : cases) {
    SCOPED_TRACE(c.what);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("simplejoin");
      if (!c.file.empty()) dir.file(c.file, contents.str());
      ASSERT_EQ(0, ::chdir(dir.path().c_str()));
      Recorder federate;
      auto rti = ambassador(QorTest::steps::withoutDorazad(L"239.17.0.133", 27533) + c.settings);
      if (!c.created.empty()) {
        EXPECT_THROW(rti->createFederationExecution(L"Fleet", c.created), rti1516::CouldNotOpenFDD);
      }
      EXPECT_EQ(c.failure,
                QorTest::steps::failureOf([&] { rti->joinFederationExecution(L"Driver", L"Fleet", federate); }));
      if (c.failure == "none") {
        auto* amb = dynamic_cast<DtRTIambassador*>(rti.get());
        ASSERT_NE(nullptr, amb);
        EXPECT_STREQ(c.current.c_str(), amb->getImplementation()->nakedFedMgr()->currentFedFileName().c_str());
        EXPECT_NO_THROW(rti->getInteractionClassHandle(L"Fire"));
        rti->resignFederationExecution(rti1516::NO_ACTION);
      }
    });
  }
}

}  // namespace
