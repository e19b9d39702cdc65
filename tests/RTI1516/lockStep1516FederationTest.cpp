// 1516-2000 federates in lock-step through a real dorazad and its hubrelay, in each processing model: two advance
// by 1, regulating and constrained; a third joins while they run, regulates and is constrained, advances with
// them, then resigns and stays connected while they go on. Every bound the dorazad sends must be taken: none is
// refused as missing or undecodable (neither in a federate's warnings nor in the dorazad's log), and every
// request is granted at its time.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theFederation = L"LockStep2000";
int const theSteps = 30;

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
    if (!advancing || valueOf(time) != requested) ++wrongGrants;
    granted = valueOf(time);
    advancing = false;
  }
  std::atomic<bool> regulating{false}, constrained{false}, advancing{false};
  std::atomic<double> granted{0}, requested{0};
  std::atomic<long long> wrongGrants{0};
};

// A federate's run (role 0 and 1 early, 2 late). The early ones report -1 when ready, wait for 'g' and take
// theSteps steps (the first reports its fifth step); the late one waits for 'j', then joins, takes five steps, resigns and stays connected
// for a while. Each then reports: grants wrong, steps granted, bounds refused.
int runStepper(ChildFederate& self, int role, int model) {
  bool const late = role == 2;
  CaptureNotify warnings(QORRti::DtWarn);
  Stepper federate;
  auto rti = fed1516::ambassador(
      daztest::federateSettings(false, "(setqb RTI_processingModel " + std::to_string(model) + ")\n"), 20);
  if (late) {
    // Connected while the others advance: it sees their bounds before it joins.
    char word = 0;
    QorTest::steps::evokeUntil(*rti, [&] { return (word = self.awaitWord(0)) != 0; }, 60);
    if (word != 'j') return 2;
  }
  fed1516::createIfMissing(*rti, theFederation);
  rti->joinFederationExecution(L"stepper" + std::to_wstring(role), theFederation, federate);
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  auto const until = [&](auto const& done) { return QorTest::steps::evokeUntil(*rti, done, 20); };
  rti->enableTimeRegulation(*fed1516::intervalOf(*factory, 1.0));
  if (!until([&] { return federate.regulating.load(); })) return 3;
  rti->enableTimeConstrained();
  if (!until([&] { return federate.constrained.load(); })) return 4;
  if (!late) {
    self.report(-1);
    char word = 0;
    QorTest::steps::evokeUntil(*rti, [&] { return (word = self.awaitWord(0)) != 0; }, 60);
    if (word != 'g') return 5;
  }
  int const steps = late ? 5 : theSteps;
  int granted = 0;
  for (int i = 0; i < steps; ++i) {
    federate.requested = federate.granted + 1;
    federate.advancing = true;
    rti->timeAdvanceRequest(*fed1516::timeAt(*factory, federate.requested));
    if (!until([&] { return !federate.advancing.load(); })) break;
    ++granted;
    if (role == 0 && i == 4) self.report(5);
  }
  rti->resignFederationExecution(rti1516::NO_ACTION);
  if (late) QorTest::steps::evokeFor(*rti, 1.5);
  try {
    fed1516::destroyOnceResigned(*rti, theFederation, 50);
  } catch (rti1516::FederationExecutionDoesNotExist const&) {
  }
  std::string const warned = warnings.all();
  long long refused = 0;
  for (auto at = warned.find("refused"); at != std::string::npos; at = warned.find("refused", at + 1)) ++refused;
  self.report(federate.wrongGrants);
  self.report(granted);
  self.report(refused);
  return 0;
}

class LockStep1516Federation : public ::testing::TestWithParam<int> {};

TEST_P(LockStep1516Federation, EveryBoundIsTakenAndEveryRequestGranted) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int const model = GetParam();
    QorTest::TempDir dir("lockstep-2000");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate first([model](ChildFederate& self) { return runStepper(self, 0, model); }, 90);
    ChildFederate second([model](ChildFederate& self) { return runStepper(self, 1, model); }, 90);
    ChildFederate late([model](ChildFederate& self) { return runStepper(self, 2, model); }, 90);
    long long ready = 0;
    ASSERT_TRUE(first.read(ready, 60000) && ready == -1) << "the first did not get ready";
    ASSERT_TRUE(second.read(ready, 60000) && ready == -1) << "the second did not get ready";
    first.say('g');
    second.say('g');
    long long step = 0;
    ASSERT_TRUE(first.read(step, 60000) && step == 5) << "the first did not get to its fifth step";
    late.say('j');
    struct Expected {
      ChildFederate* child;
      char const* name;
      long long steps;
    } const all[] = {{&first, "first", theSteps}, {&second, "second", theSteps}, {&late, "late", 5}};
    for (Expected const& e : all) {
      SCOPED_TRACE(e.name);
      long long wrong = -1, granted = -1, refused = -1;
      ASSERT_TRUE(e.child->read(wrong, 90000) && e.child->read(granted) && e.child->read(refused))
          << "no findings\n"
          << dorazad.log();
      EXPECT_EQ(0, wrong) << "grants at times not asked for";
      EXPECT_EQ(e.steps, granted) << "a request was never granted";
      EXPECT_EQ(0, refused) << "bounds refused";
    }
    for (Expected const& e : all) EXPECT_EQ(0, e.child->finish(30.0)) << e.name;
    std::string const log = dorazad.log();
    EXPECT_EQ(std::string::npos, log.find(" refused: its ")) << log;
  });
}

INSTANTIATE_TEST_SUITE_P(Models, LockStep1516Federation, ::testing::Values(0, 1, 2, 3),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
