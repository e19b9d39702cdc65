// Time management as a federate written to the standard sees it, without the dorazad: only <RTI/...> headers.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "exceptionText.h"

namespace {

// Calls the time services through the public ambassador with the dorazad switched off and checks
// that each is refused with its exact text or, under another setting, quietly does nothing. SetUp
// connects but does not join, so a test can try a service before joining or reconnect with more
// settings. Grants arrive through the recording ambassador while grant() evokes callbacks, and
// TearDown resigns and disconnects.
std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";

// The connection uses the evoked callback model, so callbacks run inside the evoke calls on the
// test's own thread and the vector needs no lock.
class GrantRecorder : public rti1516e::NullFederateAmbassador {
 public:
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { grants.push_back(time.toString()); }
  std::vector<std::wstring> grants;
};

class TimeFederate : public ::testing::Test {
 public:
  void connect(std::wstring const& extra) {
    // May run a second time in one test: the assignment destroys the previous ambassador, which
    // must be disconnected by then.
    rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED,
                 L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 27341) (setqb RTI_useDorAzad 0) "
                 L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) "
                 L"(setqb RTI_flushTimeoutInterval 0.2) " +
                     extra);
  }
  // Needs a connection. Each test passes its own federation name, so one test's federation is not
  // in another's way.
  void join(std::wstring const& federation) {
    rti->createFederationExecution(federation, theVehicles);
    rti->joinFederationExecution(L"clock", L"Timer", federation);
  }
  void SetUp() override { connect(L""); }
  void TearDown() override {
    // Resigning throws if the test failed before it joined; catching that lets the disconnect
    // below still happen.
    try {
      rti->resignFederationExecution(rti1516e::NO_ACTION);
    } catch (rti1516e::Exception const&) {
    }
    rti->disconnect();
  }
  // Evokes until a grant arrives, for at most about two seconds.
  std::wstring grant() {
    // Older grants are cleared first, so the result can only be one that arrives during this call.
    federate.grants.clear();
    for (int i = 0; i < 40 && federate.grants.empty(); ++i) rti->evokeMultipleCallbacks(0.0, 0.05);
    return federate.grants.empty() ? L"no grant" : federate.grants.back();
  }

  GrantRecorder federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
};

}  // namespace

// Without the dorazad nothing computes the federation's bounds, so the settings switch time management off:
// every time service is refused with its own text, or, when so configured, does nothing.
TEST_F(TimeFederate, WithoutTheDorazadTimeServicesAreRefusedWithTheirTexts) {
  // Must come before the join: it shows that membership is checked ahead of the disabled service.
  EXPECT_EQ(L"FederateNotExecutionMember  Federate not joined when calling timeAdvanceRequest",
            whatOf([&] { rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(1)); }));
  join(L"Clocks");
  rti1516e::HLAfloat64Time t(4.0);
  rti1516e::HLAfloat64Interval lookahead;
  // The lambdas hold t and lookahead by reference and run only in the loop below, while both still
  // exist. Note that retract differs from the rest: it reports missing regulation and not an
  // internal error.
  std::vector<std::pair<std::wstring, std::function<void()>>> const cases = {
      {L"RTIinternalError  enableTimeRegulation disabled: time management needs the dorazad: set RTI_useDorAzad 1 and RTI_timeMgmt 1 in the RID and start the dorazad",
       [&] { rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1)); }},
      {L"RTIinternalError  disableTimeConstrained disabled", [&] { rti->disableTimeConstrained(); }},
      {L"RTIinternalError  timeAdvanceRequest disabled", [&] { rti->timeAdvanceRequest(t); }},
      {L"RTIinternalError  nextMessageRequest disabled, check your RID settings for timeMgmt and "
       L"nextEventRequestAndRetractServiceEnabled",
       [&] { rti->nextMessageRequest(t); }},
      {L"RTIinternalError  enableAsynchronousDeliver disabled", [&] { rti->enableAsynchronousDelivery(); }},
      {L"RTIinternalError  queryLITS disabled", [&] { rti->queryLITS(t); }},
      {L"RTIinternalError  queryLookahead disabled", [&] { rti->queryLookahead(lookahead); }},
      {L"TimeRegulationIsNotEnabled  Unable to process retract, Time Regulation not enabled.",
       [&] { rti->retract(rti1516e::MessageRetractionHandle()); }},
  };
  for (auto const& c : cases) EXPECT_EQ(c.first, whatOf(c.second));
  // The refused queryLITS was given t to fill in, and must throw without having written to it.
  EXPECT_EQ(4.0, t.getTime());
}

TEST_F(TimeFederate, DisabledServicesCanBeMadeSilent) {
  // SetUp has already connected with the default settings, and the extra one can only be passed in
  // a new connect.
  rti->disconnect();
  connect(L"(setqb RTI_throwExceptionForDisabledService 0)");
  join(L"Quiet");
  rti1516e::HLAfloat64Time t(4.0);
  // The request is accepted without an exception but starts no advance, so a federate that waits
  // for its grant would wait forever.
  EXPECT_NO_THROW(rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(1)));
  EXPECT_EQ(L"no grant", grant()) << "no grant ever follows";
  // A false result tells the caller that there is no bound to use.
  EXPECT_FALSE(rti->queryGALT(t));
  EXPECT_FALSE(rti->queryLITS(t));
  EXPECT_EQ(4.0, t.getTime()) << "the caller's time is left as it was";
  // The silent setting does not cover retract, which still throws.
  EXPECT_EQ(L"TimeRegulationIsNotEnabled  Unable to process retract, Time Regulation not enabled.",
            whatOf([&] { rti->retract(rti1516e::MessageRetractionHandle()); }))
      << "read from the settings, before the handle and the gate";
}
