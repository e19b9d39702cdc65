// The HLA 1.3 callback records: each of the 42 callbacks, captured as its record, is replayed on the federate's
// ambassador with the same arguments, as often as it is evoked, from copies that no longer depend on the
// caller's arguments.
#include <gtest/gtest.h>

#include <QOR/qzutil/qzExceptions.h>

#include <set>
#include <string>

#include "callbackTable13.h"

namespace {

using hla13test::callbackRows;
using hla13test::Recorder;
using hla13test::Samples;

// Each row of the table gives two functions: one makes the call straight on an ambassador, the
// other captures the same arguments as a record. What the direct call leaves in its Recorder is
// the expected text, so a new callback needs a row in the table and no expectation written here.
TEST(CallbackRecord13, EveryCallbackReplaysWithTheArgumentsItWasGiven) {
  std::set<int> kinds;
  for (auto const& row : callbackRows()) {
    Samples samples;
    Recorder direct;
    row.call(direct, samples);
    std::unique_ptr<DtFedAmbCallback13> record = row.record(samples);
    EXPECT_EQ(record->callbackKind(), row.kind) << row.name;
    // A set counts distinct kinds only: two rows with the same kind would leave it one short, and
    // the size check after the loop would fail.
    kinds.insert(row.kind);
    // The caller's arguments change after the capture: the record holds its own copies.
    samples.values.pairs.clear();
    samples.parameters.pairs.clear();
    samples.attributes.handles.clear();
    samples.time.setZero();
    Recorder replayed;
    record->evokeCallback(&replayed);
    // The second evocation shows that delivering does not use up the record's copies, for example
    // by moving them out.
    record->evokeCallback(&replayed);
    // This has to be an ASSERT: the next lines index both calls, which would run out of bounds if
    // fewer had arrived.
    ASSERT_EQ(replayed.calls.size(), 2u) << row.name;
    EXPECT_EQ(replayed.calls[0], direct.calls.at(0)) << row.name;
    EXPECT_EQ(replayed.calls[1], direct.calls.at(0)) << row.name << ": evoking again gives the same call";
    // Nothing is checked afterwards; the line passes by neither crashing nor throwing when there
    // is no ambassador.
    record->evokeCallback(nullptr);
  }
  // The kinds count up from 0, so the value of the invalid enumerator, 42, is also the number of
  // valid kinds. A kind added before it raises the expected count, and the test fails until the
  // table has its row.
  EXPECT_EQ(kinds.size(), static_cast<std::size_t>(DtFedAmbCall13_invalid)) << "one row per kind";
}

TEST(CallbackRecord13, KindNames) {
  std::vector<std::pair<int, char const*>> const cases = {
      {0, "synchronizationPointRegistrationSucceeded"},
      {17, "discoverObjectInstance"},
      {18, "reflectAttributeValues"},
      {19, "reflectAttributeValuesT"},
      {20, "receiveInteraction"},
      {21, "receiveInteractionT"},
      {22, "removeObjectInstance"},
      {23, "removeObjectInstanceT"},
      {30, "attributeOwnershipDivestitureNotification"},
      {37, "attributeOwnedByRTI"},
      {41, "requestRetraction"},
      {42, "invalid"},
      {43, "UnknownCallbackKind"},
      {-1, "UnknownCallbackKind"},
      {1000, "UnknownCallbackKind"},
  };
  // The cast lets numbers outside the enumeration through, so -1, 43 and 1000 reach the fallback
  // name, while 42 still has a name of its own.
  for (auto const& [kind, name] : cases) EXPECT_STREQ(callbackKindToString(static_cast<DtFedAmbCallKind13>(kind)), name) << kind;
  // Every kind a record is made with has its own name; the table's rows say which callback it replays.
  for (auto const& row : callbackRows()) {
    // Only the beginning has to match, because a kind's name may be longer than the callback it
    // replays: "reflectAttributeValuesT" is accepted for a row named "reflectAttributeValues". A
    // kind name shorter than the row's name fails.
    std::string const name = callbackKindToString(row.kind);
    EXPECT_EQ(name.substr(0, std::string(row.name).size()), row.name);
  }
}

// The records are temporaries that share one Recorder, so the single comparison at the end checks
// the texts, their order and that no further call was made.
TEST(CallbackRecord13, NullTextsArriveAsEmptyTexts) {
  Recorder replayed;
  DtCallbackWithString13<DtFedAmbCall13_federationSynchronized>(nullptr).evokeCallback(&replayed);
  DtCallbackWithTwoStrings13<DtFedAmbCall13_announceSynchronizationPoint>(nullptr, nullptr).evokeCallback(&replayed);
  DtCbDiscoverObjectInstance13(5, 13, nullptr).evokeCallback(&replayed);
  DtCbInitiateFederateRestore13(nullptr, 3).evokeCallback(&replayed);
  hla13test::AttributeValues values;
  DtCbReflectAttributeValues13(5, values, nullptr).evokeCallback(&replayed);
  DtCbRemoveObjectInstance13(5, nullptr).evokeCallback(&replayed);
  hla13test::HandleSet attributes({1});
  DtCallbackWithObjectAttributesOptTag13<DtFedAmbCall13_requestAttributeOwnershipRelease>(5, attributes, nullptr)
      .evokeCallback(&replayed);
  EXPECT_EQ(replayed.calls, (std::vector<std::string>{
                                "federationSynchronized('')",
                                "announceSynchronizationPoint('', '')",
                                "discoverObjectInstance(5, 13, '')",
                                "initiateFederateRestore('', 3)",
                                "reflectAttributeValues(5, [], '')",
                                "removeObjectInstance(5, '')",
                                "requestAttributeOwnershipRelease(5, {1}, '')",
                            }));
}

// The copy of a value set keeps handles and bytes in the given order and nothing of the given set's transport
// or order: those of a new set.
TEST(CallbackRecord13, ValueCopiesKeepPairsNotSettings) {
  // The second value holds a NUL byte, so its length of 2 is given explicitly; built from the bare
  // literal it would be empty and would not show a copy that stops at NUL.
  hla13test::AttributeValues values({{7, "seven"}, {3, std::string("\0\1", 2)}, {9, "nine"}}, 1, 1);
  // Reads the set inside the callback, since it is handed over by reference. The override replaces
  // the Recorder's own, so this call is judged by the fields below.
  struct Keeper : Recorder {
    void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, char const*) override {
      pairs = hla13test::pairsOf(set);
      transport = set.getTransportType(0);
      order = set.getOrderType(0);
    }
    hla13test::Pairs pairs;
    // Both settings start at 99, so a callback that never ran is not mistaken for one that
    // delivered a new set's settings.
    RTI::TransportType transport = 99;
    RTI::OrderType order = 99;
  } keeper;
  DtCbReflectAttributeValues13 record(5, values, "T");
  // Changed between capture and delivery: "seven" must still arrive, which it would not if the
  // record referred to the given set.
  values.pairs[0].second = "changed";
  record.evokeCallback(&keeper);
  EXPECT_EQ(keeper.pairs, (hla13test::Pairs{{7, "seven"}, {3, std::string("\0\1", 2)}, {9, "nine"}}));
  // The expected settings are read from a newly made set, so the test does not fix their numbers.
  hla13test::AttributeValues fresh;
  EXPECT_EQ(keeper.transport, fresh.getTransportType(0));
  EXPECT_EQ(keeper.order, fresh.getOrderType(0));
}

// A timed record whose time could not be copied fails at delivery without calling the federate; the null
// ambassador test comes first.
TEST(CallbackRecord13, TimedRecordsWithoutTimeThrowAndCallNobody) {
  Samples samples;
  struct Case {
    // The unique_ptr makes a Case movable but not copyable, which is why the cases are pushed one
    // by one: an initializer list would have to copy them.
    std::unique_ptr<DtFedAmbCallback13> record;
    char const* message;
  };
  std::vector<Case> cases;
  cases.push_back({std::make_unique<DtCbReflectAttributeValues13>(5, samples.values, nullptr, "T", samples.retraction),
                   "DtException: Error evoking callback reflectAttributeValues: time is NULL!"});
  cases.push_back({std::make_unique<DtCbReceiveInteraction13>(21, samples.parameters, nullptr, "T", samples.retraction),
                   "DtException: Error evoking callback receiveInteraction: time is NULL!"});
  // Here the null is the time and "T" the tag; in the two-argument form, used for the null texts
  // above, the null is the tag.
  cases.push_back({std::make_unique<DtCbRemoveObjectInstance13>(5, nullptr, "T", samples.retraction),
                   "DtException: Error evoking callback removeObjectInstance: time is NULL!"});
  cases.push_back({std::make_unique<DtCallbackWithTime13<DtFedAmbCall13_timeRegulationEnabled>>(nullptr),
                   "DtException: Error evoking callback timeRegulationEnabled: time is NULL!"});
  cases.push_back({std::make_unique<DtCallbackWithTime13<DtFedAmbCall13_timeConstrainedEnabled>>(nullptr),
                   "DtException: Error evoking callback timeConstrainedEnabled: time is NULL!"});
  cases.push_back({std::make_unique<DtCallbackWithTime13<DtFedAmbCall13_timeAdvanceGrant>>(nullptr),
                   "DtException: Error evoking callback timeAdvanceGrant: time is NULL!"});
  for (Case const& c : cases) {
    Recorder recorder;
    EXPECT_NO_THROW(c.record->evokeCallback(nullptr)) << c.message;
    try {
      c.record->evokeCallback(&recorder);
      // ADD_FAILURE does not end the test, so the remaining records are still tried.
      ADD_FAILURE() << "no exception: " << c.message;
    } catch (QORRti::DtException const& e) {
      EXPECT_STREQ(e.message(), c.message);
    }
    EXPECT_TRUE(recorder.calls.empty()) << c.message;
  }
}

TEST(CallbackRecord13, TheFederatesExceptionsPassThrough) {
  Recorder thrower;
  // The Recorder notes the call before it runs this hook, so the count of 1 below shows that the
  // federate was reached once and not called again after it threw.
  thrower.thrower = [] { throw RTI::InteractionClassNotKnown("not mine"); };
  Samples samples;
  DtCbReceiveInteraction13 record(21, samples.parameters, "T");
  EXPECT_THROW(record.evokeCallback(&thrower), RTI::InteractionClassNotKnown);
  EXPECT_EQ(thrower.calls.size(), 1u);
}

}  // namespace
