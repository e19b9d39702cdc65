#pragma once

// A federation of a Java federate's native side and a C++ partner federate, through a real dorazad and its
// hubrelay in a private network namespace. The partner runs in a forked process of its own; the Java side runs
// in another, with a virtual machine, and calls the natives directly. Both note what reaches them in a
// Recorder; the partner reports the steps it has seen as numbers, which the Java side awaits while it evokes.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/encoding/BasicDataElements.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <RTI/time/HLAinteger64Interval.h>
#include <RTI/time/HLAinteger64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "javaSide.h"
#include "javaTimeChild.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace jside {

inline std::wstring const theFom = L"" QOR_TEST_DATA_DIR "/services.xml";

inline std::string bytesOf(rti1516e::VariableLengthData const& data) {
  return std::string(static_cast<char const*>(data.data()), data.size());
}

// A logical time as a double: the built-in times by their value, a Java-backed one by its encoding (the
// double's bits, most significant first).
inline double timeValue(rti1516e::LogicalTime const& time) {
  if (auto const* f = dynamic_cast<rti1516e::HLAfloat64Time const*>(&time)) return f->getTime();
  if (auto const* i = dynamic_cast<rti1516e::HLAinteger64Time const*>(&time)) return static_cast<double>(i->getTime());
  unsigned char bytes[8] = {};
  if (time.encodedLength() != 8) return -1;
  time.encode(bytes, sizeof bytes);
  std::uint64_t bits = 0;
  for (unsigned char b : bytes) bits = (bits << 8) | b;
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// One update or interaction as it arrived.
struct Arrival {
  std::uint32_t handle = 0;  // the object or the interaction class
  std::map<std::uint32_t, std::string> values;
  std::string tag;
  double time = -1;  // -1: without a time
};

// What reaches a federate, in the order it came.
class Recorder : public rti1516e::NullFederateAmbassador {
 public:
  void objectInstanceNameReservationSucceeded(std::wstring const& name) override { reserved.insert(name); }
  void objectInstanceNameReservationFailed(std::wstring const& name) override { refused.insert(name); }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    discovered[valueOf(object)] = name;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle kind,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, kind, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::SupplementalReflectInfo) override {
    reflections.push_back(arrival(object, values, tag, -1));
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const& time, rti1516e::OrderType,
                              rti1516e::SupplementalReflectInfo) override {
    reflections.push_back(arrival(object, values, tag, timeValue(time)));
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType,
                              rti1516e::TransportationType, rti1516e::LogicalTime const& time, rti1516e::OrderType,
                              rti1516e::MessageRetractionHandle, rti1516e::SupplementalReflectInfo) override {
    reflections.push_back(arrival(object, values, tag, timeValue(time)));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle kind, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    interactions.push_back(arrival(kind, values, tag, -1));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle kind, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType,
                          rti1516e::SupplementalReceiveInfo) override {
    interactions.push_back(arrival(kind, values, tag, timeValue(time)));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle kind, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                          rti1516e::SupplementalReceiveInfo) override {
    interactions.push_back(arrival(kind, values, tag, timeValue(time)));
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    removed.push_back(arrival(object, rti1516e::AttributeHandleValueMap(), tag, -1));
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType, rti1516e::LogicalTime const& time, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    removed.push_back(arrival(object, rti1516e::AttributeHandleValueMap(), tag, timeValue(time)));
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType, rti1516e::LogicalTime const& time, rti1516e::OrderType,
                            rti1516e::MessageRetractionHandle, rti1516e::SupplementalRemoveInfo) override {
    removed.push_back(arrival(object, rti1516e::AttributeHandleValueMap(), tag, timeValue(time)));
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override {
    regulating = true;
    granted = timeValue(time);
  }
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override {
    constrained = true;
    granted = timeValue(time);
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { grants.push_back(granted = timeValue(time)); }
  void requestAttributeOwnershipRelease(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const& attributes,
                                        rti1516e::VariableLengthData const& tag) override {
    for (auto const& attribute : attributes) releaseRequested.insert(valueOf(attribute));
    releaseTag = bytesOf(tag);
  }
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle,
                                                 rti1516e::AttributeHandleSet const& attributes,
                                                 rti1516e::VariableLengthData const&) override {
    for (auto const& attribute : attributes) acquired.insert(valueOf(attribute));
  }
  void attributeOwnershipUnavailable(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleSet const&) override {
    ++unavailable;
  }
  void attributeIsOwnedByRTI(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle) override { ++ownedByRti; }
  void informAttributeOwnership(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandle,
                                rti1516e::FederateHandle owner) override {
    owners.push_back(valueOf(owner));
  }

  std::set<std::wstring> reserved, refused;
  std::map<std::uint32_t, std::wstring> discovered;
  std::vector<Arrival> reflections, interactions, removed;
  bool regulating = false, constrained = false;
  double granted = -1;
  std::vector<double> grants;
  std::set<std::uint32_t> releaseRequested, acquired;
  std::string releaseTag;
  int unavailable = 0, ownedByRti = 0;
  std::vector<std::uint32_t> owners;

 private:
  template <class Handle, class Values>
  static Arrival arrival(Handle const& handle, Values const& values, rti1516e::VariableLengthData const& tag,
                         double time) {
    Arrival a;
    a.handle = valueOf(handle);
    for (auto const& value : values) a.values[valueOf(value.first)] = bytesOf(value.second);
    a.tag = bytesOf(tag);
    a.time = time;
    return a;
  }
};

// The settings of both federates: through the dorazad of the network, in the processing model, with data
// distribution when asked.
inline std::wstring settings(int model, bool regions = false) {
  std::string extra = "(setqb RTI_processingModel " + std::to_string(model) + ")";
  if (regions)
    extra +=
        " (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2) (setqb RTI_minChannelAddr \"239.18.0.61\")"
        " (setqb RTI_maxChannelAddr \"239.18.0.69\")";
  return daztest::federateSettings(false, extra);
}

// Connects through the dorazad, creates the federation of the time implementation unless it exists and joins.
inline void joinFederation(rti1516e::RTIambassador& rti, rti1516e::FederateAmbassador& federate,
                           std::wstring const& settingsText, std::wstring const& federation,
                           std::wstring const& timeName, std::wstring const& name) {
  for (int attempt = 0;; ++attempt) {
    try {
      rti.connect(federate, rti1516e::HLA_EVOKED, settingsText);
      break;
    } catch (rti1516e::ConnectionFailed const&) {
      if (attempt >= 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
  try {
    rti.createFederationExecution(federation, theFom, timeName);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  rti.joinFederationExecution(name, name, federation);
}

// Evokes until the condition holds; false when the seconds pass first.
inline bool evokeUntil(rti1516e::RTIambassador& rti, std::function<bool()> const& done, double seconds = 20) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    rti.evokeMultipleCallbacks(0.01, 0.05);
  }
  return true;
}

// Evokes until the partner reports the step; false on another report or when the seconds pass.
inline bool awaitStep(rti1516e::RTIambassador& rti, daztest::ChildFederate& partner, long long step,
                      double seconds = 30) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    long long reported = 0;
    if (partner.read(reported, 5)) {
      if (reported == step) return true;
      std::cout << "the partner reported " << reported << ", not " << step << std::endl;
      return false;
    }
    rti.evokeMultipleCallbacks(0.01, 0.02);
  }
  std::cout << "the partner did not report " << step << std::endl;
  return false;
}

// Runs the partner, then the Java side in a child of its own with a machine; both must end cleanly. The
// partner's body gets its recorder and ambassador joined as "partner"; the Java side's gets the machine's
// environment and the partner, to hear its steps and tell it words. Both federates, not the dorazad, run with
// the variables of env.
inline std::wstring const theFederation = L"JavaServices";

inline void runWithPartner(
    char const* dirName, int model, bool regions, std::wstring const& timeName,
    std::function<int(daztest::ChildFederate&, rti1516e::RTIambassador&, Recorder&)> const& partnerBody,
    std::function<int(JNIEnv*, daztest::ChildFederate&)> const& javaBody,
    std::map<std::string, std::string> const& env = {}) {
  QorTest::TempDir dir(dirName);
  daztest::DorazadRun run(dir);
  ASSERT_TRUE(run.forwarderStarted()) << "the hubrelay did not start";
  ASSERT_TRUE(run.ready()) << "the dorazad did not answer within the bound";
  for (auto const& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
  daztest::ChildFederate partner(
      [&](daztest::ChildFederate& self) {
        Recorder recorder;
        std::unique_ptr<rti1516e::RTIambassador> rti = rti1516e::RTIambassadorFactory().createRTIambassador();
        joinFederation(*rti, recorder, settings(model, regions), theFederation, timeName, L"partner");
        int const code = partnerBody(self, *rti, recorder);
        // Serves the federation until the Java side is done.
        self.evokeUntilWord(*rti, 90);
        rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
        rti->disconnect();
        return code;
      },
      120);
  QorTest::ChildResult const java = QorTest::runJavaChild(
      env,
      [&] {
        try {
          return javaBody(startMachine(), partner);
        } catch (rti1516e::Exception const& e) {
          std::cout << "the Java side's federate raised " << QorTest::narrow(e.what()) << std::endl;
          return 1;
        }
      },
      120);
  EXPECT_EQ(java.exitCode, 0) << java.output;
  partner.say('e');
  EXPECT_EQ(partner.finish(30), 0) << "the partner failed; the Java side said: " << java.output;
}

}  // namespace jside
