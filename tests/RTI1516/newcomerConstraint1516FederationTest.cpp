// 1516-2000 federates through a real dorazad and its hubrelay: a regulator with zero lookahead that comes while two
// others wait in next-message requests starts an epsilon above them and asks for constraint there; the one
// regulator holding them all back then resigns. The newcomer's constraint, and then every federate's grants, must
// still come.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dorazad1516.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theFederation = L"Newcomer2000";
int const theBoundSeconds = 10;

double valueOf(rti1516::LogicalTime const& time) {
  rti1516::VariableLengthData const bytes = time.encode();
  if (bytes.size() != 8) return -1;
  auto const* b = static_cast<unsigned char const*>(bytes.data());
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = (bits << 8) | b[i];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

class Stepper : public rti1516::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516::LogicalTime const& time) override {
    granted = std::max(granted.load(), valueOf(time));
    regulating = true;
  }
  void timeConstrainedEnabled(rti1516::LogicalTime const& time) override {
    granted = std::max(granted.load(), valueOf(time));
    constrained = true;
  }
  void timeAdvanceGrant(rti1516::LogicalTime const& time) override {
    double const at = valueOf(time);
    if (!advancing || at > requested || at < granted) ++wrongGrants;
    granted = at;
    advancing = false;
  }
  std::atomic<bool> regulating{false}, constrained{false}, advancing{false};
  std::atomic<double> granted{0}, requested{0};
  std::atomic<long long> wrongGrants{0};
};

// Role 0 and 1 walk by next-message requests to step 5 once told 'g' (reporting -1 when constrained and -2 once
// they asked); 2 only regulates, reports -1 and resigns when told 'r'; 3 joins when told 'j', reports -1 once it
// regulates and asks for constraint, then walks too. The walkers report 1 when they got to their end (-101: the
// constraint did not come, minus a step: its grant did not), then their wrong grants.
int runMember(ChildFederate& self, int role) {
  Stepper federate;
  auto rti = fed1516::ambassador(daztest::federateSettings(false, ""), 20);
  auto const until = [&](auto const& done, double seconds) { return QorTest::steps::evokeUntil(*rti, done, seconds); };
  auto const word = [&] {
    char heard = 0;
    QorTest::steps::evokeUntil(
        *rti, [&] { return (heard = self.awaitWord(0)) != 0; }, 60);
    return heard;
  };
  if (role == 3 && word() != 'j') return 2;
  fed1516::createIfMissing(*rti, theFederation);
  rti->joinFederationExecution(L"member" + std::to_wstring(role), theFederation, federate);
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  rti->enableTimeRegulation(*fed1516::intervalOf(*factory, 0.0));
  if (!until([&] { return federate.regulating.load(); }, 20)) return 3;
  if (role == 2) {
    self.report(-1);
    if (word() != 'r') return 6;
    rti->resignFederationExecution(rti1516::NO_ACTION);
    return 0;
  }
  rti->enableTimeConstrained();
  if (role == 3) self.report(-1);
  int ended = until([&] { return federate.constrained.load(); }, theBoundSeconds) ? 1 : -101;
  if (role != 3) {
    self.report(-1);
    if (word() != 'g') return 7;
  }
  bool asked = false;
  for (int step = static_cast<int>(std::floor(federate.granted)) + 1; ended == 1 && step <= 5; ++step) {
    federate.requested = step;
    federate.advancing = true;
    rti->nextMessageRequest(*fed1516::timeAt(*factory, step));
    if (role != 3 && !asked) self.report(-2);
    asked = true;
    if (!until([&] { return !federate.advancing.load(); }, theBoundSeconds)) ended = -step;
  }
  self.report(ended);
  self.report(federate.wrongGrants);
  rti->resignFederationExecution(rti1516::NO_ACTION);
  try {
    fed1516::destroyOnceResigned(*rti, theFederation, 50);
  } catch (rti1516::FederationExecutionDoesNotExist const&) {
  }
  return 0;
}

TEST(NewcomerConstraint1516Federation, ConstraintAndGrantsComeWhenTheRegulatorHoldingThemBackResigns) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("newcomer-2000");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> children;
    auto const start = [&](int role) {
      children.push_back(
          std::make_unique<ChildFederate>([role](ChildFederate& self) { return runMember(self, role); }, 90));
    };
    long long word = 0;
    start(2);
    ASSERT_TRUE(children[0]->read(word, 30000) && word == -1) << "the holder does not regulate";
    start(0);
    start(1);
    start(3);
    for (int i = 1; i <= 2; ++i)
      ASSERT_TRUE(children[i]->read(word, 30000) && word == -1) << "walker " << i - 1 << " is not constrained";
    for (int i = 1; i <= 2; ++i) children[i]->say('g');
    for (int i = 1; i <= 2; ++i)
      ASSERT_TRUE(children[i]->read(word, 30000) && word == -2) << "walker " << i - 1 << " did not ask";
    children[3]->say('j');
    ASSERT_TRUE(children[3]->read(word, 30000) && word == -1) << "the newcomer does not regulate";
    children[0]->say('r');
    char const* const names[] = {"holder", "walker 0", "walker 1", "newcomer"};
    for (int i = 1; i <= 3; ++i) {
      SCOPED_TRACE(names[i]);
      long long ended = 0, wrong = -1;
      ASSERT_TRUE(children[i]->read(ended, 30000) && children[i]->read(wrong)) << "no findings\n" << dorazad.stop();
      EXPECT_EQ(1, ended) << "the constraint (-101) or the grant of a step (minus it) did not come";
      EXPECT_EQ(0, wrong) << "grants at times the requests did not allow";
    }
    for (auto& child : children) EXPECT_EQ(0, child->finish(30.0));
  });
}

}  // namespace
