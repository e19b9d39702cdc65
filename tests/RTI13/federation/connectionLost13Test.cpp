// An HLA 1.3 federate joined through a real dorazad and hubrelay in a private network namespace loses its
// reliable connection when both are killed under it: the API has no callback for that, so the federate's next
// calls raise RTIinternalError saying that the TCP connection is broken, in every processing model, and none of
// them hangs on the service-call lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <RTI.hh>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Lost13";

std::size_t occurrences(std::string const& text, std::string const& word) {
  std::size_t count = 0;
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size())) ++count;
  return count;
}

// What the process writes on its standard output and error while the object lives goes to a file.
class OutputToFile {
 public:
  explicit OutputToFile(std::string const& path) {
    std::fflush(stdout);
    std::fflush(stderr);
    mySaved[0] = ::dup(1);
    mySaved[1] = ::dup(2);
    int const fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd >= 0) {
      ::dup2(fd, 1);
      ::dup2(fd, 2);
      ::close(fd);
    }
  }
  ~OutputToFile() {
    std::fflush(stdout);
    std::fflush(stderr);
    for (int i = 0; i < 2; ++i) {
      if (mySaved[i] < 0) continue;
      ::dup2(mySaved[i], i + 1);
      ::close(mySaved[i]);
    }
  }
  OutputToFile(OutputToFile const&) = delete;
  OutputToFile& operator=(OutputToFile const&) = delete;

 private:
  int mySaved[2] = {-1, -1};
};

struct Case {
  int model;
  int port;
  char const* group;
};

class ConnectionLost13 : public testing::TestWithParam<Case> {};

TEST_P(ConnectionLost13, KilledDorazadAndHubrelayAreReportedOnTheNextCall) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("lost13");
    daztest::Network net;
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const wide = daztest::federateSettings(
        false,
        "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_processingModel " +
            std::to_string(c.model) + ")\n",
        net);
    useSettings(dir, "federate.rid", std::string(wide.begin(), wide.end()));
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti = createdAmbassador(theFederation);
    ASSERT_TRUE(rti) << dorazad.log();
    rti->joinFederationExecution("Alone", theFederation, &federate);
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    rti->publishObjectClass(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
    tickFor(*rti, 0.3);

    pid_t const hubrelay = dorazad.hubrelayPid();
    ASSERT_GT(hubrelay, 0);
    ::kill(hubrelay, SIGKILL);
    dorazad.killDorazad();

    // Ticks until a call fails; the loss must surface within the bound.
    std::string failure;
    std::vector<std::string> later;
    std::string const written = dir.file("lost.log");
    {
      OutputToFile const capture(written);
      auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (failure.empty() && std::chrono::steady_clock::now() < end)
        failure = failureOf([&] { rti->tick(0.01, 0.05); });
      for (int i = 0; i < 3; ++i) later.push_back(failureOf([&] { rti->tick(0.01, 0.05); }));
    }
    EXPECT_NE(std::string::npos, failure.find("TCP connection has been broken")) << "the loss: " << failure;
    EXPECT_EQ(0u, failure.rfind("RTIinternalError", 0)) << failure;
    // The lock of the failed call is free again: later ticks fail the same way rather than hang or pass, and each
    // says why on the warning stream.
    for (std::string const& again : later)
      EXPECT_NE(std::string::npos, again.find("TCP connection has been broken")) << "a later tick: " << again;
    std::string const text = QorTest::readFile(written);
    std::string const warning = "TCP connection has been broken. Perhaps the dorazad is no longer running.\n";
    EXPECT_LE(later.size(), occurrences(text, warning)) << text.substr(0, 2000);
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, ConnectionLost13,
                         testing::Values(Case{0, 27461, "239.17.0.61"}, Case{1, 27462, "239.17.0.62"},
                                         Case{2, 27463, "239.17.0.63"}, Case{3, 27464, "239.17.0.64"}),
                         [](testing::TestParamInfo<Case> const& info) {
                           return "Model" + std::to_string(info.param.model);
                         });

}  // namespace
