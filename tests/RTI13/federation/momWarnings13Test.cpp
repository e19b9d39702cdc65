// What the HLA 1.3 MOM says when a federate joins, without a dorazad and through a real dorazad and hubrelay
// (handing the FED file out or not), each in a private network namespace: with a FED file that has every
// Manager attribute it says nothing, also when the FED file comes back from the dorazad merged with the standard
// MIM; with one that lacks an attribute of Manager.Federate it says so once, and nothing of Manager.Federation.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "captureNotify.h"
#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

struct Mode13 {
  char const* name;
  bool dorazad;
  bool distribute;
  int port;
  char const* group;
};

daztest::Network networkOf(Mode13 const& mode) {
  daztest::Network net = daztest::networkWith("(setqb RTI_momServiceAvailable 1)\n");
  net.port = mode.port;
  net.group = mode.group;
  return net;
}

std::string settingsOf(Mode13 const& mode) {
  if (!mode.dorazad) return withoutDorazad(mode.group, mode.port, "(setqb RTI_momServiceAvailable 1)\n");
  std::wstring const wide = daztest::federateSettings(mode.distribute, std::string(), networkOf(mode));
  return std::string(wide.begin(), wide.end());
}

std::string momFed() {
  std::ifstream in(QOR_TEST_DATA_DIR "/mom13.fed");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::size_t count(std::string const& text, std::string const& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// What the warning stream printed while the federate created and joined the federation from the FED file.
std::string warningsOfJoin(char const* federation, std::string const& fed) {
  CaptureNotify warnings(QORRti::DtWarn);
  NullFederateAmbassador federate;
  auto rti = joinedTo(federation, "Joiner", federate, fed);
  std::string const said = warnings.text();
  resignAndDestroy(*rti, federation);
  return said;
}

class MomWarnings13 : public ::testing::TestWithParam<Mode13> {};

TEST_P(MomWarnings13, AJoinTellsOnlyWhatTheFedFileLacksAndOnce) {
  Mode13 const mode = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("momwarn13");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (mode.dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir, mode.distribute, networkOf(mode));
      ASSERT_TRUE(dorazad->forwarderStarted()) << dorazad->log();
    }
    useSettings(dir, "federate.rid", settingsOf(mode));
    std::string const full = momFed();
    std::string const line = "(attribute FEDid reliable receive)";
    std::string lacking = full;
    std::size_t const first = lacking.find(line);
    ASSERT_NE(std::string::npos, first);
    lacking.erase(first, line.size());
    ASSERT_NE(std::string::npos, lacking.find(line)) << "Manager.Federation keeps its own";

    std::string const federateWarning = "Not all Manager.Federate attributes found in fom\n";
    std::string const federationWarning = "Not all Manager.Federation attributes found in fom\n";
    std::string const whole = warningsOfJoin("Whole13", dir.file("whole13.fed", full));
    EXPECT_EQ(0u, count(whole, federateWarning)) << whole;
    EXPECT_EQ(0u, count(whole, federationWarning)) << whole;
    std::string const partial = warningsOfJoin("Partial13", dir.file("partial13.fed", lacking));
    EXPECT_EQ(1u, count(partial, federateWarning)) << partial;
    EXPECT_EQ(0u, count(partial, federationWarning)) << partial;
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, MomWarnings13,
                         ::testing::Values(Mode13{"WithoutDorazad", false, false, 27541, "239.17.0.141"},
                                           Mode13{"Dorazad", true, false, 27542, "239.17.0.142"},
                                           Mode13{"DorazadDistributing", true, true, 27543, "239.17.0.143"}),
                         [](::testing::TestParamInfo<Mode13> const& info) { return std::string(info.param.name); });

}  // namespace
