// The MOM's link in the callback chain, with a manager that records what it is handed and a next ambassador
// that records what reaches it or throws: every callback reaches the federate unchanged and is reported with
// its name, group and argument texts; the federate's exception is reported and passed on as it was thrown;
// discoveries and removals are counted and the save, restore and time notes come before the federate is told.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "fakeFederateMgr.h"
#include "handleHelper.h"
#include "momObserver1516e.h"
#include "momRecordingMgr.h"
#include "momWrapper1516e.h"
#include "testManager.h"

namespace {

using namespace rti1516e;
using momtest::RecordingMomMgr;
using Texts = std::vector<std::wstring>;

// Copies the characters without a terminating null, so the size of the tag is the length of the
// text: "abcdefghij" gives the 10 seen in the expected texts, and "abc" gives 3.
VariableLengthData tagOf(std::string const& text) { return VariableLengthData(text.data(), text.size()); }

// The next ambassador: notes each callback in the manager's order of notes, so that notes and forwarding
// can be compared, and throws what it is told to.
class Next : public NullFederateAmbassador {
 public:
  // Keeps only a reference to the manager, which must therefore outlive this ambassador.
  explicit Next(RecordingMomMgr& mom) : myMom(mom) {}
  // Empty by default, and an empty function tests false, so callbacks return normally. A test that
  // sets it puts it back to nullptr afterwards, or the next callback would throw as well.
  std::function<void()> thrower;
  // Runs on for the life of the object. Clearing the manager does not touch it, so tests remember
  // the value before a call and compare with that value plus one.
  int calls = 0;
  // Written by both discovery callbacks and by the attribute transportation confirmation; the
  // other callbacks leave it as it was.
  ObjectInstanceHandle lastObject;
  AttributeHandleSet lastSet;

  // Counts and notes before it throws, so a callback that ends in an exception still leaves its
  // "federate" mark. The note goes into the manager's own list, which makes the order of the
  // wrapper's notes, the forwarding and the report readable from one sequence.
  void heard() {
    ++calls;
    myMom.notes.push_back("federate");
    if (thrower) thrower();
  }
  // Each override from here on ends in heard(), so one forwarded callback adds exactly one call
  // and one note. A callback that is not overridden ends in the empty body of
  // NullFederateAmbassador and would leave no trace here.
  void federationSaved() override { heard(); }
  void federationNotSaved(SaveFailureReason) override { heard(); }
  void initiateFederateSave(std::wstring const&) override { heard(); }
  void federationRestoreBegun() override { heard(); }
  void federationRestored() override { heard(); }
  void federationNotRestored(RestoreFailureReason) override { heard(); }
  void initiateFederateRestore(std::wstring const&, std::wstring const&, FederateHandle) override { heard(); }
  void reportFederationExecutions(FederationExecutionInformationVector const&) override { heard(); }
  void announceSynchronizationPoint(std::wstring const&, VariableLengthData const&) override { heard(); }
  void federationSynchronized(std::wstring const&, FederateHandleSet const&) override { heard(); }
  void federationSaveStatusResponse(FederateHandleSaveStatusPairVector const&) override { heard(); }
  void startRegistrationForObjectClass(ObjectClassHandle) override { heard(); }
  void turnInteractionsOn(InteractionClassHandle) override { heard(); }
  void turnInteractionsOff(InteractionClassHandle) override { heard(); }
  void multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const&) override { heard(); }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const&) override {
    lastObject = o;
    heard();
  }
  void discoverObjectInstance(ObjectInstanceHandle o, ObjectClassHandle, std::wstring const&, FederateHandle) override {
    lastObject = o;
    heard();
  }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    heard();
  }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, LogicalTime const&, OrderType, MessageRetractionHandle,
                              SupplementalReflectInfo) override {
    heard();
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, LogicalTime const&, OrderType, SupplementalReceiveInfo) override {
    heard();
  }
  void removeObjectInstance(ObjectInstanceHandle, VariableLengthData const&, OrderType,
                            SupplementalRemoveInfo) override {
    heard();
  }
  void removeObjectInstance(ObjectInstanceHandle, VariableLengthData const&, OrderType, LogicalTime const&, OrderType,
                            MessageRetractionHandle, SupplementalRemoveInfo) override {
    heard();
  }
  void attributesInScope(ObjectInstanceHandle, AttributeHandleSet const&) override { heard(); }
  void turnUpdatesOnForObjectInstance(ObjectInstanceHandle, AttributeHandleSet const&, std::wstring const&) override {
    heard();
  }
  void provideAttributeValueUpdate(ObjectInstanceHandle, AttributeHandleSet const&,
                                   VariableLengthData const&) override {
    heard();
  }
  // The object and the set come by value here, so they are copied into members where a test can
  // compare them after the call has returned.
  void confirmAttributeTransportationTypeChange(ObjectInstanceHandle o, AttributeHandleSet s,
                                                TransportationType) override {
    lastObject = o;
    lastSet = s;
    heard();
  }
  void confirmInteractionTransportationTypeChange(InteractionClassHandle, TransportationType) override { heard(); }
  void reportInteractionTransportationType(FederateHandle, InteractionClassHandle, TransportationType) override {
    heard();
  }
  void requestAttributeOwnershipAssumption(ObjectInstanceHandle, AttributeHandleSet const&,
                                           VariableLengthData const&) override {
    heard();
  }
  void informAttributeOwnership(ObjectInstanceHandle, AttributeHandle, FederateHandle) override { heard(); }
  void attributeIsOwnedByRTI(ObjectInstanceHandle, AttributeHandle) override { heard(); }
  void timeRegulationEnabled(LogicalTime const&) override { heard(); }
  void timeConstrainedEnabled(LogicalTime const&) override { heard(); }
  void timeAdvanceGrant(LogicalTime const&) override { heard(); }
  void requestRetraction(MessageRetractionHandle) override { heard(); }
  void connectionLost(std::wstring const&) override { heard(); }

 private:
  RecordingMomMgr& myMom;
};

// One callback and what must come of it. The tests run call against a wrapper and compare the
// manager's records with the other fields; what serves only to name the row in a failure message.
struct Row {
  char const* what;
  // Gets the wrapper as its argument and holds the other values as its own copies or as statics,
  // since the table is run after rows() has returned and its locals are gone.
  std::function<void(DtMomWrapper&)> call;
  char const* name;
  // In the table, 0 goes with save, restore and synchronization, 1 with the registration and
  // interaction advisories, 2 with object and interaction traffic, 3 with transportation and
  // ownership, and 4 with time and retraction.
  DtServiceGroup group;
  // The rendered arguments in the order of the callback's parameters; empty for a callback without
  // any.
  Texts supplied;
  // The notes before the federate hears the callback.
  std::vector<std::string> before;
};

// Builds the table anew at each call. The handles carry different numbers (object 40, federate 2,
// attributes 3 and 5, regions 8 and 9), so an argument rendered in the wrong place shows up as a
// wrong text.
std::vector<Row> rows() {
  // Static, so that lambdas without a capture can name it and the reference they pass on stays
  // valid after rows() has returned.
  static HLAfloat64Time const time(4.0);
  // Taken from the time's own toString, so the rows expect whatever form the time class gives and
  // do not fix one themselves. The text of the retraction handle below is obtained in the same
  // way.
  static std::wstring const t = time.toString();
  ObjectInstanceHandle const o = makeObjectInstanceHandle(40);
  FederateHandle const f = makeFederateHandle(2);
  AttributeHandleSet const as{makeAttributeHandle(3), makeAttributeHandle(5)};
  MessageRetractionHandle const mr;
  std::wstring const mrText = mr.toString();
  VariableLengthData const tag = tagOf("abcdefghij");
  // Has neither producer nor regions, which must render as N/A:N/A. The next one has both,
  // federate 2 with regions 8 and 9, and must render as 2:(8,9).
  SupplementalReflectInfo const none;
  SupplementalReflectInfo const full(f, RegionHandleSet{makeRegionHandle(8), makeRegionHandle(9)});
  SupplementalReceiveInfo const fromF(f);
  SupplementalRemoveInfo const removeNone;
  // Rows with an empty last field expect no note before the federate is told. A save that failed
  // expects the same two notes as one that succeeded, in the same order.
  return {
      {"saved: two notes",
       [](DtMomWrapper& w) { w.federationSaved(); },
       "federationSaved",
       0,
       {},
       {"updateFederateState", "updateLastSave"}},
      {"not saved: state, then last save",
       [](DtMomWrapper& w) { w.federationNotSaved(FEDERATE_RESIGNED_DURING_SAVE); },
       "federationNotSaved",
       0,
       {L"FEDERATE_RESIGNED_DURING_SAVE"},
       {"updateFederateState", "updateLastSave"}},
      {"initiate save",
       [](DtMomWrapper& w) { w.initiateFederateSave(L"s"); },
       "initiateFederateSave",
       0,
       {L"s"},
       {"updateFederateState"}},
      {"restore begun",
       [](DtMomWrapper& w) { w.federationRestoreBegun(); },
       "federationRestoreBegun",
       0,
       {},
       {"updateFederateState"}},
      {"restored",
       [](DtMomWrapper& w) { w.federationRestored(); },
       "federationRestored",
       0,
       {},
       {"updateFederateState"}},
      {"not restored",
       [](DtMomWrapper& w) { w.federationNotRestored(RTI_DETECTED_FAILURE_DURING_RESTORE); },
       "federationNotRestored",
       0,
       {L"RTI_DETECTED_FAILURE_DURING_RESTORE"},
       {"updateFederateState"}},
      {"initiate restore: no note",
       [f](DtMomWrapper& w) { w.initiateFederateRestore(L"r", L"fed", f); },
       "initiateFederateRestore",
       0,
       {L"r", L"fed", L"2"},
       {}},
      {"empty execution list",
       [](DtMomWrapper& w) { w.reportFederationExecutions(FederationExecutionInformationVector{}); },
       "reportFederationExecutions",
       0,
       {L"FederationExecutionInformationVector{}"},
       {}},
      {"announce: the tag by size",
       [tag](DtMomWrapper& w) { w.announceSynchronizationPoint(L"p", tag); },
       "announceSynchronizationPoint",
       0,
       {L"p", L"VariableLengthData(10)"},
       {}},
      {"synchronized",
       [f](DtMomWrapper& w) { w.federationSynchronized(L"p", FederateHandleSet{f}); },
       "federationSynchronized",
       0,
       {L"p", L"FederateHandleSet{2}"},
       {}},
      {"save status",
       [f](DtMomWrapper& w) {
         // A list of pairs renders as its type name and handle:status entries in braces, here
         // 2:FEDERATE_SAVING for the one pair given.
         w.federationSaveStatusResponse({{f, FEDERATE_SAVING}});
       },
       "federationSaveStatusResponse",
       0,
       {L"FederateHandleSaveStatusPairVector{2:FEDERATE_SAVING}"},
       {}},
      {"start registration",
       [](DtMomWrapper& w) { w.startRegistrationForObjectClass(makeObjectClassHandle(7)); },
       "startRegistrationForObjectClass",
       1,
       {L"7"},
       {}},
      {"interactions off",
       [](DtMomWrapper& w) { w.turnInteractionsOff(makeInteractionClassHandle(9)); },
       "turnInteractionsOff",
       1,
       {L"9"},
       {}},
      {"names reserved",
       [](DtMomWrapper& w) {
         // The names go in as b, a and are expected as a,b, because the std::set they travel in
         // keeps them sorted.
         w.multipleObjectInstanceNameReservationSucceeded({L"b", L"a"});
       },
       "multipleObjectInstanceNameReservationSucceeded",
       2,
       {L"a,b"},
       {}},
      {"discover",
       [o](DtMomWrapper& w) { w.discoverObjectInstance(o, makeObjectClassHandle(7), L"car"); },
       "discoverObjectInstance",
       2,
       {L"ObjectInstanceHandle{40}", L"ObjectClassHandle{7}", L"car"},
       {}},
      {"discover with producer: its bare text",
       [o, f](DtMomWrapper& w) { w.discoverObjectInstance(o, makeObjectClassHandle(7), L"car", f); },
       "discoverObjectInstance",
       2,
       {L"ObjectInstanceHandle{40}", L"ObjectClassHandle{7}", L"car", L"2"},
       {}},
      {"reflect without producer or regions",
       [o, tag, none](DtMomWrapper& w) {
         // An attribute map shows its handles only: attribute 3 with the two bytes "xy" becomes
         // {3}. The tag is written with braces here, {10}, where the announcement above has
         // parentheses, and the comparison is exact.
         w.reflectAttributeValues(o, {{makeAttributeHandle(3), tagOf("xy")}}, tag, RECEIVE, RELIABLE, none);
       },
       "reflectAttributeValues",
       2,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleValueMap{3}", L"VariableLengthData{10}", L"RECEIVE",
        L"HLAreliable", L"SupplementalReflectInfo{N/A:N/A}"},
       {}},
      {"reflect with retraction: the name with its trailing blank",
       [o, tag, full, mr](DtMomWrapper& w) {
         // The timed form adds the time, the received order and the retraction handle, which makes
         // nine texts. The empty map must still give its type name with empty braces.
         w.reflectAttributeValues(o, {}, tag, TIMESTAMP, BEST_EFFORT, time, RECEIVE, mr, full);
       },
       "reflectAttributeValues ",
       2,
       {L"ObjectInstanceHandle{40}", L"AttributeHandleValueMap{}", L"VariableLengthData{10}", L"TIMESTAMP",
        L"HLAbestEffort", t, L"RECEIVE", mrText, L"SupplementalReflectInfo{2:(8,9)}"},
       {}},
      {"timed interaction",
       [tag, fromF](DtMomWrapper& w) {
         // A parameter map shows handle and size, unlike the attribute map: parameter 6 with the
         // three bytes "abc" becomes {6-3}. The supplemental info names producer 2 and has no
         // regions, hence 2:N/A.
         w.receiveInteraction(makeInteractionClassHandle(9), {{makeParameterHandle(6), tagOf("abc")}}, tag, TIMESTAMP,
                              RELIABLE, time, TIMESTAMP, fromF);
       },
       "receiveInteraction",
       2,
       {L"InteractionClassHandle{9}", L"ParameterHandleValueMap{6-3}", L"VariableLengthData{10}", L"TIMESTAMP",
        L"HLAreliable", t, L"TIMESTAMP", L"SupplementalReceiveInfo{2:N/A}"},
       {}},
      {"remove: plain forms",
       [o, tag, removeNone](DtMomWrapper& w) { w.removeObjectInstance(o, tag, RECEIVE, removeNone); },
       "removeObjectInstance",
       2,
       {L"40", L"VariableLengthData(10)", L"RECEIVE", L"SupplementalRemoveInfo{N/A}"},
       {}},
      {"remove with retraction",
       [o, tag, mr, f](DtMomWrapper& w) {
         // With a retraction handle there are seven texts against four in the plain form. Object
         // and tag keep the plain form's style, a bare 40 and a size in parentheses, and do not
         // take the braces of the reflections.
         w.removeObjectInstance(o, tag, TIMESTAMP, time, RECEIVE, mr, SupplementalRemoveInfo(f));
       },
       "removeObjectInstance",
       2,
       {L"40", L"VariableLengthData(10)", L"TIMESTAMP", t, L"RECEIVE", mrText, L"SupplementalRemoveInfo{2}"},
       {}},
      {"in scope with an empty set",
       [o](DtMomWrapper& w) { w.attributesInScope(o, {}); },
       "attributesInScope",
       2,
       {L"40", L"AttributeHandleSet{}"},
       {}},
      {"updates on with a rate",
       [o, as](DtMomWrapper& w) { w.turnUpdatesOnForObjectInstance(o, as, L"fast"); },
       "turnUpdatesOnForObjectInstance",
       2,
       {L"40", L"AttributeHandleSet{3,5}", L"fast"},
       {}},
      {"provide",
       [o, as, tag](DtMomWrapper& w) { w.provideAttributeValueUpdate(o, as, tag); },
       "provideAttributeValueUpdate",
       2,
       {L"40", L"AttributeHandleSet{3,5}", L"VariableLengthData(10)"},
       {}},
      {"attribute transport confirmed: ownership group",
       [o, as](DtMomWrapper& w) { w.confirmAttributeTransportationTypeChange(o, as, RELIABLE); },
       "confirmAttributeTransportationTypeChange",
       3,
       {L"40", L"AttributeHandleSet{3,5}", L"HLAreliable"},
       {}},
      {"interaction transport confirmed",
       [](DtMomWrapper& w) {
         // Transportation types are expected under their HLA names, so BEST_EFFORT becomes
         // HLAbestEffort and RELIABLE becomes HLAreliable, while the class handle stays a bare
         // number.
         w.confirmInteractionTransportationTypeChange(makeInteractionClassHandle(9), BEST_EFFORT);
       },
       "confirmInteractionTransportationTypeChange",
       3,
       {L"9", L"HLAbestEffort"},
       {}},
      {"interaction transport reported: the federate first",
       [f](DtMomWrapper& w) { w.reportInteractionTransportationType(f, makeInteractionClassHandle(9), RELIABLE); },
       "reportInteractionTransportationType",
       3,
       {L"2", L"9", L"HLAreliable"},
       {}},
      {"assumption with an empty set and tag",
       [o](DtMomWrapper& w) { w.requestAttributeOwnershipAssumption(o, {}, VariableLengthData()); },
       "requestAttributeOwnershipAssumption",
       3,
       {L"40", L"AttributeHandleSet{}", L"VariableLengthData(0)"},
       {}},
      {"inform ownership",
       [o, f](DtMomWrapper& w) { w.informAttributeOwnership(o, makeAttributeHandle(3), f); },
       "informAttributeOwnership",
       3,
       {L"40", L"3", L"2"},
       {}},
      {"owned by the RTI",
       [o](DtMomWrapper& w) { w.attributeIsOwnedByRTI(o, makeAttributeHandle(3)); },
       "attributeIsOwnedByRTI",
       3,
       {L"40", L"3"},
       {}},
      {"regulating",
       [](DtMomWrapper& w) { w.timeRegulationEnabled(time); },
       "timeRegulationEnabled",
       4,
       {t},
       {"updateTimeRegulating"}},
      {"constrained",
       [](DtMomWrapper& w) { w.timeConstrainedEnabled(time); },
       "timeConstrainedEnabled",
       4,
       {t},
       {"updateTimeConstrained"}},
      {"grant: granted time, then the state",
       [](DtMomWrapper& w) { w.timeAdvanceGrant(time); },
       "timeAdvanceGrant",
       4,
       {t},
       {"switchToGrantedTime", "updateTimeState"}},
      {"retraction: no note", [mr](DtMomWrapper& w) { w.requestRetraction(mr); }, "requestRetraction", 4, {mrText}, {}},
  };
}

// Chains the manager's own wrapper to a recording ambassador. Each test gets a fresh fixture, so
// counts and notes start empty.
class MomWrapperCallbacks : public ::testing::Test {
 protected:
  // Closes the chain; until this has run the wrapper has no next ambassador to forward to.
  void SetUp() override { wrapper.setFedAmb(&next); }
  // Must stay the first member: the two below are initialised from it in order of declaration, and
  // it is destroyed after them.
  RecordingMomMgr mom;
  Next next{mom};
  // The manager's own wrapper, whose counts the manager gives.
  DtMomWrapper& wrapper = *mom.wrapper();
};

// The single list of notes proves the order. For federationSaved it must read updateFederateState,
// updateLastSave, federate, observe.
TEST_F(MomWrapperCallbacks, EachCallbackReachesTheFederateAfterItsNotesAndIsReportedAfterIt) {
  for (Row const& row : rows()) {
    SCOPED_TRACE(row.what);
    // Drops what the previous row left, so the comparisons below see the records of one callback.
    mom.clear();
    int const calls = next.calls;
    row.call(wrapper);
    EXPECT_EQ(calls + 1, next.calls) << "forwarded once";
    std::vector<std::string> expected = row.before;
    expected.push_back("federate");
    expected.push_back("observe");
    EXPECT_EQ(expected, mom.notes);
    // An assertion and not an expectation, because the lines after it index the first entry, which
    // does not exist if nothing was reported.
    ASSERT_EQ(1u, mom.observed.size());
    EXPECT_EQ(row.name, mom.observed[0].name);
    EXPECT_EQ(row.group, mom.observed[0].group);
    EXPECT_EQ(row.supplied, mom.observed[0].supplied);
    // The callbacks return void, so a report that names a returned value would be wrong.
    EXPECT_TRUE(mom.observed[0].returned.empty());
    EXPECT_FALSE(mom.observed[0].failed);
    EXPECT_TRUE(mom.processed.empty());
  }
}

// Turning reporting off must take away the report and nothing else: the notes that precede the
// federate and the forwarding itself stay as they were.
TEST_F(MomWrapperCallbacks, WithReportingOffOnlyTheNotesAndTheFederateRemain) {
  mom.reporting = false;
  for (Row const& row : rows()) {
    SCOPED_TRACE(row.what);
    mom.clear();
    row.call(wrapper);
    std::vector<std::string> expected = row.before;
    expected.push_back("federate");
    EXPECT_EQ(expected, mom.notes);
    // The switch is asked once for each callback. The level, which would be needed to render
    // arguments, is not asked for at all, so a federate without reporting does not pay for the
    // texts.
    EXPECT_EQ(1, mom.asked);
    EXPECT_EQ(0, mom.levelAsked) << "no argument was rendered";
  }
}

// Runs the whole table twice, with reporting on and off, and expects the same outcome both times:
// a failed callback is reported in either case.
TEST_F(MomWrapperCallbacks, TheFederatesOwnExceptionIsReportedProcessedAndRethrownAsItWas) {
  for (bool reporting : {true, false}) {
    mom.reporting = reporting;
    for (Row const& row : rows()) {
      SCOPED_TRACE(std::string(row.what) + (reporting ? " (reporting)" : " (not reporting)"));
      mom.clear();
      FederateInternalError thrown(L"X");
      // Captures the exception by reference and throws a copy of it, so the object that reaches
      // the handler is not the local one.
      next.thrower = [&] { throw thrown; };
      bool caught = false;
      try {
        row.call(wrapper);
      } catch (FederateInternalError const& e) {
        caught = true;
        // The text is the class name, two blanks and the message, here "FederateInternalError  X".
        EXPECT_EQ(L"FederateInternalError  X", e.what());
        ASSERT_EQ(1u, mom.processed.size());
        // Compares addresses: a plain rethrow hands on the same object, while throwing a copy
        // would give a new address and lose a derived type.
        EXPECT_EQ(&e, mom.processed[0].object) << "the exception processed is the one that reaches the caller";
      }
      // Must happen before the iteration ends, because the function refers to a local that is
      // destroyed there.
      next.thrower = nullptr;
      // Without this check an exception swallowed by the wrapper would pass unnoticed, as the
      // checks in the handler would not run.
      EXPECT_TRUE(caught);
      std::vector<std::string> expected = row.before;
      // The failure is reported first and processed second. For timeAdvanceGrant the list is
      // switchToGrantedTime, updateTimeState, federate, observe, processException.
      expected.insert(expected.end(), {"federate", "observe", "processException"});
      EXPECT_EQ(expected, mom.notes) << "the report is made whatever the switch says; the manager decides";
      ASSERT_EQ(1u, mom.observed.size());
      EXPECT_TRUE(mom.observed[0].failed);
      EXPECT_EQ(L"FederateInternalError  X", mom.observed[0].exception) << "the exception's own text";
      EXPECT_EQ(row.supplied, mom.observed[0].supplied) << "the same arguments as after a normal return";
      EXPECT_EQ(row.name, mom.processed[0].name);
    }
  }
}

// The thrown type has no base class in common with the RTI's exceptions, so only a handler for
// anything at all can catch it. The manager is given a FederateInternalError with a fixed text,
// while the caller must get the original back.
TEST_F(MomWrapperCallbacks, AForeignExceptionIsReportedAsAnUnknownFederateErrorAndRethrownItself) {
  struct Foreign {
    int code;
  };
  for (Row const& row : rows()) {
    SCOPED_TRACE(row.what);
    mom.clear();
    next.thrower = [] { throw Foreign{7}; };
    // Starts at 0 so that the comparison with 7 fails both when nothing arrives and when a
    // different value does.
    int code = 0;
    try {
      row.call(wrapper);
    } catch (Foreign const& f) {
      code = f.code;
    }
    next.thrower = nullptr;
    EXPECT_EQ(7, code) << "what was caught goes on";
    ASSERT_EQ(1u, mom.observed.size());
    EXPECT_TRUE(mom.observed[0].failed);
    EXPECT_EQ(L"FederateInternalError  Unknown federate error", mom.observed[0].exception);
    ASSERT_EQ(1u, mom.processed.size());
    EXPECT_EQ(L"FederateInternalError  Unknown federate error", mom.processed[0].exception);
  }
  // The same holds for an exception from the standard library: it must leave the wrapper as
  // std::runtime_error and not as the RTI error used in the report.
  next.thrower = [] { throw std::runtime_error("std"); };
  EXPECT_THROW(wrapper.timeAdvanceGrant(HLAfloat64Time(1.0)), std::runtime_error);
  next.thrower = nullptr;
}

// A discovery or removal counts when it arrives, whether the federate then returns, throws or is
// not there. The calls below add up to four discoveries and two removals.
TEST_F(MomWrapperCallbacks, DiscoveriesAndRemovalsAreCountedWhateverFollows) {
  ObjectInstanceHandle const o = makeObjectInstanceHandle(40);
  wrapper.discoverObjectInstance(o, makeObjectClassHandle(7), L"a");
  wrapper.discoverObjectInstance(o, makeObjectClassHandle(7), L"a", makeFederateHandle(2));
  next.thrower = [] { throw FederateInternalError(L"no"); };
  // The federate throws in both of these calls, yet each one counts: the third discovery and the
  // first removal.
  EXPECT_THROW(wrapper.discoverObjectInstance(o, makeObjectClassHandle(7), L"a"), FederateInternalError);
  EXPECT_THROW(wrapper.removeObjectInstance(o, VariableLengthData(), RECEIVE, SupplementalRemoveInfo()),
               FederateInternalError);
  next.thrower = nullptr;
  // Takes the federate out of the chain; clearing the manager afterwards makes sure that any note
  // found below comes from the calls without a federate.
  wrapper.setFedAmb(nullptr);
  mom.clear();
  wrapper.discoverObjectInstance(o, makeObjectClassHandle(7), L"a");
  // The timed form without a retraction handle counts like the plain one; this is the second
  // removal.
  wrapper.removeObjectInstance(o, VariableLengthData(), RECEIVE, HLAfloat64Time(1.0), RECEIVE,
                               SupplementalRemoveInfo());
  wrapper.timeAdvanceGrant(HLAfloat64Time(1.0));
  wrapper.federationSaved();
  EXPECT_TRUE(mom.notes.empty()) << "without a next ambassador: no note, no report";
  EXPECT_EQ(0, mom.asked);
  // Two normal discoveries, one that threw and one without a federate make four; one removal that
  // threw and one without a federate make two.
  EXPECT_EQ(4u, wrapper.objectDiscoverCount());
  EXPECT_EQ(2u, wrapper.objectRemoveCount());
  EXPECT_EQ(4u, mom.objectDiscoverCount()) << "the manager reads the wrapper's counts";
  EXPECT_EQ(2u, mom.objectRemoveCount());
  // The counts are the wrapper's own: a copy keeps them apart from its original, and a wrapper without a
  // manager still counts.
  DtMomWrapper copy(wrapper);
  // Gives the observer a count of one, so that the reset of the wrapper has something it must
  // leave alone.
  mom.observer()->registerObjectInstance(makeObjectClassHandle(7), o, nullptr);
  // Follows the copying on purpose: the original drops to zero while the copy keeps the 4 and 2 it
  // took over.
  wrapper.reset();
  EXPECT_EQ(0u, wrapper.objectDiscoverCount() + wrapper.objectRemoveCount());
  EXPECT_EQ(0u, mom.objectDiscoverCount() + mom.objectRemoveCount());
  EXPECT_EQ(4u, copy.objectDiscoverCount());
  EXPECT_EQ(2u, copy.objectRemoveCount());
  EXPECT_EQ(1u, mom.objectRegisterCount()) << "the observer's counts are the observer's to reset";
  // Has neither a manager nor a next ambassador, and must count all the same.
  DtMomWrapper lone(nullptr);
  lone.discoverObjectInstance(o, makeObjectClassHandle(7), L"a");
  lone.removeObjectInstance(o, VariableLengthData(), RECEIVE, SupplementalRemoveInfo());
  EXPECT_EQ(1u, lone.objectDiscoverCount());
  EXPECT_EQ(1u, lone.objectRemoveCount());
}

// Covers two callbacks the table does not check fully: one whose arguments are passed by value,
// whose contents are compared here, and the lost connection, which is forwarded without any
// report.
TEST_F(MomWrapperCallbacks, ByValueArgumentsReachTheFederateAndALostConnectionIsNeverReported) {
  AttributeHandleSet const set{makeAttributeHandle(3)};
  wrapper.confirmAttributeTransportationTypeChange(makeObjectInstanceHandle(41), set, RELIABLE);
  EXPECT_EQ(makeObjectInstanceHandle(41), next.lastObject);
  EXPECT_EQ(set, next.lastSet);
  // Removes the records of the confirmation above, which was reported, so that the empty list
  // below speaks for the lost connection alone.
  mom.clear();
  int const calls = next.calls;
  wrapper.connectionLost(L"gone");
  EXPECT_EQ(calls + 1, next.calls);
  EXPECT_TRUE(mom.observed.empty());
  // The manager is not even asked whether reporting is on, so the switch has no influence on this
  // callback.
  EXPECT_EQ(0, mom.asked);
}

// The advisories of the latency tests' own class are callbacks like any other: reported under their names.
TEST(MomWrapper, TheLatencyTestClassesAdvisoriesAreReportedAsEveryOther) {
  // Claims interaction class 9 as its own, the handle the two advisories below carry.
  struct LatencyTests : DtTestManager {
    LatencyTests() : DtTestManager(false) {}
    bool isTestInteractionClassHandle(unsigned long handle) const override { return handle == 9; }
  };
  struct Host : FakeFederateMgr {
    DtTestManager* testMgr() const override { return tests; }
    DtTestManager* tests = nullptr;
  };
  LatencyTests tests;
  Host host;
  // Set before the recording manager is given the host, so a manager that asks for the test
  // manager does not get null.
  host.tests = &tests;
  RecordingMomMgr mom(&host);
  Next next{mom};
  // A wrapper of the test's own on the same manager, separate from the one the manager holds; its
  // reports arrive in the same records.
  DtMomWrapper wrapper{&mom};
  wrapper.setFedAmb(&next);
  wrapper.turnInteractionsOn(makeInteractionClassHandle(9));
  wrapper.turnInteractionsOff(makeInteractionClassHandle(9));
  // Both advisories must reach the federate, although their class belongs to the latency tests.
  EXPECT_EQ(2, next.calls);
  ASSERT_EQ(2u, mom.observed.size());
  EXPECT_EQ("turnInteractionsOn", mom.observed[0].name);
  EXPECT_EQ("turnInteractionsOff", mom.observed[1].name);
  for (auto const& o : mom.observed) {
    // The same group and the same bare handle text as the ordinary "interactions off" row of the
    // table.
    EXPECT_EQ(1, o.group);
    EXPECT_EQ((Texts{L"9"}), o.supplied);
  }
}

// The next ambassador belongs to a wrapper's place in the chain and does not travel with its
// value; copying and assigning carry over the manager.
TEST(MomWrapper, ACopyHasNoNextAmbassadorAndAnAssignmentCopiesOnlyTheManager) {
  RecordingMomMgr one, two;
  NullFederateAmbassador federate;
  DtMomWrapper first(&one);
  first.setFedAmb(&federate);
  DtMomWrapper copy(first);
  EXPECT_EQ(&one, copy.momMgr());
  EXPECT_EQ(nullptr, copy.fedAmb());
  DtMomWrapper other(&two);
  other.setFedAmb(&federate);
  // The source has no next ambassador, but the target must keep its own: afterwards it has manager
  // one, where it had two, and still the same federate.
  other = copy;
  EXPECT_EQ(&one, other.momMgr());
  EXPECT_EQ(&federate, other.fedAmb());
  // Without a manager the getters must answer with zero or null and must not reach through the
  // missing pointer.
  DtMomWrapper bare(nullptr);
  EXPECT_EQ(0, bare.verboseLevel());
  EXPECT_EQ(nullptr, bare.objMgr());
  EXPECT_EQ(nullptr, bare.fomMgr());
  EXPECT_EQ(0u, bare.objectDiscoverCount());
  bare.setFedAmb(&federate);
  // A federate without a manager is the reverse of the detached case above: the callback is
  // forwarded with nobody to note or report it, and the test passes if the call returns.
  bare.discoverObjectInstance(makeObjectInstanceHandle(1), makeObjectClassHandle(1), L"x");
}

}  // namespace
