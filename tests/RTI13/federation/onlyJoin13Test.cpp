// An HLA 1.3 federate without a dorazad that joins a federation it did not create, in a private network
// namespace: it reads the FED file named after the execution ("<execution>.fed"), and the join fails as a FED
// read fails when there is none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <RTI.hh>
#include <fstream>
#include <sstream>
#include <string>

#include "captureNotify.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

std::string contentsOf(std::string const& file) {
  std::ifstream in(file);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

struct OnlyJoin {
  char const* what;
  char const* federation;
  // Whether "<federation>.fed" is there to read.
  bool fedFileThere;
  // "" when the join succeeds, else the failure.
  std::string failure;
};

TEST(OnlyJoin13, AFederateThatOnlyJoinsReadsTheFedFileNamedAfterTheExecution) {
  std::vector<OnlyJoin> const cases = {
      {"the execution's FED file is there", "Fleet13", true, ""},
      {"no FED file of that name", "Nowhere13", false, "CouldNotOpenFED Nowhere13.fed"},
  };
  for (OnlyJoin const& c : cases) {
    SCOPED_TRACE(c.what);
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("onlyjoin13");
      useSettings(dir, "federate.rid", withoutDorazad("239.17.0.131", 27531));
      // The FED file is found beside the federate, by the execution's name alone.
      ASSERT_EQ(0, ::chdir(dir.path().c_str()));
      if (c.fedFileThere) dir.file(std::string(c.federation) + ".fed", contentsOf(theVehicles));
      Recorder federate;
      RTI::RTIambassador rti;
      std::string failure;
      {
        CaptureNotify quiet(QORRti::DtWarn);
        failure = failureOf([&] { rti.joinFederationExecution("Joiner", c.federation, &federate); });
      }
      EXPECT_EQ(c.failure, failure);
      if (failure.empty()) {
        EXPECT_EQ("", failureOf([&] { rti.getObjectClassHandle("Vehicle"); }));
        rti.resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
      }
    });
  }
}

}  // namespace
