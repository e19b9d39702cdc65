// An HLA 1.3 federate reads its RID file as its ambassador is made: the file is evaluated once for each
// ambassador, so the command it runs and the text it prints appear once each, through the federate's create, join,
// resign and destroy; the notify level it sets governs the load's own messages.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <RTI.hh>
#include <cstdio>
#include <string>

#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "RidOnce13";

std::size_t occurrences(std::string const& text, std::string const& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// What the process writes on its standard output while the object lives goes to a file.
class StdoutToFile {
 public:
  explicit StdoutToFile(std::string const& path) {
    std::fflush(stdout);
    mySaved = ::dup(1);
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::close(fd);
    }
  }
  ~StdoutToFile() {
    std::fflush(stdout);
    if (mySaved >= 0) {
      ::dup2(mySaved, 1);
      ::close(mySaved);
    }
  }
  StdoutToFile(StdoutToFile const&) = delete;
  StdoutToFile& operator=(StdoutToFile const&) = delete;

 private:
  int mySaved = -1;
};

}  // namespace

TEST(RidOnce13, AFederatesRidFileIsEvaluatedOncePerAmbassador) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("ridonce13");
    std::string const marks = dir.file("marks");
    // The level comes first, so that the load's announcement is governed by it although the file runs once.
    useSettings(dir, "once.rid",
                "(setqb RTI_notifyLevel 1)\n" +
                    withoutDorazad("239.17.0.68", 27468,
                                   "(setqb RTI_timeMgmt 0)\n(prin1 \"rid-evaluated\")\n(system \"echo ran >> " +
                                       marks + "\")\n(setqb RTI_noSuchSetting 1)\n"));
    std::string const output = dir.file("stdout");
    {
      StdoutToFile redirect(output);
      Recorder federate;
      std::unique_ptr<RTI::RTIambassador> rti = joinedTo(theFederation, "Once", federate);
      rti->resignFederationExecution(RTI::NO_ACTION);
      rti->destroyFederationExecution(theFederation);
    }
    std::string const printed = QorTest::readFile(output);
    EXPECT_EQ("ran\n", QorTest::readFile(marks)) << printed;
    EXPECT_EQ(1u, occurrences(printed, "rid-evaluated")) << printed;
    EXPECT_EQ(1u, occurrences(printed, "can't set unbound variable: RTI_noSuchSetting")) << printed;
    EXPECT_EQ(0u, occurrences(printed, "Loading Config File")) << printed;
  });
}
