// Which overload an HLA 1.3 federate gets from the end of the engine's chain: the one with a time only for a
// time-stamp-ordered event it receives in that order (a constrained federate); time-stamped data reaching a
// federate that is not constrained, and every receive-order event, come through the form without a time, which
// a federate that implements only that form receives too.
#include <gtest/gtest.h>

#include <NullFederateAmbassador.hh>
#include <RTI.hh>
#include <fedtime.hh>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fedAmbBridge13.h"
#include "fedTimeFactory13.h"
#include "handleHelper.h"

namespace {

// Records which overload came, and its time when it has one.
class Overloads : public ::NullFederateAmbassador {
 public:
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, RTI::FedTime const& time,
                              char const*, RTI::EventRetractionHandle) override {
    seen.push_back("reflect " + valueOf(set) + " @" + std::to_string(dynamic_cast<RTIfedTime const&>(time).getTime()));
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, char const*) override {
    seen.push_back("reflect " + valueOf(set));
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& set,
                          RTI::FedTime const& time, char const*, RTI::EventRetractionHandle) override {
    seen.push_back("receive " + valueOf(set) + " @" + std::to_string(dynamic_cast<RTIfedTime const&>(time).getTime()));
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& set,
                          char const*) override {
    seen.push_back("receive " + valueOf(set));
  }
  void removeObjectInstance(RTI::ObjectHandle, RTI::FedTime const& time, char const* tag,
                            RTI::EventRetractionHandle) override {
    seen.push_back(std::string("remove ") + (tag ? tag : "") + " @" +
                   std::to_string(dynamic_cast<RTIfedTime const&>(time).getTime()));
  }
  void removeObjectInstance(RTI::ObjectHandle, char const* tag) override {
    seen.push_back(std::string("remove ") + (tag ? tag : ""));
  }
  std::vector<std::string> seen;

 private:
  template <class Set>
  static std::string valueOf(Set const& set) {
    RTI::ULong length = 0;
    char const* bytes = set.size() ? set.getValuePointer(0, length) : nullptr;
    return std::string(bytes ? bytes : "", length);
  }
};

rti1516e::VariableLengthData bytes(std::string const& text) { return {text.data(), text.size()}; }

}  // namespace

TEST(FedAmbBridgeOrder13, ATimeGoesOnlyWithTimeStampOrderedReceipt) {
  DtFedTimeFactory13 times(L"");
  std::unique_ptr<rti1516e::LogicalTime> const time = times.timeOf(RTIfedTime(2.5));
  rti1516e::AttributeHandleValueMap values;
  values[QORApi::makeAttributeHandle(1)] = bytes("v");
  rti1516e::ParameterHandleValueMap parameters;
  parameters[QORApi::makeParameterHandle(1)] = bytes("p");
  rti1516e::ObjectInstanceHandle const object = QORApi::makeObjectInstanceHandle(4);
  rti1516e::InteractionClassHandle const fire = QORApi::makeInteractionClassHandle(3);
  rti1516e::MessageRetractionHandle const retraction = QORApi::makeMessageRetractionHandle(2, 7);
  // Each case: the engine's delivery and what an HLA 1.3 federate gets of it.
  struct Case {
    char const* what;
    std::function<void(DtFedAmbBridge13&)> deliver;
    std::vector<std::string> seen;
  } const cases[] = {
      {"time-stamped update, constrained",
       [&](DtFedAmbBridge13& b) {
         b.reflectAttributeValues(object, values, bytes("t"), rti1516e::TIMESTAMP, rti1516e::RELIABLE, *time,
                                  rti1516e::TIMESTAMP, retraction, rti1516e::SupplementalReflectInfo());
       },
       {"reflect v @2.500000"}},
      {"time-stamped update, not constrained",
       [&](DtFedAmbBridge13& b) {
         b.reflectAttributeValues(object, values, bytes("t"), rti1516e::TIMESTAMP, rti1516e::RELIABLE, *time,
                                  rti1516e::RECEIVE, retraction, rti1516e::SupplementalReflectInfo());
       },
       {"reflect v"}},
      {"receive-order update with a time",
       [&](DtFedAmbBridge13& b) {
         b.reflectAttributeValues(object, values, bytes("t"), rti1516e::RECEIVE, rti1516e::RELIABLE, *time,
                                  rti1516e::RECEIVE, rti1516e::SupplementalReflectInfo());
       },
       {"reflect v"}},
      {"time-stamped interaction, constrained",
       [&](DtFedAmbBridge13& b) {
         b.receiveInteraction(fire, parameters, bytes("t"), rti1516e::TIMESTAMP, rti1516e::RELIABLE, *time,
                              rti1516e::TIMESTAMP, retraction, rti1516e::SupplementalReceiveInfo());
       },
       {"receive p @2.500000"}},
      {"time-stamped interaction, not constrained",
       [&](DtFedAmbBridge13& b) {
         b.receiveInteraction(fire, parameters, bytes("t"), rti1516e::TIMESTAMP, rti1516e::RELIABLE, *time,
                              rti1516e::RECEIVE, retraction, rti1516e::SupplementalReceiveInfo());
       },
       {"receive p"}},
      {"receive-order interaction with a time",
       [&](DtFedAmbBridge13& b) {
         b.receiveInteraction(fire, parameters, bytes("t"), rti1516e::RECEIVE, rti1516e::RELIABLE, *time,
                              rti1516e::RECEIVE, rti1516e::SupplementalReceiveInfo());
       },
       {"receive p"}},
      {"time-stamped removal, constrained",
       [&](DtFedAmbBridge13& b) {
         b.removeObjectInstance(object, bytes(std::string("gone", 5)), rti1516e::TIMESTAMP, *time, rti1516e::TIMESTAMP,
                                retraction, rti1516e::SupplementalRemoveInfo());
       },
       {"remove gone @2.500000"}},
      {"time-stamped removal, not constrained",
       [&](DtFedAmbBridge13& b) {
         b.removeObjectInstance(object, bytes(std::string("gone", 5)), rti1516e::TIMESTAMP, *time, rti1516e::RECEIVE,
                                retraction, rti1516e::SupplementalRemoveInfo());
       },
       {"remove gone"}},
      {"receive-order removal with a time",
       [&](DtFedAmbBridge13& b) {
         b.removeObjectInstance(object, bytes(std::string("gone", 5)), rti1516e::RECEIVE, *time, rti1516e::RECEIVE,
                                rti1516e::SupplementalRemoveInfo());
       },
       {"remove gone"}},
  };
  for (Case const& c : cases) {
    Overloads federate;
    DtFedAmbBridge13 bridge(&federate);
    c.deliver(bridge);
    EXPECT_EQ(c.seen, federate.seen) << c.what;
  }
}
