// A burst that mixes best-effort and reliable updates piles up before the receiver evokes, so that its evokes find
// both paths full, or one streaming while the other is idle: one evoke then reads and handles many messages in a
// row, on the federate's own thread in processing model 0. Each stream must still come whole and in order, whatever
// the order in which the sender mixed them, and an interaction a reflection sends from inside such a batch must
// reach the sender. Real federate processes, through a real dorazad and its hubrelay in a private namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "federateSteps.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

constexpr int theUpdates = 1600;
// Every this many reliable reflections the receiver sends an interaction from inside the reflection.
constexpr int theAnswerEvery = 50;
constexpr int theAnswers = theUpdates / 2 / theAnswerEvery;

// How the sender mixes the two streams; half of the updates go to each.
enum class Mix {
  Alternating,      // best effort, reliable, best effort, ...
  Runs,             // runs of 100 of one, then 100 of the other
  ReliableFirst,    // every reliable update, then every best-effort one
  BestEffortFirst,  // every best-effort update, then every reliable one
};

struct Case {
  int model;
  Mix mix;
  char const* name;
};
void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

// Whether update n of the burst is a best-effort one (speed), else reliable (position).
bool bestEffort(Mix mix, int n) {
  switch (mix) {
    case Mix::Alternating:
      return n % 2 == 0;
    case Mix::Runs:
      return (n / 100) % 2 == 0;
    case Mix::ReliableFirst:
      return n >= theUpdates / 2;
    case Mix::BestEffortFirst:
      return n < theUpdates / 2;
  }
  return false;
}

// Values of 80 bytes that start with their number in the burst.
rti1516e::VariableLengthData numbered(int n) { return QorTest::steps::numbered(n, 80); }

class Receiver : public rti1516e::NullFederateAmbassador {
 public:
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    // In model 3 the receive thread reflects while the federate's thread looks at the counts.
    std::lock_guard<std::mutex> lock(mutex);
    for (auto const& value : values) {
      int const n = value.second.size() == 80 ? QorTest::steps::numberOf(value.second) : -1;
      bool const fast = value.first == speed;
      if (n < 0 || (!fast && value.first != position) || bestEffort(mix, n) != fast) {
        ++misplaced;
        continue;
      }
      std::vector<int>& seen = fast ? bestEffortSeen : reliableSeen;
      seen.push_back(n);
      if (fast || !rti || reliableSeen.size() % theAnswerEvery != 0) continue;
      rti1516e::ParameterHandleValueMap answer;
      answer[target] = numbered(n);
      rti->sendInteraction(fire, answer, rti1516e::VariableLengthData());
    }
  }

  Mix mix = Mix::Alternating;
  rti1516e::RTIambassador* rti = nullptr;
  rti1516e::AttributeHandle speed, position;
  rti1516e::InteractionClassHandle fire;
  rti1516e::ParameterHandle target;
  std::mutex mutex;
  std::vector<int> bestEffortSeen, reliableSeen;
  int misplaced = 0;
};

class Answers : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++answers;
  }
  int answers = 0;
};

// The numbers of one stream as the sender sent them.
std::vector<int> sentOf(Mix mix, bool fast) {
  std::vector<int> sent;
  for (int n = 0; n < theUpdates; ++n)
    if (bestEffort(mix, n) == fast) sent.push_back(n);
  return sent;
}

// 0 when the stream came as sent, else the index of the first difference plus one.
long long firstDifference(std::vector<int> const& got, std::vector<int> const& sent) {
  for (std::size_t i = 0; i < got.size() || i < sent.size(); ++i)
    if (i >= got.size() || i >= sent.size() || got[i] != sent[i]) return static_cast<long long>(i) + 1;
  return 0;
}

class MixedStreamsFederation : public ::testing::TestWithParam<Case> {};

TEST_P(MixedStreamsFederation, EachStreamOfAPiledUpBurstComesWholeAndInOrder) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mixed-streams");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const output = dir.file("receiver.log");
    std::string const extra = "(setqb RTI_socketReceiveBufferSize 4000000)\n";
    ChildFederate receiver([&](ChildFederate& self) {
      if (!std::freopen(output.c_str(), "w", stdout)) return 6;
      ::dup2(::fileno(stdout), 2);
      Receiver federate;
      federate.mix = c.mix;
      bool const immediate = c.model == 3;
      auto rti = connectedWith(
          federate, federateSettings(false, extra + "(setqb RTI_processingModel " + std::to_string(c.model) + ")\n"),
          immediate ? rti1516e::HLA_IMMEDIATE : rti1516e::HLA_EVOKED);
      createIfMissing(*rti, L"MixedStreams", theVehicles);
      rti->joinFederationExecution(L"receiver", L"Driver", L"MixedStreams", {theVehicles});
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      auto const speed = rti->getAttributeHandle(vehicle, L"speed");
      auto const position = rti->getAttributeHandle(vehicle, L"position");
      auto const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
      auto const target = rti->getParameterHandle(fire, L"target");
      {
        // Immediate reflections may already be running on the receive thread.
        std::lock_guard<std::mutex> lock(federate.mutex);
        federate.speed = speed;
        federate.position = position;
        federate.fire = fire;
        federate.target = target;
      }
      rti->publishInteractionClass(fire);
      rti->subscribeObjectClassAttributes(vehicle, {speed, position});
      {
        std::lock_guard<std::mutex> lock(federate.mutex);
        federate.rti = rti.get();
      }
      self.report(1);
      auto const evokeFor = [&](double seconds) {
        if (immediate)
          std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        else
          rti->evokeMultipleCallbacks(seconds, seconds);
      };
      // Evokes until the sender has joined, then no more: the whole burst is sent before the first evoke reads any
      // of it.
      for (int i = 0; i < 800; ++i) {
        if (char const word = self.awaitWord(1)) {
          if (word != 'g') return 4;
          break;
        }
        evokeFor(0.05);
      }
      self.report(2);
      if (self.awaitWord(40000) != 's') return 5;
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
      auto const complete = [&] {
        std::lock_guard<std::mutex> lock(federate.mutex);
        return federate.bestEffortSeen.size() + federate.reliableSeen.size() +
                   static_cast<std::size_t>(federate.misplaced) >=
               static_cast<std::size_t>(theUpdates);
      };
      while (!complete() && std::chrono::steady_clock::now() < deadline) {
        if (immediate)
          std::this_thread::sleep_for(std::chrono::milliseconds(5));
        else
          rti->evokeMultipleCallbacks(0.01, 0.05);
      }
      std::unique_lock<std::mutex> lock(federate.mutex);
      federate.rti = nullptr;
      long long const bestEffortOff = firstDifference(federate.bestEffortSeen, sentOf(c.mix, true));
      long long const reliableOff = firstDifference(federate.reliableSeen, sentOf(c.mix, false));
      std::printf("best effort %zu (first difference %lld), reliable %zu (first difference %lld), misplaced %d\n",
                  federate.bestEffortSeen.size(), bestEffortOff, federate.reliableSeen.size(), reliableOff,
                  federate.misplaced);
      std::fflush(stdout);
      for (long long value : {static_cast<long long>(federate.bestEffortSeen.size()), bestEffortOff,
                              static_cast<long long>(federate.reliableSeen.size()), reliableOff,
                              static_cast<long long>(federate.misplaced)})
        self.report(value);
      lock.unlock();
      self.evokeUntilWord(*rti, 40.0);
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });
    long long step = 0;
    ASSERT_TRUE(receiver.read(step, 30000) && step == 1) << "the receiver did not join in time\n" << dorazad.stop();
    ChildFederate sender([&](ChildFederate& self) {
      Answers federate;
      auto rti = connected(federate, false, extra);
      rti->joinFederationExecution(L"sender", L"Driver", L"MixedStreams", {theVehicles});
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      rti1516e::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
      rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
      rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire"));
      rti->publishObjectClassAttributes(vehicle, {speed, position});
      rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
      self.report(1);
      if (self.evokeUntilWord(*rti, 40.0) != 'g') return 4;
      rti->evokeMultipleCallbacks(0.2, 0.3);
      for (int n = 0; n < theUpdates; ++n) {
        rti->updateAttributeValues(car, {{bestEffort(c.mix, n) ? speed : position, numbered(n)}},
                                   rti1516e::VariableLengthData());
        // Paced a little, so that no socket buffer on the way overflows on a loaded machine.
        if (n % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
      rti->evokeMultipleCallbacks(0.0, 0.0);
      self.report(2);
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
      while (federate.answers < theAnswers && std::chrono::steady_clock::now() < deadline)
        rti->evokeMultipleCallbacks(0.01, 0.05);
      self.report(federate.answers);
      self.evokeUntilWord(*rti, 40.0);
      rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
      rti->disconnect();
      return 0;
    });
    long long senderStep = 0;
    bool const joined = sender.read(senderStep, 30000) && senderStep == 1;
    if (joined) receiver.say('g');
    bool const resting = joined && receiver.read(step, 30000) && step == 2;
    if (resting) sender.say('g');
    bool const sent = resting && sender.read(senderStep, 40000) && senderStep == 2;
    if (sent) receiver.say('s');
    long long bestEffortCount = 0, bestEffortOff = 0, reliableCount = 0, reliableOff = 0, misplaced = 0, answers = 0;
    bool const reported = sent && receiver.read(bestEffortCount, 60000) && receiver.read(bestEffortOff) &&
                          receiver.read(reliableCount) && receiver.read(reliableOff) && receiver.read(misplaced);
    bool const answered = reported && sender.read(answers, 60000);
    receiver.say('q');
    sender.say('q');
    EXPECT_EQ(0, sender.finish());
    EXPECT_EQ(0, receiver.finish());
    std::string const text = QorTest::readFile(output);
    ASSERT_TRUE(joined) << "the sender did not join in time\n" << text;
    ASSERT_TRUE(resting) << "the receiver did not stop evoking\n" << text;
    ASSERT_TRUE(sent) << "the sender did not send the burst in time\n" << text;
    ASSERT_TRUE(reported) << "the receiver did not report in time\n" << text;
    EXPECT_EQ(theUpdates / 2, reliableCount) << text;
    EXPECT_EQ(0, reliableOff) << "the reliable stream came out of order\n" << text;
    EXPECT_EQ(theUpdates / 2, bestEffortCount) << text;
    EXPECT_EQ(0, bestEffortOff) << "the best-effort stream came out of order\n" << text;
    EXPECT_EQ(0, misplaced) << text;
    ASSERT_TRUE(answered) << "the sender did not report its answers in time\n" << text;
    EXPECT_EQ(theAnswers, answers) << "interactions sent from inside the reflections were lost\n" << text;
  });
}

INSTANTIATE_TEST_SUITE_P(Receivers, MixedStreamsFederation,
                         ::testing::Values(Case{0, Mix::Alternating, "Model0Alternating"},
                                           Case{0, Mix::Runs, "Model0Runs"},
                                           Case{0, Mix::ReliableFirst, "Model0ReliableFirst"},
                                           Case{0, Mix::BestEffortFirst, "Model0BestEffortFirst"},
                                           Case{1, Mix::Runs, "Model1Runs"}, Case{2, Mix::Runs, "Model2Runs"},
                                           Case{3, Mix::Runs, "Model3Runs"}),
                         [](::testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
