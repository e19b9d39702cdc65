/*
 * Exercises one target at a time, without merging: its defaults, adding to and searching its
 * tables, unresolved references and copying. The consistency tests take a candidate record and
 * compare it with the stored record of the same name. On a mismatch they return false and describe
 * it in lastError, where "expected" is the stored value and "received" the candidate's. Semantics
 * take part only in strict mode.
 */
#include <gtest/gtest.h>

#include "fedTargetTestUtil.h"

using namespace QORRti;
using namespace fedtargettest;

TEST(FedTarget, NewTargetHasDefaults) {
  PlainTarget t;
  EXPECT_EQ(t.fomType(), DtFomTypeNone);
  EXPECT_TRUE(t.modelIdentification().isEmpty());
  EXPECT_FALSE(t.autoProvide());
  EXPECT_FALSE(t.conveyRegionDesignatorSets());
  EXPECT_FALSE(t.conveyProducingFederate());
  EXPECT_FALSE(t.attributeScopeAdvisory());
  EXPECT_FALSE(t.serviceReporting());
  EXPECT_FALSE(t.delaySubscriptionEvaluation());
  EXPECT_TRUE(t.attributeRelevanceAdvisory());
  EXPECT_TRUE(t.objectClassRelevanceAdvisory());
  EXPECT_TRUE(t.interactionRelevanceAdvisory());
  EXPECT_TRUE(t.exceptionReporting());
  EXPECT_EQ(t.automaticResignAction(), DtNoAction);
  // Counts cannot be negative, so a sum of 0 shows that each of these tables is empty.
  EXPECT_EQ(t.numUpdateRates() + t.numSyncPoints() + t.numTransports() + t.numUserDefinedTags() + t.numNotes() +
                t.numSwitches() + t.numTimeTypes(),
            0);
  EXPECT_FALSE(t.mergeInProgress());
}

TEST(FedTarget, ClassDefaultsAffectOnlyLaterTargets) {
  PlainTarget before;
  DtFedTarget::setDefaultAutoProvide(true);
  DtFedTarget::setDefaultAutomaticResignAction(DtDeleteObjects);
  PlainTarget after;
  // The defaults belong to the class and would reach targets built by other tests, so they are put
  // back before anything is checked.
  DtFedTarget::setDefaultAutoProvide(false);
  DtFedTarget::setDefaultAutomaticResignAction(DtNoAction);
  EXPECT_FALSE(before.autoProvide());
  EXPECT_EQ(before.automaticResignAction(), DtNoAction);
  EXPECT_TRUE(after.autoProvide());
  EXPECT_EQ(after.automaticResignAction(), DtDeleteObjects);
}

TEST(FedTarget, SwitchTableKeepsFirstValue) {
  PlainTarget t;
  t.addSwitch("autoProvide", true);
  // A second add under the same name is ignored: the count stays 1 and the value stays true.
  t.addSwitch("autoProvide", false);
  EXPECT_EQ(t.numSwitches(), 1);
  EXPECT_TRUE(t.switchValue("autoProvide"));
  EXPECT_TRUE(t.knownSwitch("autoProvide"));
  // An unknown switch also reads as false, so only knownSwitch tells it from one that is set to
  // false.
  EXPECT_FALSE(t.switchValue("serviceReporting"));
  EXPECT_FALSE(t.knownSwitch("serviceReporting"));
}

TEST(FedTarget, NamedTablesKeepOneItemPerName) {
  PlainTarget t;
  t.addUpdateRate(rate("Fast", 10));
  // The first record wins here too: the rate stays 10, not 20.
  t.addUpdateRate(rate("Fast", 20));
  EXPECT_EQ(t.numUpdateRates(), 1);
  EXPECT_FLOAT_EQ((*t.updateRates().begin())->rate, 10.0f);
  DtUpdateRateType probe;
  // Setting the name alone is enough for the lookup to match.
  probe.name = "Fast";
  EXPECT_TRUE(t.knownUpdateRate(probe));
  probe.name = "Slow";
  EXPECT_FALSE(t.knownUpdateRate(probe));
}

TEST(FedTarget, TimeTableKeepsEqualRecords) {
  PlainTarget t;
  t.addTime(timeType("timeStamp", "HLAfloat64Time"));
  t.addTime(timeType("timeStamp", "HLAfloat64Time"));
  // Unlike the named tables, the time table does not drop a repeated record, so both adds count.
  EXPECT_EQ(t.numTimeTypes(), 2);
  DtTimeType probe;
  probe.name = "timeStamp";
  probe.dataType = "HLAfloat64Time";
  EXPECT_TRUE(t.knownTime(probe));
  // The time lookup compares more than the name: a change in semantics alone makes the record
  // unknown.
  probe.semantics = "other";
  EXPECT_FALSE(t.knownTime(probe));
}

TEST(FedTarget, TransportTypeFromTransportation) {
  PlainTarget t;
  // With no matching entry the answer is DtTransportUnknown, even for a standard name. Otherwise
  // the reliable flag decides: false gives DtBestEffort, true gives DtReliable.
  EXPECT_EQ(t.transportTypeFromTransportation("HLAreliable"), DtTransportUnknown);
  t.addTransportType(transport("Udp", false));
  t.addTransportType(transport("Tcp", true));
  EXPECT_EQ(t.transportTypeFromTransportation("Udp"), DtBestEffort);
  EXPECT_EQ(t.transportTypeFromTransportation("Tcp"), DtReliable);
}

TEST(FedTarget, ConsistencyOfUnknownItemIsTrue) {
  PlainTarget t;
  // A marker text, to show that a test which finds nothing to compare leaves lastError as it was.
  t.lastError() = "before";
  DtUpdateRateType r;
  r.name = "X";
  DtTransportationType tr;
  tr.name = "X";
  DtNotesType n;
  n.name = "X";
  DtSynchronizationPointsType p;
  p.label = "X";
  EXPECT_TRUE(t.UpdateRateConsistencyTest(r));
  EXPECT_TRUE(t.TransportTypeConsistencyTest(tr));
  EXPECT_TRUE(t.NoteConsistencyTest(n));
  EXPECT_TRUE(t.SyncPointConsistencyTest(p));
  EXPECT_EQ(std::string(t.lastError()), "before");
}

TEST(FedTarget, TransportReliabilityMismatch) {
  // Both modes must reject the record, as reliability is compared whether or not strict
  // consistency is on.
  for (bool strict : {false, true}) {
    PlainTarget t;
    t.setStrictConsistency(strict);
    t.addTransportType(transport("T", true));
    // The flag is left at its default, which the expected text shows as "0" against the stored
    // "1".
    DtTransportationType other;
    other.name = "T";
    EXPECT_FALSE(t.TransportTypeConsistencyTest(other));
    EXPECT_EQ(std::string(t.lastError()),
              "For TransportType \"T\": Mismatched reliability in DtTransportationType: expected: \"1\" received: "
              "\"0\n");
  }
}

TEST(FedTarget, SemanticsCountOnlyWhenStrict) {
  PlainTarget t;
  t.addUpdateRate(rate("Fast", 5, "a"));
  t.addTransportType(transport("T", true, "a"));
  DtUpdateRateType r;
  r.name = "Fast";
  r.rate = 5;
  // Name and rate match the stored record, so semantics are the only difference.
  r.semantics = "b";
  DtTransportationType tr;
  tr.name = "T";
  tr.reliable = true;
  tr.semantics = "b";
  EXPECT_TRUE(t.UpdateRateConsistencyTest(r));
  EXPECT_TRUE(t.TransportTypeConsistencyTest(tr));
  t.setStrictConsistency(true);
  EXPECT_FALSE(t.UpdateRateConsistencyTest(r));
  EXPECT_EQ(std::string(t.lastError()),
            "For UpdateRate \"Fast\": Mismatched semantics in DtUpdateRateType: expected: \"a\" received: \"b\n");
  EXPECT_FALSE(t.TransportTypeConsistencyTest(tr));
  // Text from the failed rate test may still stand in front, so only the end is compared.
  std::string const all(t.lastError());
  std::string const transportLine = "For TransportType \"T\": Mismatched semantics: expected: \"a\" received: \"b\n";
  // Without this guard the subtraction below could wrap round and substr would throw.
  ASSERT_GE(all.size(), transportLine.size());
  EXPECT_EQ(all.substr(all.size() - transportLine.size()), transportLine);

  t.addSyncPoint(syncPoint("Ready", "a"));
  DtSynchronizationPointsType p;
  p.label = "Ready";
  p.semantics = "b";
  // Cleared so that the whole text can be compared this time.
  t.lastError() = "";
  EXPECT_FALSE(t.SyncPointConsistencyTest(p));
  EXPECT_EQ(std::string(t.lastError()),
            "For SyncPoint \"Ready\": Mismatched semantics in DtSynchronizationPointsType: expected: \"a\" received: "
            "\"b\n");
}

TEST(FedTarget, UnresolvedReferences) {
  PlainTarget t;
  t.addUnresolvedAttributeDimension("D", "A", "x");
  t.addUnresolvedAttributeDimension("D", "A", "x");
  // The references under a dimension form a set, so adding the same pair twice keeps one.
  EXPECT_EQ(t.unresolvedAttributeDimensions().at("D").size(), 1u);
  t.removeResolvedAttribute("D", {"A", "x"});
  // Removing the last reference leaves the dimension's key behind with an empty set. Code that
  // looks for open references must check the sets, not just whether the map is empty.
  EXPECT_TRUE(t.unresolvedAttributeDimensions().at("D").empty());
  // Removing from a dimension that was never added creates its key, again with an empty set.
  t.removeResolvedInteractionDimension("Never", "I");
  ASSERT_EQ(t.unresolvedInteractionDimensions().count("Never"), 1u);
  EXPECT_TRUE(t.unresolvedInteractionDimensions().at("Never").empty());
  t.addUnresolvedInteractionTransportation("Tr", "I");
  t.addUnresolvedAttributeTransportation("Tr", "C", "a");
  EXPECT_EQ(t.unresolvedInteractionTransportations().at("Tr").count("I"), 1u);
  EXPECT_EQ(t.unresolvedAttributeTransportations().at("Tr").size(), 1u);
}

TEST(FedTarget, CopySharesRecordsAndDropsDependencies) {
  PlainTarget t;
  t.addModelIdentification("M0");
  t.setAutoProvide(true);
  t.setStrictFomChecking(true);
  t.addUpdateRate(rate("Fast", 1));
  t.setFomDependencies({"Base"});
  PlainTarget copy(t);
  EXPECT_EQ(std::string(copy.modelIdentification()), "M0");
  EXPECT_TRUE(copy.autoProvide());
  EXPECT_TRUE(copy.strictFomChecking());
  EXPECT_TRUE(copy.fomDependencies().empty());
  // Both targets point to the same record, so the copy is shallow and a change made through one
  // would show in the other.
  EXPECT_EQ(copy.updateRates().begin()->get(), t.updateRates().begin()->get());

  PlainTarget assigned;
  assigned.addModelIdentification("Mine");
  assigned.setFomDependencies({"Keep"});
  // Assignment differs from copy construction: it brings over the tables but leaves the receiver's
  // own identification and dependencies. The copy constructor takes the identification and starts
  // with no dependencies.
  assigned = t;
  EXPECT_EQ(std::string(assigned.modelIdentification()), "Mine");
  ASSERT_EQ(assigned.fomDependencies().size(), 1u);
  EXPECT_EQ(std::string(assigned.fomDependencies()[0]), "Keep");
  EXPECT_EQ(assigned.numUpdateRates(), 1);
}

TEST(FedTarget, ModelIdentification) {
  PlainTarget a, b;
  a.addModelIdentification("M");
  b.addModelIdentification("M");
  EXPECT_TRUE(a.knownModelIdentification("M"));
  EXPECT_TRUE(a.modelIdentificationSame(b));
  // A further identification on one side is enough to make the two differ.
  b.addModelIdentification("N");
  EXPECT_FALSE(a.modelIdentificationSame(b));
}
