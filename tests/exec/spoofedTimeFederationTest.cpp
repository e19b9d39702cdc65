// A process that merely connected to the hubrelay cannot let a constrained federate be granted past the regulator
// by advancing the regulator in its name under the wildcard federation handle or the federation's name: the
// hubrelay drops it (the executive would too), the regulator's bound stands, and the regulator's own advance still
// frees the grant. The real dorazad
// and hubrelay, standard-API federates in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <string>

#include "../common/privateNetns.h"
#include "../common/rawRtiClient.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "rtiMsgs.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

class Timed : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  bool regulating = false, constrained = false;
  double granted = -1.0;
};

std::wstring const theFederation = L"Spoofed";

// A federate steered by words; it first reports its federate handle as the protocol carries it (16 bits).
//   'r' regulating with lookahead 1, 'c' constrained (1 once enabled);
//   'a' an advance to 10: the time granted times 10 within 3 s, or -1; 'g' the same, waiting up to 10 s;
//   'b' an advance to 20: the time granted times 10, or -1; 'x' resigns and leaves (no report).
int steered(ChildFederate& self, bool create) {
  Timed federate;
  auto rti = daztest::connected(federate);
  if (create) rti->createFederationExecution(theFederation, daztest::theVehicles);
  auto handle = rti->joinFederationExecution(L"", L"Timed", theFederation, {daztest::theVehicles});
  self.report(static_cast<long long>(daztest::handleValue(handle) & 0xFFFF));
  auto grantOf = [&](double target, double seconds) {
    evokeUntil(
        *rti, [&] { return federate.granted >= target; }, seconds);
    return federate.granted >= target ? static_cast<long long>(federate.granted * 10) : -1;
  };
  for (;;) {
    char const word = self.evokeUntilWord(*rti, 60.0);
    if (word == 'r') {
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
      self.report(evokeUntil(*rti, [&] { return federate.regulating; }) ? 1 : 0);
    } else if (word == 'c') {
      rti->enableTimeConstrained();
      self.report(evokeUntil(*rti, [&] { return federate.constrained; }) ? 1 : 0);
    } else if (word == 'a') {
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(10.0));
      self.report(grantOf(10.0, 3.0));
    } else if (word == 'g') {
      self.report(grantOf(10.0, 10.0));
    } else if (word == 'b') {
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(20.0));
      self.report(grantOf(20.0, 10.0));
    } else {
      break;
    }
  }
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (create) daztest::destroyOnceResigned(*rti, theFederation);
  rti->disconnect();
  return 0;
}

long long ask(ChildFederate& f, char word, int millis = 20000) {
  f.say(word);
  long long value = -99;
  EXPECT_TRUE(f.read(value, millis)) << "no answer to '" << word << "'";
  return value;
}

std::unique_ptr<ChildFederate> start(daztest::DorazadRun& dorazad, bool create, long long& handle) {
  auto f = std::make_unique<ChildFederate>([create](ChildFederate& self) { return steered(self, create); }, 90);
  EXPECT_TRUE(f->read(handle, 30000)) << "a federate did not join\n" << dorazad.log();
  return f;
}

TEST(SpoofedTimeFederation, AnAdvanceInTheRegulatorsNameFromAnotherProcessGrantsNobodyPastIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("daz-spoofed-time");
    daztest::DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad did not start";
    long long regulatorHandle = 0, other = 0;
    auto regulator = start(dorazad, true, regulatorHandle);
    auto constrained = start(dorazad, false, other);
    ASSERT_EQ(1, ask(*regulator, 'r'));
    ASSERT_EQ(1, ask(*constrained, 'c'));

    // The regulator stays at 0 with lookahead 1; a process of no federate asks to advance it to 1e6.
    RawRtiClient intruder(static_cast<unsigned short>(daztest::thePort));
    ASSERT_FALSE(intruder.readKind(DtConnectMsgKind).empty()) << "the hubrelay did not greet the intruder";
    for (bool byName : {false, true}) {
      DtTimeAdvanceRequestMsg advance;
      advance.setTime(rti1516e::HLAfloat64Time(1e6));
      advance.setLookahead(rti1516e::HLAfloat64Interval(1.0));
      if (byName)
        advance.setFedEx(QORRti::DtString("Spoofed"));
      else
        advance.setFedEx(0);
      advance.setFederateHandle(static_cast<unsigned long>(regulatorHandle));
      ASSERT_TRUE(intruder.send(std::vector<unsigned char>(advance.bytes(), advance.bytes() + advance.length())));
    }
    EXPECT_EQ(-1, ask(*constrained, 'a')) << "granted past the regulator at 0\n" << dorazad.log();

    // The regulator's own advance frees the grant.
    EXPECT_EQ(200, ask(*regulator, 'b'));
    EXPECT_EQ(100, ask(*constrained, 'g'));
    for (auto* f : {constrained.get(), regulator.get()}) f->say('x');
    EXPECT_EQ(0, constrained->finish());
    EXPECT_EQ(0, regulator->finish());
    dorazad.stop();
  });
}

}  // namespace
