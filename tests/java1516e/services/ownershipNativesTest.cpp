// The ownership management natives of a Java federate against a C++ partner: the Java side owns an attribute,
// the partner asks for it, the Java side divests what is wanted and reads the divested set back from the
// buffer, after which the partner owns it and the Java side's own query says so; the requests that the state
// refuses reach Java as the exceptions of their classes, and a message whose counts do not fit is refused.

#include <gtest/gtest.h>

#include <string>

#include "servicesFederation.h"

QOR_DECLARE_NATIVE(void, registerObjectInstance1, jlong)
QOR_DECLARE_NATIVE(void, isAttributeOwnedByFederate, jlong)
QOR_DECLARE_NATIVE(void, attributeOwnershipDivestitureIfWanted, jlong)
QOR_DECLARE_NATIVE(void, unconditionalAttributeOwnershipDivestiture, jlong)
QOR_DECLARE_NATIVE(void, negotiatedAttributeOwnershipDivestiture, jlong)
QOR_DECLARE_NATIVE(void, attributeOwnershipAcquisitionIfAvailable, jlong)
QOR_DECLARE_NATIVE(void, cancelAttributeOwnershipAcquisition, jlong)
QOR_DECLARE_NATIVE(void, attributeOwnershipReleaseDenied, jlong)
QOR_DECLARE_NATIVE(void, queryAttributeOwnership, jlong)
QOR_DECLARE_NATIVE(void, confirmDivestiture, jlong)

namespace {

using namespace jside;
using namespace rti1516e;

std::string const theWish("want\x00it", 7);

// The partner publishes and subscribes the speed, reports 1; once it discovered the Java side's object it asks
// for the speed (2) and reports 3 once the speed is its own.
int partnerSide(daztest::ChildFederate& self, RTIambassador& rti, Recorder& seen) {
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  rti.publishObjectClassAttributes(vehicle, {speed});
  rti.subscribeObjectClassAttributes(vehicle, {speed});
  self.report(1);
  CHILD_CHECK(evokeUntil(rti, [&] { return !seen.discovered.empty(); }));
  ObjectInstanceHandle const car = rti.getObjectInstanceHandle(seen.discovered.begin()->second);
  CHILD_CHECK(!rti.isAttributeOwnedByFederate(car, speed));
  rti.attributeOwnershipAcquisition(car, {speed}, VariableLengthData(theWish.data(), theWish.size()));
  self.report(2);
  CHILD_CHECK(evokeUntil(rti, [&] { return seen.acquired.count(valueOf(speed)) == 1; }));
  CHILD_CHECK(rti.isAttributeOwnedByFederate(car, speed));
  self.report(3);
  return 0;
}

int javaSide(JNIEnv* env, daztest::ChildFederate& partner, int model) {
  CHILD_CHECK(env != nullptr);
  Ambassador java(env);
  Recorder seen;
  RTIambassador& rti = java.rti();
  joinFederation(rti, seen, settings(model), theFederation, L"HLAfloat64Time", L"java");
  java.recordTimeFactory();
  ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
  AttributeHandle const position = rti.getAttributeHandle(vehicle, L"position");
  rti.publishObjectClassAttributes(vehicle, {speed});
  CHILD_CHECK(awaitStep(rti, partner, 1));
  QOR_JNI_NATIVE(registerObjectInstance1)(env, nullptr, java.with(Message().putHandle(vehicle)));
  CHILD_CHECK(takeThrown(env).none());
  std::uint32_t const car = java.networkAt(0);
  auto const carAnd = [car]() {
    Message m;
    m.putInt(static_cast<std::int32_t>(car));
    return m;
  };

  // Exactly one bool written: the attribute's handle after it is still the argument.
  QOR_JNI_NATIVE(isAttributeOwnedByFederate)(env, nullptr, java.with(carAnd().putHandle(speed)));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(java.intAt(0) == 1 && static_cast<std::uint32_t>(java.intAt(4)) == valueOf(speed));

  CHILD_CHECK(awaitStep(rti, partner, 2));
  CHILD_CHECK(evokeUntil(rti, [&] { return seen.releaseRequested.count(valueOf(speed)) == 1; }));
  CHILD_CHECK(seen.releaseTag == theWish);
  // The divested set comes back: its count, then the speed in its own encoding.
  QOR_JNI_NATIVE(attributeOwnershipDivestitureIfWanted)
  (env, nullptr, java.with(carAnd().putHandles(AttributeHandleSet{speed})));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(java.intAt(0) == 1 && java.networkAt(4) == valueOf(speed));
  CHILD_CHECK(awaitStep(rti, partner, 3));
  QOR_JNI_NATIVE(isAttributeOwnedByFederate)(env, nullptr, java.with(carAnd().putHandle(speed)));
  CHILD_CHECK(takeThrown(env).none() && java.intAt(0) == 0);
  // Who owns it is answered by a callback.
  QOR_JNI_NATIVE(queryAttributeOwnership)(env, nullptr, java.with(carAnd().putHandle(speed)));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(evokeUntil(rti, [&] { return !seen.owners.empty(); }));
  CHILD_CHECK(seen.owners.front() != valueOf(rti.getFederateHandle(L"java")));
  // Available only once the partner lets it go: the answer comes as a callback, not an exception.
  QOR_JNI_NATIVE(attributeOwnershipAcquisitionIfAvailable)
  (env, nullptr, java.with(carAnd().putHandles(AttributeHandleSet{speed})));
  CHILD_CHECK(takeThrown(env).none());
  CHILD_CHECK(evokeUntil(rti, [&] { return seen.unavailable == 1; }));

  Failing const cases[] = {
      {"divesting what it does not own", QOR_JNI_NATIVE(unconditionalAttributeOwnershipDivestiture),
       carAnd().putHandles(AttributeHandleSet{speed}), "hla.rti1516e.exceptions.AttributeNotOwned",
       L"AttributeNotOwned"},
      {"denying a release of what it does not own", QOR_JNI_NATIVE(attributeOwnershipReleaseDenied),
       carAnd().putHandles(AttributeHandleSet{speed}), "hla.rti1516e.exceptions.AttributeNotOwned",
       L"AttributeNotOwned"},
      {"confirming a divestiture of what it does not own", QOR_JNI_NATIVE(confirmDivestiture),
       carAnd().putHandles(AttributeHandleSet{speed}).putBytes("c"), "hla.rti1516e.exceptions.AttributeNotOwned",
       L"AttributeNotOwned"},
      {"an attribute it does not publish", QOR_JNI_NATIVE(attributeOwnershipAcquisitionIfAvailable),
       carAnd().putHandles(AttributeHandleSet{position}), "hla.rti1516e.exceptions.AttributeNotPublished",
       L"AttributeNotPublished"},
      // A tag the message does not hold is empty; the service judges the rest.
      {"a tag longer than the buffer", QOR_JNI_NATIVE(confirmDivestiture),
       carAnd().putHandles(AttributeHandleSet{speed}).putInt(1 << 17), "hla.rti1516e.exceptions.AttributeNotOwned",
       L"AttributeNotOwned"},
  };
  CHILD_CHECK(eachFails(java, cases));
  // A negative attribute count is an empty set, whose divestiture the service grants.
  QOR_JNI_NATIVE(negotiatedAttributeOwnershipDivestiture)(env, nullptr, java.with(carAnd().putInt(-3).putBytes("")));
  CHILD_CHECK(takeThrown(env).none());
  // The divestiture-if-wanted of what it does not own writes nothing either.
  QOR_JNI_NATIVE(attributeOwnershipDivestitureIfWanted)
  (env, nullptr, java.with(carAnd().putHandles(AttributeHandleSet{speed})));
  CHILD_CHECK(takeThrown(env).type == "hla.rti1516e.exceptions.AttributeNotOwned");
  CHILD_CHECK(java.networkAt(0) == car);
  QOR_JNI_NATIVE(cancelAttributeOwnershipAcquisition)
  (env, nullptr, java.with(carAnd().putHandles(AttributeHandleSet{speed})));
  CHILD_CHECK(!takeThrown(env).none());

  rti.resignFederationExecution(DELETE_OBJECTS_THEN_DIVEST);
  rti.disconnect();
  return 0;
}

class OwnershipNatives : public ::testing::TestWithParam<int> {};

TEST_P(OwnershipNatives, TransferAnAttributeToThePartnerAndRaiseEachRefusalInJava) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    runWithPartner("jsvcOwnership", model, false, L"HLAfloat64Time", partnerSide,
                   [model](JNIEnv* env, daztest::ChildFederate& partner) { return javaSide(env, partner, model); });
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, OwnershipNatives, ::testing::Values(1, 2),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
