// Every federate reaches the dorazad through one hubrelay: when the relay stops for longer than the federate
// time-out, all of them fall silent at once, and it is the relay that is silent, not they. The real dorazad and
// hubrelay and standard-API federates in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

daztest::Network stallNetwork() {
  daztest::Network net;
  net.federateTimeout = "2.0";
  return net;
}

class Watching : public rti1516e::NullFederateAmbassador {
 public:
  void connectionLost(std::wstring const&) override { lost = true; }
  std::atomic<bool> lost{false};
};

// A member of the federation: reports 1 once joined, evokes until told, then reports whether it was ever told it
// was lost and resigns ('q'); a resignation the RTI refuses gives exit code 4.
int member(ChildFederate& self, std::wstring const& name) {
  Watching federate;
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, std::string(), stallNetwork()));
  daztest::createIfMissing(*rti, L"Stall", daztest::theVehicles);
  rti->joinFederationExecution(name, L"Crew", L"Stall");
  self.report(1);
  for (;;) {
    char const word = self.evokeUntilWord(*rti, 60.0);
    if (word == 'r') {
      self.report(federate.lost ? 2 : 1);
      continue;
    }
    break;
  }
  try {
    rti->resignFederationExecution(rti1516e::NO_ACTION);
  } catch (...) {
    return 4;
  }
  rti->disconnect();
  return 0;
}

// What stops for two and a half federate time-outs and then goes on where it stopped, and which members the
// dorazad may take for lost: none when it is the relay they all reach it through, the one member when it is
// that member itself.
struct StallCase {
  char const* name;
  int stopped;  // -1 the hubrelay, else the member of that number
};

class StalledHubrelayFederation : public ::testing::TestWithParam<StallCase> {};

TEST_P(StalledHubrelayFederation, OnlyAMemberThatFellSilentItselfLosesItsPlace) {
  StallCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-stall");
    daztest::DorazadRun dorazad(dir, false, stallNetwork());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> members;
    std::vector<std::string> const names = {"one", "two", "three"};
    for (std::string const& name : names) {
      std::wstring const wide(name.begin(), name.end());
      members.push_back(
          std::make_unique<ChildFederate>([wide](ChildFederate& self) { return member(self, wide); }, 120));
      long long joined = 0;
      ASSERT_TRUE(members.back()->read(joined, 30000)) << "a member did not join\n" << dorazad.log();
    }
    pid_t const stopped = c.stopped < 0 ? dorazad.hubrelayPid() : members[c.stopped]->pid();
    ASSERT_GT(stopped, 0);
    ASSERT_EQ(0, ::kill(stopped, SIGSTOP));
    std::this_thread::sleep_for(std::chrono::seconds(5));
    ASSERT_EQ(0, ::kill(stopped, SIGCONT));
    // Past another time-out after the stop ended: a member wrongly taken for lost would be gone by then.
    std::this_thread::sleep_for(std::chrono::seconds(3));
    for (int i = 0; i < static_cast<int>(members.size()); ++i) {
      if (i == c.stopped) continue;
      members[i]->say('r');
      long long state = 0;
      ASSERT_TRUE(members[i]->read(state, 20000)) << names[i] << " stopped answering\n" << dorazad.log();
      EXPECT_EQ(1, state) << names[i] << " was told it was lost\n" << dorazad.log();
    }
    for (auto& m : members) m->say('q');
    for (int i = 0; i < static_cast<int>(members.size()); ++i) {
      int const code = members[i]->finish(30.0);
      // The stopped member learns of its removal when it evokes again.
      if (i == c.stopped)
        EXPECT_NE(0, code) << names[i];
      else
        EXPECT_EQ(0, code) << names[i] << "\n" << dorazad.log();
    }
    std::string const log = dorazad.stop();
    // The silence is laid where it lies.
    EXPECT_EQ(c.stopped < 0, log.find("The hubrelay this dorazad is connected to") != std::string::npos) << log;
    for (int i = 0; i < static_cast<int>(names.size()); ++i)
      EXPECT_EQ(i == c.stopped, log.find("Lost contact with " + names[i]) != std::string::npos) << names[i] << "\n"
                                                                                                << log;
  });
}

INSTANTIATE_TEST_SUITE_P(Stops, StalledHubrelayFederation,
                         ::testing::Values(StallCase{"Hubrelay", -1}, StallCase{"OneMember", 1}),
                         [](::testing::TestParamInfo<StallCase> const& info) { return info.param.name; });

}  // namespace
