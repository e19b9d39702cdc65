// The interaction services of the ambassador for a joined federate without the dorazad: their argument checks
// and texts, the engine's refusals passing through, the names and handles of classes and parameters, and the
// interaction manager living from join to resign.

#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Time.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "fedMgr.h"
#include "objectModelTestUtil.h"

namespace {

// Drives a real ambassador, configured with RTI_useDorAzad 0, through its interaction services and
// compares the text of the exceptions and the names and handles it gives back. Each test starts
// with join, which connects, creates and joins the federation and looks up the two classes;
// TearDown resigns and disconnects. Failing calls are wrapped in lambdas and run through whatOf,
// which yields the exception as its name, two spaces and its message. The call tables run in order
// on one ambassador, so an entry can depend on what earlier ones published or switched.
std::wstring const theSignals = L"" QOR_TEST_DATA_DIR "/signals.xml";

// The fixed part stops right after RTI_checkFlag and a space, so the suffix supplies both the
// value and the closing parenthesis of that last setting.
std::wstring settings(bool checked) {
  return std::wstring(
             L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 27321) (setqb RTI_useDorAzad 0)"
             L" (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1)"
             L" (setqb RTI_dataDistMgmt 0) (setqb RTI_flushTimeoutInterval 0.2) (setqb RTI_checkFlag ") +
         (checked ? L"1)" : L"0)");
}

std::wstring whatOf(std::function<void()> const& f) { return omtest::whatOf<rti1516e::Exception>(f); }

class InteractionServices : public ::testing::Test {
 protected:
  // Handles can be asked for only once joined, so the lookups come last. The classes are named
  // here without HLAinteractionRoot; the names test shows that the full name gives the same
  // handle.
  void join(bool checked) {
    rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, settings(checked));
    rti->createFederationExecution(L"Signals", theSignals);
    rti->joinFederationExecution(L"Probe", L"Signals");
    signal = rti->getInteractionClassHandle(L"Signal");
    alarm = rti->getInteractionClassHandle(L"Signal.Alarm");
  }
  void TearDown() override {
    // Still null if the factory threw in join; there is then nothing to resign or disconnect.
    if (!rti) return;
    // The resign is refused when join stopped before joining. The exception is swallowed so that
    // the disconnect below still runs.
    try {
      rti->resignFederationExecution(rti1516e::NO_ACTION);
    } catch (rti1516e::Exception const&) {
    }
    rti->disconnect();
  }
  // A handle in the form the API carries but naming no class of the FOM.
  rti1516e::InteractionClassHandle undefinedClass() {
    // Four bytes in network order, 00 00 03 E7 for 999. The decoded handle passes the ambassador's
    // test for an invalid handle, which a default-constructed one does not, so the refusal has to
    // come from further down.
    std::uint32_t const word = htonl(999);
    return rti->decodeInteractionClassHandle(rti1516e::VariableLengthData(&word, sizeof word));
  }
  // The static_cast relies on the factory making a DtRTIambassador. The pointer is borrowed and
  // becomes null after a resign, so fetch it anew instead of keeping it across one.
  DtInteractionMgr* engine() {
    return static_cast<DtRTIambassador*>(rti.get())->getImplementation()->nakedFedMgr()->interMgr();
  }

  rti1516e::NullFederateAmbassador federate;
  // Declared after federate so that it is destroyed first: connect was given a reference to
  // federate.
  std::unique_ptr<rti1516e::RTIambassador> rti;
  // Both are invalid handles until join fills them in.
  rti1516e::InteractionClassHandle signal, alarm;
  rti1516e::ParameterHandleValueMap noValues;
  rti1516e::VariableLengthData tag;
};

TEST_F(InteractionServices, InvalidHandlesAreRefusedWithTheServicesTexts) {
  // The check flag is off, yet every refusal below is still expected.
  join(false);
  // A default-constructed handle is invalid by definition.
  rti1516e::InteractionClassHandle const invalid;
  rti1516e::HLAfloat64Time const time(1.0);
  struct Case {
    std::wstring expected;
    std::function<void()> call;
  };
  // Where a call takes two handles, only one is bad, so the exception shows which argument was
  // refused: an invalid class with a good parameter gives InvalidInteractionClassHandle, a good
  // class with an empty parameter InvalidParameterHandle. The lambdas hold references to the
  // locals above and must run within this test.
  std::vector<Case> const cases = {
      {L"InteractionClassNotDefined  Unable to process publishInteractionClass, invalid handle.",
       [&] { rti->publishInteractionClass(invalid); }},
      {L"InteractionClassNotDefined  Unable to process unpublishInteractionClass, invalid handle.",
       [&] { rti->unpublishInteractionClass(invalid); }},
      {L"InteractionClassNotDefined  Unable to process subscribeInteractionClass, invalid handle.",
       [&] { rti->subscribeInteractionClass(invalid); }},
      {L"InteractionClassNotDefined  Unable to process unsubscribeInteractionClass, invalid handle.",
       [&] { rti->unsubscribeInteractionClass(invalid); }},
      {L"InteractionClassNotDefined  Unable to process sendInteraction, invalid handle.",
       [&] { rti->sendInteraction(invalid, noValues, tag); }},
      {L"InteractionClassNotDefined  Unable to process sendInteraction, invalid handle.",
       [&] { rti->sendInteraction(invalid, noValues, tag, time); }},
      {L"InteractionClassNotDefined  Unable to process requestInteractionTransportationTypeChange, invalid handle.",
       [&] { rti->requestInteractionTransportationTypeChange(invalid, rti1516e::RELIABLE); }},
      // The transportation type is checked before the handle.
      {L"InvalidTransportationType  Unable to process requestInteractionTransportationTypeChange, invalid "
       L"transportation type.",
       [&] { rti->requestInteractionTransportationTypeChange(invalid, static_cast<rti1516e::TransportationType>(3)); }},
      {L"InvalidInteractionClassHandle  Unable to process getInteractionClassName, invalid handle.",
       [&] { rti->getInteractionClassName(invalid); }},
      {L"InvalidInteractionClassHandle  Unable to process getParameterHandle, invalid handle.",
       [&] { rti->getParameterHandle(invalid, L"code"); }},
      {L"InvalidInteractionClassHandle  Unable to process getParameterName.",
       [&] { rti->getParameterName(invalid, rti->getParameterHandle(signal, L"code")); }},
      {L"InvalidParameterHandle  Unable to process getParameterName.",
       [&] { rti->getParameterName(signal, rti1516e::ParameterHandle()); }},
  };
  // EXPECT rather than ASSERT, so one wrong text does not hide the entries after it.
  for (Case const& c : cases) EXPECT_EQ(c.expected, whatOf(c.call));
}

TEST_F(InteractionServices, TheEnginesRefusalsPassThrough) {
  // The only test that joins with RTI_checkFlag set to 1.
  join(true);
  rti1516e::InteractionClassHandle const undefined = undefinedClass();
  rti1516e::ParameterHandleValueMap alarmValues;
  // The parameter level belongs to Signal.Alarm and not to Signal, so its handle must be looked up
  // through alarm. Sent with signal below, it is a real handle on the wrong class.
  alarmValues[rti->getParameterHandle(alarm, L"level")] = rti1516e::VariableLengthData("9", 1);
  struct Case {
    std::wstring expected;
    std::function<void()> call;
  };
  // Keep the order. The two InteractionClassNotPublished entries need signal unpublished, the
  // entry after them publishes it, and the large value entry relies on it still being published.
  // An expected text that ends after the two spaces means an exception with an empty message.
  std::vector<Case> const cases = {
      {L"InteractionClassNotDefined  ", [&] { rti->publishInteractionClass(undefined); }},
      {L"InteractionClassNotDefined  ", [&] { rti->subscribeInteractionClass(undefined, false); }},
      {L"InteractionClassNotPublished  ", [&] { rti->sendInteraction(signal, noValues, tag); }},
      {L"InteractionClassNotPublished  ",
       [&] { rti->requestInteractionTransportationTypeChange(signal, rti1516e::BEST_EFFORT); }},
      {L"InteractionParameterNotDefined  ",
       [&] {
         // Without this the send would be refused as not published before its parameters mattered.
         rti->publishInteractionClass(signal);
         rti->sendInteraction(signal, alarmValues, tag);
       }},
      {L"RTIinternalError  DtInvalidInput: Large parameter value (70000 bytes) does not fit the 16-bit value form; "
       L"enable "
       L"RTI_use32BitsForValueSize in RID for large sized values (>64k bytes)",
       [&] {
         rti1516e::ParameterHandleValueMap large;
         // 70000 is over 65535, the most a 16-bit length can hold. The temporary string lives
         // until the end of the statement, long enough for its bytes to be copied.
         large[rti->getParameterHandle(signal, L"note")] =
             rti1516e::VariableLengthData(std::string(70000, 'n').data(), 70000);
         rti->sendInteraction(signal, large, tag);
       }},
      {L"NameNotFound  ",
       [&] { rti->getInteractionClassHandle(L"Nope"); }},
      {L"NameNotFound  ",
       [&] { rti->getParameterHandle(signal, L"level"); }},
      {L"InvalidInteractionClassHandle  Unable to process getInteractionClassName, invalid handle.",
       [&] { rti->getInteractionClassName(undefined); }},
      {L"InteractionParameterNotDefined  ",
       [&] { rti->getParameterName(signal, rti->getParameterHandle(alarm, L"level")); }},
      {L"InteractionRelevanceAdvisorySwitchIsOn  ",
       [&] {
         // The first call turns the switch on and the second is refused. The switch stays on,
         // which lets the first disable in the next entry succeed.
         rti->enableInteractionRelevanceAdvisorySwitch();
         rti->enableInteractionRelevanceAdvisorySwitch();
       }},
      {L"InteractionRelevanceAdvisorySwitchIsOff  ",
       [&] {
         rti->disableInteractionRelevanceAdvisorySwitch();
         rti->disableInteractionRelevanceAdvisorySwitch();
       }},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, whatOf(c.call));
}

TEST_F(InteractionServices, NamesAndHandlesOfClassesAndParameters) {
  join(false);
  EXPECT_EQ(L"HLAinteractionRoot.Signal", rti->getInteractionClassName(signal));
  EXPECT_EQ(signal, rti->getInteractionClassHandle(L"HLAinteractionRoot.Signal"));
  EXPECT_EQ(L"HLAinteractionRoot.Signal.Alarm", rti->getInteractionClassName(alarm));
  rti1516e::ParameterHandle const code = rti->getParameterHandle(signal, L"code");
  EXPECT_EQ(code, rti->getParameterHandle(alarm, L"code")) << "inherited parameters keep their handles";
  // The handle came from the superclass, and the subclass still resolves it to the same name.
  EXPECT_EQ(L"code", rti->getParameterName(alarm, code));
  EXPECT_EQ(L"level", rti->getParameterName(alarm, rti->getParameterHandle(alarm, L"level")));
}

TEST_F(InteractionServices, SendingPublishedClassesAndTheManagersLifetime) {
  join(false);
  ASSERT_NE(nullptr, engine()) << "made at join";
  rti->publishInteractionClass(alarm);
  rti1516e::ParameterHandleValueMap values;
  values[rti->getParameterHandle(alarm, L"level")] = rti1516e::VariableLengthData("9", 1);
  // Nothing is compared here: an exception would fail the test by itself.
  rti->sendInteraction(alarm, values, tag);
  // Without time management no serial number is given, so there is nothing to retract.
  EXPECT_FALSE(rti->sendInteraction(alarm, values, tag, rti1516e::HLAfloat64Time(2.0)).isValid());
  rti->requestInteractionTransportationTypeChange(alarm, rti1516e::BEST_EFFORT);
  // The false asks for a passive subscription.
  rti->subscribeInteractionClass(signal, false);
  rti->unsubscribeInteractionClass(signal);
  rti->unpublishInteractionClass(alarm);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  EXPECT_EQ(nullptr, engine()) << "dropped at resign";
  // The alarm handle itself is still well formed, so the refusal is about membership and not about
  // the argument.
  EXPECT_EQ(L"FederateNotExecutionMember  Federate not joined when calling publishInteractionClass",
            whatOf([&] { rti->publishInteractionClass(alarm); }));
  // No create is needed, because the resign left the federation execution in place. It also leaves
  // TearDown a joined federate to resign.
  rti->joinFederationExecution(L"Again", L"Signals");
  EXPECT_NE(nullptr, engine()) << "and made again at the next join";
}

}  // namespace
