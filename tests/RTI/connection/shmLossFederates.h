#pragma once

// The federates of the shared-memory member-loss tests: a lock-step pair and a sender that keeps the ring full, each
// a child process reporting to the test through memory shared with it.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <new>
#include <string>
#include <thread>

#include "dorazadFederation.h"

namespace shmloss {

// What the children show the test: the grants each lock-step federate has had, the sender's updates, the
// reflections the first lock-step federate had, and who was told of a lost connection (the pair, then the sender).
struct Progress {
  std::atomic<long> grants[2];
  std::atomic<long> sent;
  std::atomic<long> reflected;
  std::atomic<int> lost[3];
};

// The progress in memory the children share with the test, for as long as it lives.
class SharedProgress {
 public:
  SharedProgress() {
    void* shared = ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared != MAP_FAILED) myProgress = new (shared) Progress{};
  }
  ~SharedProgress() {
    if (!myProgress) return;
    myProgress->~Progress();
    ::munmap(myProgress, sizeof(Progress));
  }
  SharedProgress(SharedProgress const&) = delete;
  SharedProgress& operator=(SharedProgress const&) = delete;
  Progress* get() const { return myProgress; }

 private:
  Progress* myProgress = nullptr;
};

class Watcher : public rti1516e::NullFederateAmbassador {
 public:
  explicit Watcher(Progress* progress = nullptr) : myProgress(progress) {}
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    regulating = true;
    timeAdvanceGrant(time);
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    timeAdvanceGrant(time);
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    if (myProgress) ++myProgress->reflected;
  }
  void connectionLost(std::wstring const&) override { lost = true; }
  std::atomic<bool> regulating{false}, constrained{false}, lost{false};
  std::atomic<double> granted{0};

 private:
  Progress* myProgress;
};

inline std::unique_ptr<rti1516e::RTIambassador> joined(Watcher& federate, std::wstring const& settings,
                                                       std::wstring const& federation, std::wstring const& name) {
  // One connect: a failed attempt on the queue may already have started a queue manager.
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, settings);
  daztest::createIfMissing(*rti, federation, daztest::theVehicles);
  rti->joinFederationExecution(name, L"Driver", federation);
  return rti;
}

// A lock-step federate (index 0 or 1): steps until told 'q' (then resigns) or told of the lost connection; a
// service refused after the loss ends it too. A subscriber takes the sender's updates, so that a stopped reader
// holds the ring full.
inline int lockStep(daztest::ChildFederate& self, std::wstring const& settings, std::wstring const& federation,
                    std::wstring const& name, int index, Progress* progress, bool subscribes) {
  Watcher federate(progress);
  auto rti = joined(federate, settings, federation, name);
  if (subscribes) {
    rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
    rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")});
  }
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  rti->enableTimeConstrained();
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!(federate.regulating && federate.constrained) && std::chrono::steady_clock::now() < deadline)
    rti->evokeMultipleCallbacks(0.01, 0.05);
  self.report(1);
  // Both step only once both are regulating: a federate alone would run ahead without bound.
  if (self.evokeUntilWord(*rti, 120.0) != 'g') return 3;
  double next = federate.granted + 1.0;
  try {
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(next));
    while (std::chrono::steady_clock::now() < deadline) {
      if (self.awaitWord(0) == 'q') {
        rti->resignFederationExecution(rti1516e::NO_ACTION);
        rti->disconnect();
        return 0;
      }
      rti->evokeMultipleCallbacks(0.0, 0.01);
      if (federate.lost) break;
      if (federate.granted >= next) {
        progress->grants[index] = static_cast<long>(next);
        next += 1.0;
        rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(next));
      }
    }
  } catch (rti1516e::Exception const&) {
    // After the loss every service is refused.
  }
  if (federate.lost) progress->lost[index] = 1;
  return federate.lost ? 0 : 4;
}

// Updates without end, a few at a time, so that a reader that stops holds the ring full within moments.
inline int flood(daztest::ChildFederate& self, std::wstring const& settings, std::wstring const& federation,
                 Progress* progress) {
  Watcher federate;
  auto rti = joined(federate, settings, federation, L"sender");
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  self.report(1);
  char const value[150] = "moving";
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  try {
    while (std::chrono::steady_clock::now() < deadline && !federate.lost) {
      if (self.awaitWord(0) == 'q') {
        rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
        rti->disconnect();
        return 0;
      }
      for (int i = 0; i < 20; ++i)
        rti->updateAttributeValues(car, {{position, rti1516e::VariableLengthData(value, sizeof value)}},
                                   rti1516e::VariableLengthData());
      progress->sent += 20;
      rti->evokeMultipleCallbacks(0.0, 0.001);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  } catch (rti1516e::Exception const&) {
  }
  if (federate.lost) progress->lost[2] = 1;
  return federate.lost ? 0 : 4;
}

}  // namespace shmloss
