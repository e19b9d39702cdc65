// The last link of the HLA 1.3 engine's callback chain: callbacks in the engine's values reach an HLA 1.3
// federate ambassador as 32-bit handles, NUL-terminated tags, RTI sets and the federate's own times.
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <NullFederateAmbassador.hh>
#include <RTI.hh>
#include <cstdint>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <vector>

#include "fedAmbBridge13.h"
#include "fedTimeFactory13.h"
#include "handleHelper.h"

namespace {

// What the HLA 1.3 federate saw of the last callbacks.
class Recorder : public ::NullFederateAmbassador {
 public:
  // The timed form: it copies what it needs into the fields, so the test can look at it after the
  // callback has returned.
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values,
                              RTI::FedTime const& time, char const* tag, RTI::EventRetractionHandle handle) override {
    calls.push_back("reflect");
    this->object = object;
    // A null tag is noted as "(null)" so that it cannot pass for an empty one.
    this->tag = tag ? tag : "(null)";
    for (RTI::ULong i = values.start(); values.valid(i); i = values.next(i)) {
      RTI::ULong length = 0;
      char const* bytes = values.getValuePointer(i, length);
      // The length decides how much is read, since a value may contain NUL bytes. An empty value
      // may come with a null pointer, which std::string must not be given, hence the "".
      pairs.push_back(std::to_string(values.getHandle(i)) + "=" + std::string(bytes ? bytes : "", length));
      // Each pair overwrites the one before, so after the loop these hold the settings of the last
      // pair.
      transport = values.getTransportType(i);
      order = values.getOrderType(i);
    }
    // A cast to a reference throws std::bad_cast when the time is not the federate's own
    // RTIfedTime, so a wrong time class cannot go unnoticed.
    this->time = dynamic_cast<RTIfedTime const&>(time).getTime();
    retraction = handle;
  }
  void receiveInteraction(RTI::InteractionClassHandle theClass, RTI::ParameterHandleValuePairSet const& values,
                          char const* tag) override {
    calls.push_back("receive");
    // The interaction class goes into the same field as an object handle; the tests read it
    // straight after the call that set it.
    object = theClass;
    this->tag = tag ? tag : "(null)";
    for (RTI::ULong i = values.start(); values.valid(i); i = values.next(i)) {
      RTI::ULong length = 0;
      char const* bytes = values.getValuePointer(i, length);
      pairs.push_back(std::to_string(values.getHandle(i)) + "=" + std::string(bytes ? bytes : "", length));
    }
  }
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle theClass, char const* name) override {
    calls.push_back(std::string("discover ") + std::to_string(object) + " " + std::to_string(theClass) + " " + name);
  }
  void attributesInScope(RTI::ObjectHandle, RTI::AttributeHandleSet const& set) override {
    std::string text = "inScope";
    for (RTI::ULong i = 0; i < set.size(); ++i) text += " " + std::to_string(set.getHandle(i));
    calls.push_back(text);
  }
  void timeAdvanceGrant(RTI::FedTime const& time) override {
    // Noted before the throw, so a test can tell a grant that was delivered and failed from one
    // that never arrived.
    calls.push_back("grant " + std::to_string(dynamic_cast<RTIfedTime const&>(time).getTime()));
    if (failGrant) throw RTI::FederateInternalError("no grant wanted");
  }
  std::vector<std::string> calls, pairs;
  std::string tag;
  RTI::Handle object = 0;
  // The settings start at 9 and the time at -1, so values that were never delivered do not look
  // like the expected ones.
  RTI::TransportType transport = 9;
  RTI::OrderType order = 9;
  double time = -1;
  RTI::EventRetractionHandle retraction{0, 0};
  bool failGrant = false;
};

// Takes the text's own length and adds no terminator, so a tag ends in NUL only when the caller's
// string includes one.
rti1516e::VariableLengthData bytes(std::string const& text) { return {text.data(), text.size()}; }

}  // namespace

TEST(FedAmbBridge13, ATimedReflectionArrivesInTheHlaForms) {
  Recorder federate;
  DtFedAmbBridge13 bridge(&federate);
  DtFedTimeFactory13 times(L"");
  rti1516e::AttributeHandleValueMap values;
  values[QORApi::makeAttributeHandle(3)] = bytes("abc");
  values[QORApi::makeAttributeHandle(7)] = bytes("");
  // The time is converted twice: here from the federate's 4.5 into the engine's class, and in the
  // bridge back into an RTIfedTime.
  std::unique_ptr<rti1516e::LogicalTime> time = times.timeOf(RTIfedTime(4.5));
  // A length of 3 takes the literal's terminating NUL along, so the engine's tag has three bytes
  // and must still arrive as "hi".
  bridge.reflectAttributeValues(QORApi::makeObjectInstanceHandle(42), values, bytes(std::string("hi", 3)),
                                rti1516e::TIMESTAMP, rti1516e::RELIABLE, *time, rti1516e::TIMESTAMP,
                                QORApi::makeMessageRetractionHandle(2, 5), rti1516e::SupplementalReflectInfo());
  ASSERT_EQ(federate.calls, (std::vector<std::string>{"reflect"}));
  EXPECT_EQ(federate.object, 42u);
  EXPECT_EQ(federate.pairs, (std::vector<std::string>{"3=abc", "7="}));
  EXPECT_EQ(federate.tag, "hi");
  EXPECT_EQ(federate.transport, 1u);
  EXPECT_EQ(federate.order, 1u);
  EXPECT_EQ(federate.time, 4.5);
  // The two forms order the parts differently: the engine's handle was made from federate 2 and
  // serial number 5, while the HLA 1.3 struct has the serial number first.
  EXPECT_EQ(federate.retraction.theSerialNumber, 5u);
  EXPECT_EQ(federate.retraction.sendingFederate, 2u);
}

TEST(FedAmbBridge13, TagsInteractionsSetsAndTheFederatesOwnFailures) {
  Recorder federate;
  DtFedAmbBridge13 bridge(&federate);
  rti1516e::ParameterHandleValueMap parameters;
  parameters[QORApi::makeParameterHandle(1)] = bytes("p");
  struct Case {
    std::string tag;
    // Three forms of tag: no bytes at all, "x" followed by its NUL, and twelve bytes without a
    // NUL, which the bridge has to terminate itself.
    char const* seen;
  } const cases[] = {{"", ""}, {std::string("x", 2), "x"}, {"unterminated", "unterminated"}};
  for (Case const& c : cases) {
    // The Recorder appends pairs and does not clear them, so without this the second round would
    // see "1=p" twice.
    federate.pairs.clear();
    bridge.receiveInteraction(QORApi::makeInteractionClassHandle(6), parameters, bytes(c.tag), rti1516e::RECEIVE,
                              rti1516e::BEST_EFFORT, rti1516e::SupplementalReceiveInfo());
    EXPECT_EQ(federate.tag, c.seen);
    EXPECT_EQ(federate.object, 6u);
    EXPECT_EQ(federate.pairs, (std::vector<std::string>{"1=p"}));
  }

  // The set is ordered by handle, so 9 and 2 arrive as 2 and 9.
  rti1516e::AttributeHandleSet set{QORApi::makeAttributeHandle(9), QORApi::makeAttributeHandle(2)};
  bridge.attributesInScope(QORApi::makeObjectInstanceHandle(1), set);
  EXPECT_EQ(federate.calls.back(), "inScope 2 9");

  DtFedTimeFactory13 times(L"");
  std::unique_ptr<rti1516e::LogicalTime> time = times.timeOf(RTIfedTime(2.0));
  federate.failGrant = true;
  try {
    // The federate throws an HLA 1.3 exception, but the caller of the bridge is the engine, which
    // sees its own FederateInternalError with the original class name and reason in the text.
    bridge.timeAdvanceGrant(*time);
    ADD_FAILURE() << "the federate's failure was lost";
  } catch (rti1516e::FederateInternalError const& e) {
    EXPECT_NE(e.what().find(L"FederateInternalError: no grant wanted"), std::wstring::npos);
  }
  EXPECT_EQ(federate.calls.back(), "grant 2.000000");

  // Without a federate ambassador nothing is delivered.
  bridge.setFederate(nullptr);
  // failGrant is still set, so a grant that got through would throw and fail the test; the last
  // noted call alone would read the same either way.
  bridge.timeAdvanceGrant(*time);
  EXPECT_EQ(federate.calls.back(), "grant 2.000000");
}

// An engine handle beyond 32 bits is never truncated into another object's: the callback is refused.
TEST(FedAmbBridge13, AHandleThatDoesNotFit32BitsIsRefusedNotDelivered) {
  Recorder federate;
  DtFedAmbBridge13 bridge(&federate);
  // This is 4294967338, whose low 32 bits are 42: cut to 32 bits it would name object 42, the one
  // discovered at the end of this test.
  std::uint64_t const wide = (std::uint64_t(1) << 32) | 42;
  rti1516e::ObjectInstanceHandle const far = QORApi::makeObjectInstanceHandle(wide);
  // Checks first that the engine's handle kept all 64 bits; otherwise the refusal below would not
  // be tested with a wide handle.
  ASSERT_EQ(QORApi::makeObjectInstanceHandleImpl(far), wide);
  EXPECT_THROW(bridge.discoverObjectInstance(far, QORApi::makeObjectClassHandle(1), L"far"),
               rti1516e::RTIinternalError);
  EXPECT_TRUE(federate.calls.empty());
  // After the refusal the same bridge still delivers a handle that fits.
  bridge.discoverObjectInstance(QORApi::makeObjectInstanceHandle(42), QORApi::makeObjectClassHandle(1), L"near");
  EXPECT_EQ(federate.calls, (std::vector<std::string>{"discover 42 1 near"}));
}

namespace {

// Reads the set only after a nested delivery through the same bridge ran to its end: the set handed to the
// outer callback must still hold every value whole.
class NestedReader : public ::NullFederateAmbassador {
 public:
  void reflectAttributeValues(RTI::ObjectHandle object, RTI::AttributeHandleValuePairSet const& values,
                              char const*) override {
    // Only object 1 starts nested deliveries. They carry objects 2 and 3, so the recursion stops
    // one level down.
    if (object == 1 && bridge != nullptr) {
      // This local map hides the member of the same name inside the block; the member vector is
      // used again after it.
      rti1516e::AttributeHandleValueMap inner;
      inner[QORApi::makeAttributeHandle(9)] = rti1516e::VariableLengthData(std::string(300, 'z').data(), 300);
      bridge->reflectAttributeValues(QORApi::makeObjectInstanceHandle(2), inner, bytes(""), rti1516e::RECEIVE,
                                     rti1516e::BEST_EFFORT, rti1516e::SupplementalReflectInfo());
      // A nested delivery without any values adds nothing to the member inner, but it would empty
      // the outer set if both used the same storage.
      bridge->reflectAttributeValues(QORApi::makeObjectInstanceHandle(3), rti1516e::AttributeHandleValueMap(),
                                     bytes(""), rti1516e::RECEIVE, rti1516e::BEST_EFFORT,
                                     rti1516e::SupplementalReflectInfo());
      rti1516e::ParameterHandleValueMap parameters;
      parameters[QORApi::makeParameterHandle(4)] = bytes("p");
      bridge->receiveInteraction(QORApi::makeInteractionClassHandle(6), parameters, bytes(""), rti1516e::RECEIVE,
                                 rti1516e::RELIABLE, rti1516e::SupplementalReceiveInfo());
    }
    // Reached by the outer callback only after its nested deliveries have returned, so values
    // overwritten or released by them would show in what is read here.
    std::vector<std::string>& seen = object == 1 ? outer : inner;
    for (RTI::ULong i = values.start(); values.valid(i); i = values.next(i)) {
      RTI::ULong length = 0;
      char const* data = values.getValuePointer(i, length);
      EXPECT_EQ(values.getValueLength(i), length);
      // getValue copies into the caller's buffer, so the buffer is sized by the length read just
      // before. The extra byte keeps it from being empty for a value of length 0.
      std::vector<char> copied(length + 1, '#');
      RTI::ULong copiedLength = 0;
      values.getValue(i, copied.data(), copiedLength);
      EXPECT_EQ(copiedLength, length);
      EXPECT_EQ(std::string(copied.data(), copiedLength), std::string(data ? data : "", length));
      seen.push_back(std::to_string(values.getHandle(i)) + ":" + std::string(data ? data : "", length));
    }
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& values,
                          char const*) override {
    for (RTI::ULong i = 0; i < values.size(); ++i) {
      RTI::ULong length = 0;
      char const* data = values.getValuePointer(i, length);
      inner.push_back(std::to_string(values.getHandle(i)) + ":" + std::string(data, length));
    }
  }
  // Set after construction, because the bridge needs the federate's address before the federate
  // can be given the bridge's.
  DtFedAmbBridge13* bridge = nullptr;
  std::vector<std::string> outer, inner;
};

}  // namespace

TEST(FedAmbBridge13, EveryValueReadsWholeInsideTheCallbackAcrossNestedDeliveries) {
  std::string big(64 * 1024, '\0');
  // The repeating alphabet makes a shifted, cut or overwritten part visible, which 65536 equal
  // bytes would not: the last byte, at index 65535, is 'p' because 65535 % 26 is 15.
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
  std::string const one("\x7f", 1);
  NestedReader federate;
  DtFedAmbBridge13 bridge(&federate);
  federate.bridge = &bridge;
  rti1516e::AttributeHandleValueMap values;
  // The three values are empty, one byte and 64 KiB long, so storage that suits only one size does
  // not pass.
  values[QORApi::makeAttributeHandle(1)] = rti1516e::VariableLengthData();
  values[QORApi::makeAttributeHandle(2)] = bytes(one);
  values[QORApi::makeAttributeHandle(3)] = bytes(big);
  bridge.reflectAttributeValues(QORApi::makeObjectInstanceHandle(1), values, bytes("t"), rti1516e::RECEIVE,
                                rti1516e::RELIABLE, rti1516e::SupplementalReflectInfo());
  EXPECT_EQ(federate.outer, (std::vector<std::string>{"1:", "2:" + one, "3:" + big}));
  // The order follows the nested calls: object 2's value, nothing from object 3, then the
  // interaction's parameter.
  EXPECT_EQ(federate.inner, (std::vector<std::string>{"9:" + std::string(300, 'z'), "4:p"}));
}
