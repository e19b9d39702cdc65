// The MOM's link "MOM Wrapper" of liblrc13's HLA 1.3 callback chain: every callback reaches the federate unchanged
// and is reported to the MOM manager with the texts of its arguments, the initiator "RTI"; the federate's RTI
// exceptions are reported, processed and thrown on unchanged; discovered and removed instances are counted. A
// recording manager stands in for the MOM manager the wrapper reports to.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "callbackTable13.h"
#include "captureNotify.h"
#include "fedAmbCatch13.h"
#include "momManager.h"
#include "momWrapper13.h"

namespace {

using hla13test::callbackRows;
using hla13test::Recorder;
using hla13test::Samples;

// What the MOM manager is asked: the reports (name, exception, the five supplied texts, the returned text and
// the initiator) and the exceptions processed.
class RecordingManager : public DtMomMgr {
 public:
  // Owns copies of the texts, so a report can be checked after the callback that produced it has
  // returned and its arguments are gone.
  struct Report {
    std::string name;
    std::string exception;
    std::vector<std::string> supplied;
    std::string returned;
    DtMomInitiatorOptions initiator;
  };
  RecordingManager() : DtMomMgr(nullptr) {}
  bool needObserve() override { return reporting; }
  // The exception pointer is null when the federate returned normally. That case is stored as an
  // empty name, so "" in a report means that nothing was thrown. The supplied texts always arrive
  // as an array of five, with unused places included.
  void observe13(char const* name, RTI::Exception const* exception, std::string const (&supplied)[5],
                 std::string const& returned, DtMomInitiatorOptions initiator) override {
    reports.push_back({name, exception ? exception->_name : "", {supplied, supplied + 5}, returned, initiator});
  }
  // Keeps the name only; the tests use the length of this list to see that an exception was
  // processed once and not again.
  void processException13(RTI::Exception const& e) override { processed.push_back(e._name); }

  // The answer needObserve() gives. A test that wants it off sets it before the callback is
  // raised.
  bool reporting = true;
  std::vector<Report> reports;
  std::vector<std::string> processed;
};

using Wrapper = QORHla13::DtMomWrapper;

// Pads the list with empty texts to the five places observe13() receives, so that whole vectors
// can be compared. For example, {"L", "T"} becomes {"L", "T", "", "", ""}, and an empty list
// becomes five empty texts.
std::vector<std::string> supplied(std::vector<char const*> texts) {
  std::vector<std::string> result(texts.begin(), texts.end());
  while (result.size() < 5) result.push_back("");
  return result;
}

// The supplied arguments of each callback's report, from the sample arguments of the callback table, row by row
// (a timed form after its untimed one).
using Expected = std::pair<std::string, std::vector<std::string>>;
// The rows are matched to callbackRows() by index, not by name, because names such as
// reflectAttributeValues occur twice. A row added to or moved in the callback table needs the same
// change here.
std::vector<Expected> const& expectedTexts() {
  // Absent arguments leave no gap. The untimed reflectAttributeValues has its tag "T" in the third
  // place; the timed one has the time "2.5" there, the tag fourth and the retraction "17,65538"
  // fifth, which fills all five. Handles are joined by commas in the order expected from the
  // sample, so "7,3,9" is not sorted.
  static std::vector<Expected> const texts = {
      {"synchronizationPointRegistrationSucceeded", supplied({"L"})},
      {"synchronizationPointRegistrationFailed", supplied({"L"})},
      {"announceSynchronizationPoint", supplied({"L", "T"})},
      {"federationSynchronized", supplied({"L"})},
      {"initiateFederateSave", supplied({"L"})},
      {"federationSaved", supplied({})},
      {"federationNotSaved", supplied({})},
      {"requestFederationRestoreSucceeded", supplied({"L"})},
      {"requestFederationRestoreFailed", supplied({"L", "R"})},
      {"federationRestoreBegun", supplied({})},
      {"initiateFederateRestore", supplied({"L", "9"})},
      {"federationRestored", supplied({})},
      {"federationNotRestored", supplied({})},
      {"startRegistrationForObjectClass", supplied({"13"})},
      {"stopRegistrationForObjectClass", supplied({"13"})},
      {"turnInteractionsOn", supplied({"21"})},
      {"turnInteractionsOff", supplied({"21"})},
      {"discoverObjectInstance", supplied({"5", "13", "obj"})},
      {"reflectAttributeValues", supplied({"5", "7,3,9", "T"})},
      {"reflectAttributeValues", supplied({"5", "7,3,9", "2.5", "T", "17,65538"})},
      {"receiveInteraction", supplied({"21", "4,1", "T"})},
      {"receiveInteraction", supplied({"21", "4,1", "2.5", "T", "17,65538"})},
      {"removeObjectInstance", supplied({"5", "T"})},
      {"removeObjectInstance", supplied({"5", "2.5", "T", "17,65538"})},
      {"attributesInScope", supplied({"5", "2,5,11"})},
      {"attributesOutOfScope", supplied({"5", "2,5,11"})},
      {"provideAttributeValueUpdate", supplied({"5", "2,5,11"})},
      {"turnUpdatesOnForObjectInstance", supplied({"5", "2,5,11"})},
      {"turnUpdatesOffForObjectInstance", supplied({"5", "2,5,11"})},
      {"requestAttributeOwnershipAssumption", supplied({"5", "2,5,11", "T"})},
      {"attributeOwnershipDivestitureNotification", supplied({"5", "2,5,11"})},
      {"attributeOwnershipAcquisitionNotification", supplied({"5", "2,5,11"})},
      {"attributeOwnershipUnavailable", supplied({"5", "2,5,11"})},
      {"requestAttributeOwnershipRelease", supplied({"5", "2,5,11", "T"})},
      {"confirmAttributeOwnershipAcquisitionCancellation", supplied({"5", "2,5,11"})},
      {"informAttributeOwnership", supplied({"5", "2", "9"})},
      {"attributeIsNotOwned", supplied({"5", "2"})},
      {"attributeOwnedByRTI", supplied({"5", "2"})},
      {"timeRegulationEnabled", supplied({"2.5"})},
      {"timeConstrainedEnabled", supplied({"2.5"})},
      {"timeAdvanceGrant", supplied({"2.5"})},
      {"requestRetraction", supplied({"17,65538"})},
  };
  return texts;
}

TEST(MomWrapper13, EveryCallbackIsDeliveredThenReportedWithItsArguments) {
  // Must stop the test on a mismatch, as the loop uses one index for both tables and would read
  // past the end of a shorter one.
  ASSERT_EQ(expectedTexts().size(), callbackRows().size());
  for (std::size_t i = 0; i < callbackRows().size(); ++i) {
    auto const& row = callbackRows()[i];
    // Guards the pairing by index: once a row is out of step, the texts that follow would be
    // compared with those of another callback.
    ASSERT_EQ(expectedTexts()[i].first, row.name);
    Samples samples;
    Recorder direct;
    // Calling the recorder without the wrapper gives the reference. The wrapped call below gets
    // the same samples, so any argument that is changed, dropped or delivered twice shows up as a
    // difference between the two call lists.
    row.call(direct, samples);
    RecordingManager manager;
    Recorder federate;
    Wrapper wrapper(&manager);
    wrapper.setFedAmb(&federate);
    row.call(wrapper, samples);
    EXPECT_EQ(federate.calls, direct.calls) << row.name;
    // Fatal on failure because the next line reads the first report.
    ASSERT_EQ(manager.reports.size(), 1u) << row.name;
    RecordingManager::Report const& report = manager.reports[0];
    EXPECT_EQ(report.name, row.name);
    EXPECT_EQ(report.exception, "") << row.name;
    EXPECT_EQ(report.supplied, expectedTexts()[i].second) << row.name;
    EXPECT_EQ(report.returned, "") << row.name;
    EXPECT_EQ(report.initiator, DtMomInitiatorRti) << row.name;
    EXPECT_TRUE(manager.processed.empty()) << row.name;
  }
}

// The switch governs the report alone: with needObserve() answering false, each callback must
// still reach the federate exactly once.
TEST(MomWrapper13, WithoutServiceReportingNothingIsReported) {
  for (auto const& row : callbackRows()) {
    Samples samples;
    RecordingManager manager;
    manager.reporting = false;
    Recorder federate;
    Wrapper wrapper(&manager);
    wrapper.setFedAmb(&federate);
    row.call(wrapper, samples);
    EXPECT_EQ(federate.calls.size(), 1u) << row.name;
    EXPECT_TRUE(manager.reports.empty()) << row.name;
  }
}

// The federate's RTI exception is reported (whatever the reporting switch; the manager sends nothing while it is
// off), processed once and reaches the caller as the same exception.
TEST(MomWrapper13, TheFederatesRtiExceptionIsReportedProcessedAndThrownOn) {
  ASSERT_EQ(expectedTexts().size(), callbackRows().size());
  // Both settings share the same expectations, which shows that the report of an exception does
  // not depend on needObserve().
  for (bool reporting : {true, false}) {
    for (std::size_t i = 0; i < callbackRows().size(); ++i) {
      auto const& row = callbackRows()[i];
      Samples samples;
      RecordingManager manager;
      manager.reporting = reporting;
      Recorder federate;
      RTI::ObjectNotKnown thrown("gone");
      // The lambda refers to the local exception and throws a copy of it, so that local has to
      // outlive the call through the wrapper.
      federate.thrower = [&] { throw thrown; };
      Wrapper wrapper(&manager);
      wrapper.setFedAmb(&federate);
      // A try block is used instead of EXPECT_THROW so that the reason can be read from the caught
      // exception. This shows that the type and the text both survive the way through the wrapper.
      try {
        row.call(wrapper, samples);
        ADD_FAILURE() << "nothing thrown: " << row.name;
      } catch (RTI::ObjectNotKnown const& e) {
        EXPECT_STREQ(e._reason, "gone") << row.name;
      }
      // Exactly one report: a callback that throws must not be reported a second time as a normal
      // return.
      ASSERT_EQ(manager.reports.size(), 1u) << row.name;
      EXPECT_EQ(manager.reports[0].exception, "ObjectNotKnown") << row.name;
      EXPECT_EQ(manager.reports[0].supplied, expectedTexts()[i].second) << row.name;
      EXPECT_EQ(manager.processed, std::vector<std::string>{"ObjectNotKnown"}) << row.name;
    }
  }
}

// std::runtime_error is no RTI exception, so it must pass through with neither a report nor
// processing, even though reporting is left on here.
TEST(MomWrapper13, OtherExceptionsPassUntouched) {
  RecordingManager manager;
  Recorder federate;
  federate.thrower = [] { throw std::runtime_error("not an RTI exception"); };
  Wrapper wrapper(&manager);
  wrapper.setFedAmb(&federate);
  EXPECT_THROW(wrapper.federationSaved(), std::runtime_error);
  EXPECT_TRUE(manager.reports.empty());
  EXPECT_TRUE(manager.processed.empty());
}

TEST(MomWrapper13, DiscoveriesAndRemovalsAreCountedBeforeDelivery) {
  RecordingManager manager;
  // With reporting off, the counts checked below cannot depend on a report being made.
  manager.reporting = false;
  Recorder federate;
  Wrapper wrapper(&manager);
  wrapper.setFedAmb(&federate);
  Samples samples;
  wrapper.discoverObjectInstance(5, 13, "a");
  wrapper.discoverObjectInstance(6, 13, "b");
  wrapper.removeObjectInstance(5, "T");
  // Set only after three normal callbacks. The two calls that follow throw in the federate and
  // must be counted all the same.
  federate.thrower = [] { throw RTI::ObjectNotKnown("gone"); };
  EXPECT_THROW(wrapper.removeObjectInstance(6, samples.time, "T", samples.retraction), RTI::ObjectNotKnown);
  EXPECT_THROW(wrapper.discoverObjectInstance(7, 13, "c"), RTI::ObjectNotKnown);
  // Discoveries of 5, 6 and 7 make three, the last of which threw; removals of 5 and 6 make two,
  // the second of which threw. Counting after delivery would give 2 and 1.
  EXPECT_EQ(wrapper.objectDiscoverCount(), 3u);
  EXPECT_EQ(wrapper.objectRemoveCount(), 2u);
  // The copy takes over the count but not the link to the federate ambassador.
  Wrapper copy(wrapper);
  EXPECT_EQ(copy.objectDiscoverCount(), 3u);
  EXPECT_EQ(copy.fedAmb(), nullptr) << "a copy is linked by the chain, not by its original";
  // Resetting clears both counts and keeps the manager, so the wrapper can go on reporting.
  wrapper.reset();
  EXPECT_EQ(wrapper.objectDiscoverCount(), 0u);
  EXPECT_EQ(wrapper.objectRemoveCount(), 0u);
  EXPECT_EQ(wrapper.momMgr(), &manager);
}

// A chain of the catcher in front of the MOM wrapper: the federate's exception is reported by the wrapper, then
// absorbed by the catcher with its one warning line, and the code raising the callback sees a normal return.
TEST(MomWrapper13, BehindTheCatcherTheFederatesExceptionIsReportedThenAbsorbed) {
  RecordingManager manager;
  Recorder federate;
  federate.thrower = [] { throw RTI::FederateInternalError(3, "bad state"); };
  Wrapper wrapper(&manager);
  wrapper.setFedAmb(&federate);
  CaptureNotify warnings(QORRti::DtWarn, 1);
  QORHla13::DtFedAmbCatch catcher(nullptr);
  // Drops whatever was captured while the catcher was set up, since the text is compared as a
  // whole at the end.
  warnings.clear();
  // Callbacks run from the catcher to the wrapper to the federate. The order matters: the wrapper
  // throws the exception on after reporting it, so the catcher has to be the outer link to absorb
  // it.
  catcher.setFedAmb(&wrapper);
  Samples samples;
  EXPECT_NO_THROW(catcher.receiveInteraction(21, samples.parameters, samples.time, "T", samples.retraction));
  // The recorder writes the retraction as 17/65538, whereas the report texts above write the same
  // sample as "17,65538".
  EXPECT_EQ(federate.calls, std::vector<std::string>{"receiveInteraction(21, [4=xy,1=z], t2.5, 'T', 17/65538)"});
  ASSERT_EQ(manager.reports.size(), 1u);
  EXPECT_EQ(manager.reports[0].exception, "FederateInternalError");
  EXPECT_EQ(manager.processed, std::vector<std::string>{"FederateInternalError"});
  // The serial number 3 and the reason are the two arguments of the exception thrown above, and
  // the callback's name ends the line.
  EXPECT_EQ(warnings.text(),
            "Caught FederateInternalError exception with reason bad state and sn 3 in receiveInteraction\n");
}

}  // namespace
