// Callbacks that arrived before an unsubscribe or a resign but were not yet delivered: once the service has
// returned, the federate gets no reflection of the class it left, and after a resign nothing of the federation it
// left, also once it has joined another; also when the object's owner removed it after the burst. Without a cut
// the reflections that came ahead of such a removal all come, before it. The burst arrives while the receiver
// does not evoke, so that it waits in the receiver (captured on the receive thread in processing model 2, read in
// the others) when the service is called. Through the dorazad and without it (where both federations are known
// only by their names).
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>
#include <thread>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using Clock = std::chrono::steady_clock;

// The burst's size sets both thresholds of the test: without a cut at least 800 reflections must
// come after the flag is set, and with a cut through the dorazad fewer than 400 (half) may have
// come before it.
constexpr int theUpdates = 800;

// The service the receiver calls while the burst waits. With None it calls no service and only
// sets cutDone, so the whole waiting burst is counted in after.
enum class Cut { Unsubscribe, Resign, None };

// An aggregate filled by position: removed stands last with a default, so a case that gives only
// four values has no removal.
struct Case {
  int model;
  Cut cut;
  bool dorazad;
  char const* name;
  bool removed = false;  // the sender deletes its car after the burst
};
// GoogleTest finds this function through the argument's namespace and prints the case by name
// instead of as raw bytes.
void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

// Sorts the reflections by the moment they are delivered: before until the test body sets cutDone,
// after from then on. The members are atomic because with immediate callbacks the deliveries may
// run on another thread than the one that sets the flag and reads the counts.
class Counter : public rti1516e::NullFederateAmbassador {
 public:
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    if (cutDone)
      ++after;
    else
      ++before;
    // Counted on top of before or after, so this number judges only the order of reflections and
    // removal, whatever the cut.
    if (removed) ++afterRemoval;
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::VariableLengthData const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    removed = true;
  }
  std::atomic<int> before{0};
  std::atomic<int> after{0};
  std::atomic<bool> cutDone{false};
  std::atomic<bool> removed{false};
  std::atomic<int> afterRemoval{0};
};

std::wstring settingsOf(Case const& c, std::string const& extra = std::string()) {
  std::string const model = "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n";
  if (c.dorazad) return federateSettings(false, extra + model);
  // Widening char by char is enough because the text is plain ASCII; for model 2 it reads "(setqb
  // RTI_processingModel 2)" and a line end.
  std::wstring const wide(model.begin(), model.end());
  // Without the dorazad the burst comes as datagrams, and those that find a full socket buffer are
  // lost, not held back. Hence the large receive buffer.
  return QorTest::steps::withoutDorazad(L"239.17.0.31", 15031) + L" (setqb RTI_socketReceiveBufferSize 4000000) " +
         wide;
}

std::unique_ptr<rti1516e::RTIambassador> connectAs(rti1516e::FederateAmbassador& federate, Case const& c,
                                                   rti1516e::CallbackModel callbacks) {
  if (c.dorazad) return connectedWith(federate, settingsOf(c), callbacks);
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, callbacks, settingsOf(c));
  return rti;
}

// Evokes (or, with immediate callbacks, waits) for the seconds.
void pass(rti1516e::RTIambassador& rti, bool immediate, double seconds) {
  // The clock is read only between turns, so a pass may overrun its time by one sleep or one
  // evoke.
  auto const end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (immediate)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    else
      rti.evokeMultipleCallbacks(0.01, 0.05);
  }
}

class CapturedCallbackCut : public ::testing::TestWithParam<Case> {};

TEST_P(CapturedCallbackCut, NothingOfWhatWasLeftComesAfterTheServiceReturned) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("callback-cut");
    std::unique_ptr<DorazadRun> dorazad;
    if (c.dorazad) {
      // Started and checked before either federate process exists, as both connect to it at once.
      dorazad = std::make_unique<DorazadRun>(dir);
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    std::string const output = dir.file("receiver.log");
    ChildFederate receiver([&](ChildFederate& self) {
      // The child's standard output and error both go to this file, which the parent reads after
      // the child has finished and appends to its failure messages.
      if (!std::freopen(output.c_str(), "w", stdout)) return 6;
      ::dup2(::fileno(stdout), 2);
      Counter federate;
      // Model 3 is run with immediate callbacks, the others with evoked ones; this flag also
      // decides whether pass() sleeps or evokes.
      bool const immediate = c.model == 3;
      auto rti = connectAs(federate, c, immediate ? rti1516e::HLA_IMMEDIATE : rti1516e::HLA_EVOKED);
      createIfMissing(*rti, L"CutLeft", theVehicles);
      rti->joinFederationExecution(L"receiver", L"Driver", L"CutLeft", {theVehicles});
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")});
      // The parent starts the sender only after this report, so the federation exists and the
      // subscription is in place before the car is registered.
      self.report(1);
      // The sender's car reflected first, then the burst while this federate does not evoke.
      for (int i = 0; i < 1000 && federate.before == 0; ++i) pass(*rti, immediate, 0.02);
      // A count above zero lets the parent start the burst. After 1000 passes of 0.02 s, about 20
      // s, without a reflection it is 0 and the parent gives up.
      self.report(federate.before.load());
      if (self.awaitWord(40000) != 'g') return 4;
      // The sender has finished its burst by now, and this pause lets it arrive. Evoking here
      // would deliver the very callbacks that the cut is meant to catch.
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      if (c.cut == Cut::None) {
        // Set before evoking resumes, so with evoked callbacks the waiting burst is counted in
        // after.
        federate.cutDone = true;
        // Waits up to 400 times 0.02 s, about 8 s, for the removal. The half second that follows
        // gives a reflection delivered too late the chance to be counted in afterRemoval.
        for (int i = 0; i < 400 && !federate.removed; ++i) pass(*rti, immediate, 0.02);
        pass(*rti, immediate, 0.5);
      } else if (c.cut == Cut::Unsubscribe) {
        rti->unsubscribeObjectClass(vehicle);
        // Set only once the service has returned: a reflection delivered during the call itself
        // still counts as before.
        federate.cutDone = true;
        pass(*rti, immediate, 2.0);
      } else {
        rti->resignFederationExecution(rti1516e::NO_ACTION);
        // Set before the next evoke and before the second join, so a leftover from CutLeft counts
        // as after even if it comes while joined to CutJoined.
        federate.cutDone = true;
        pass(*rti, immediate, 1.0);
        // Another federation with the same object model; its own federates' cars would be new to this one.
        createIfMissing(*rti, L"CutJoined", theVehicles);
        rti->joinFederationExecution(L"receiver", L"Driver", L"CutJoined", {theVehicles});
        // The handles are asked for again, since those obtained in CutLeft belong to that
        // federation execution.
        rti1516e::ObjectClassHandle const again = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
        rti->subscribeObjectClassAttributes(again, {rti->getAttributeHandle(again, L"position")});
        pass(*rti, immediate, 1.5);
      }
      std::printf("reflections before %d, after %d; removed %d, reflections after the removal %d\n",
                  federate.before.load(), federate.after.load(), federate.removed ? 1 : 0,
                  federate.afterRemoval.load());
      std::fflush(stdout);
      // The parent reads these three numbers in this order: before, after, afterRemoval.
      self.report(federate.before.load());
      self.report(federate.after.load());
      // The value -1 means that no removal came, which a plain 0 could not be told from.
      self.report(federate.removed ? federate.afterRemoval.load() : -1);
      self.awaitWord();
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      if (c.dorazad) {
        // Destroying is refused while a federate is still joined, and the sender may not have left
        // CutLeft yet. The outcome does not matter to the test, so the exception is dropped.
        try {
          rti->destroyFederationExecution(c.cut == Cut::Resign ? L"CutJoined" : L"CutLeft");
        } catch (rti1516e::Exception const&) {
        }
      }
      rti->disconnect();
      return 0;
    });
    long long step = 0, reflected = 0;
    ASSERT_TRUE(receiver.read(step, 30000)) << "the receiver did not join in time";
    ChildFederate sender([&](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connectAs(federate, c, rti1516e::HLA_EVOKED);
      createIfMissing(*rti, L"CutLeft", theVehicles);
      rti->joinFederationExecution(L"sender", L"Driver", L"CutLeft", {theVehicles});
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
      rti->publishObjectClassAttributes(vehicle, {position});
      rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
      self.report(1);
      // The receiver discovers the car with its first update.
      std::vector<char> value(64, 'p');
      char word = 0;
      // Repeats the update until the parent says 's', which it does only after the receiver has
      // reported a reflection. The bound is 400 waits of 0.1 s, about 40 s.
      for (int i = 0; i < 400 && !word; ++i) {
        rti->updateAttributeValues(car, {{position, rti1516e::VariableLengthData(value.data(), value.size())}},
                                   rti1516e::VariableLengthData());
        word = self.evokeUntilWord(*rti, 0.1);
      }
      if (word != 's') return 4;
      for (int n = 0; n < theUpdates; ++n) {
        rti->updateAttributeValues(car, {{position, rti1516e::VariableLengthData(value.data(), value.size())}},
                                   rti1516e::VariableLengthData());
        // Datagrams are paced so that the receiving socket keeps them.
        if (!c.dorazad && n % 50 == 49) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // With both times zero this gives the sender's RTI a turn every 64 updates without holding
        // up the burst.
        if (n % 64 == 0) rti->evokeMultipleCallbacks(0.0, 0.0);
      }
      // Deleted after the last update by the same federate, so a reflection that the receiver gets
      // after the removal is out of order.
      if (c.removed) rti->deleteObjectInstance(car, rti1516e::VariableLengthData());
      self.report(2);
      // The sender stays joined until 'q', because its resign deletes its objects and would
      // otherwise bring a removal into the cases that have none.
      self.evokeUntilWord(*rti, 50.0);
      rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
      rti->disconnect();
      return 0;
    });
    bool const ready = sender.read(step, 30000) && receiver.read(reflected, 30000) && reflected > 0;
    if (ready) sender.say('s');
    bool const sent = ready && sender.read(step, 30000);
    if (sent) receiver.say('g');
    long long before = 0, after = 0, afterRemoval = 0;
    bool const reported = sent && receiver.read(before, 40000) && receiver.read(after) && receiver.read(afterRemoval);
    receiver.say('q');
    sender.say('q');
    EXPECT_EQ(0, sender.finish());
    EXPECT_EQ(0, receiver.finish());
    std::string const text = QorTest::readFile(output);
    ASSERT_TRUE(ready) << "the receiver did not reflect the sender's car\n" << text;
    ASSERT_TRUE(reported) << "the receiver did not report in time\n" << text;
    if (c.cut == Cut::None) {
      // At least, not exactly, 800: updates sent while the car was being discovered may still be
      // waiting and are counted too.
      EXPECT_GE(after, theUpdates) << "reflections that came ahead of the removal were lost\n" << text;
      EXPECT_EQ(0, afterRemoval) << "reflections delivered after the removal, or no removal (-1)\n" << text;
      // The checks below hold for a cut only; here a large after is what is wanted.
      return;
    }
    EXPECT_EQ(0, after) << "reflections delivered after the service had returned\n" << text;
    if (c.removed) {
      // Unsubscribing ends the reflections, but the removal of a car already discovered must still
      // reach the federate.
      EXPECT_NE(-1, afterRemoval) << "the removal did not come\n" << text;
    }
    if (c.dorazad && c.model != 3) {
      // Shows that the burst was really waiting when the service was called; otherwise an after of
      // 0 would prove nothing. Model 3 is left out because its callbacks come without evoking,
      // also during the pause.
      EXPECT_LT(before, theUpdates / 2) << "the burst was delivered before the cut\n" << text;
    }
  });
}

// The names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cuts, CapturedCallbackCut,
                         ::testing::Values(Case{2, Cut::Unsubscribe, true, "Model2UnsubscribeThroughDorazad"},
                                           Case{2, Cut::Resign, true, "Model2ResignThroughDorazad"},
                                           Case{2, Cut::Unsubscribe, false, "Model2UnsubscribeWithoutDorazad"},
                                           Case{2, Cut::Resign, false, "Model2ResignWithoutDorazad"},
                                           Case{0, Cut::Unsubscribe, true, "Model0UnsubscribeThroughDorazad"},
                                           Case{1, Cut::Resign, true, "Model1ResignThroughDorazad"},
                                           Case{3, Cut::Unsubscribe, true, "Model3UnsubscribeThroughDorazad"},
                                           // The owner removes the car after the burst.
                                           Case{2, Cut::Unsubscribe, true, "Model2UnsubscribeAfterRemoval", true},
                                           Case{2, Cut::None, true, "Model2RemovalAfterTheBurst", true},
                                           Case{1, Cut::None, true, "Model1RemovalAfterTheBurst", true}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
