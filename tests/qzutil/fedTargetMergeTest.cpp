/*
 * Merges small targets into one another and checks the returned code, the error text and what the
 * receiving target holds afterwards. The target on which mergeTarget is called is the one that
 * changes: it gains entries it lacks and keeps its own where names meet. A conflict gives a code
 * for the kind of table concerned. The last tests call postMergeCheckTarget, which looks at one
 * target by itself and reports gaps as text and as a code.
 */
#include <gtest/gtest.h>

#include "fedTargetTestUtil.h"

using namespace QORRti;
using namespace fedtargettest;

namespace {

// Records which overridable merge steps ran, so that the order and the early stop can be seen.
class TracingTarget : public PlainTarget {
 public:
  std::vector<std::string> steps;
  // Each override logs its name and then hands on to PlainTarget, so the merge under test still
  // does its real work.
  int mergeObjectClasses(DtFedTarget const& o) override {
    steps.push_back("objects");
    // The flag has to be up while the steps run; the tests below check that it is down again after
    // a conflict too.
    EXPECT_TRUE(mergeInProgress());
    return PlainTarget::mergeObjectClasses(o);
  }
  int mergeUpdateRates(DtFedTarget const& o) override {
    steps.push_back("rates");
    return PlainTarget::mergeUpdateRates(o);
  }
  int mergeTransportTypes(DtFedTarget const& o) override {
    steps.push_back("transports");
    return PlainTarget::mergeTransportTypes(o);
  }
};

}  // namespace

TEST(FedTargetMerge, TimeTables) {
  PlainTarget empty, withTime, differing;
  withTime.addTime(timeType("timeStamp", "HLAfloat64Time"));
  differing.addTime(timeType("timeStamp", "HLAinteger64Time"));
  EXPECT_EQ(empty.mergeTarget(withTime), DtFomMergeSuccess);
  EXPECT_EQ(empty.numTimeTypes(), 1);
  // Merging an empty target in removes nothing.
  EXPECT_EQ(withTime.mergeTarget(PlainTarget()), DtFomMergeSuccess);
  EXPECT_EQ(withTime.numTimeTypes(), 1);
  // The same name with another data type is a conflict, and the receiver keeps its single
  // HLAfloat64Time record.
  EXPECT_EQ(withTime.mergeTarget(differing), DtFomMergeTimeConflict);
  EXPECT_EQ(withTime.numTimeTypes(), 1);
  EXPECT_EQ(std::string((*withTime.timeTypes().begin())->dataType), "HLAfloat64Time");
  EXPECT_FALSE(withTime.mergeInProgress());
}

TEST(FedTargetMerge, UpdateRates) {
  TracingTarget a;
  PlainTarget same, differ;
  a.addUpdateRate(rate("Fast", 10));
  same.addUpdateRate(rate("Fast", 10));
  differ.addUpdateRate(rate("Fast", 20));
  EXPECT_EQ(a.mergeTarget(same), DtFomMergeSuccess);
  EXPECT_EQ(a.numUpdateRates(), 1);
  // The successful merge above logged its steps as well, so they are cleared before the failing
  // one.
  a.steps.clear();
  EXPECT_EQ(a.mergeTarget(differ), DtFomMergeUpdateRateConflict);
  // No "transports" entry: the rate conflict, 10 against 20, ends the merge before that step.
  EXPECT_EQ(a.steps, (std::vector<std::string>{"objects", "rates"}));
  EXPECT_EQ(std::string(a.lastError()),
            "For UpdateRate \"Fast\": Mismatched rate in DtUpdateRateType: expected: \"10\" received: \"20\n");
  EXPECT_FALSE(a.mergeInProgress());
}

TEST(FedTargetMerge, TransportsUnionKeepsMine) {
  PlainTarget a, b;
  a.addTransportType(transport("T", true, "mine"));
  b.addTransportType(transport("T", true, "theirs"));
  b.addTransportType(transport("U", false));
  EXPECT_EQ(a.mergeTarget(b), DtFomMergeSuccess);
  // T is in both and stays single, U comes from b, which makes two.
  EXPECT_EQ(a.numTransports(), 2);
  // Both T records are reliable, so they agree; the differing semantics do not matter here and a's
  // record stays.
  EXPECT_EQ(std::string((*a.transports().begin())->semantics), "mine");
  PlainTarget c;
  c.addTransportType(transport("U", true));
  // a took U from b as not reliable, so a reliable U now conflicts. Reliability counts even
  // without strict consistency.
  EXPECT_EQ(a.mergeTarget(c), DtFomMergeTransportConflict);
}

TEST(FedTargetMerge, SyncPointsAndNotesConflictOnlyWhenStrict) {
  PlainTarget a, b;
  a.addSyncPoint(syncPoint("Ready", "x"));
  b.addSyncPoint(syncPoint("Ready", "y"));
  EXPECT_EQ(a.mergeTarget(b), DtFomMergeSuccess);
  // Strictness is taken from the receiving target; b is never made strict. The same pair that
  // merged a moment ago now conflicts.
  a.setStrictConsistency(true);
  EXPECT_EQ(a.mergeTarget(b), DtFomMergeSyncPointConflict);
  EXPECT_NE(std::string(a.lastError()).find("For SyncPoint \"Ready\": Mismatched semantics"), std::string::npos);

  PlainTarget n1, n2;
  n1.setStrictConsistency(true);
  n1.addNote(note("N1", "a"));
  n2.addNote(note("N1", "b"));
  EXPECT_EQ(n1.mergeTarget(n2), DtFomMergeNoteConflict);
  EXPECT_EQ(std::string(n1.lastError()), "For Note \"N1\": Mismatched semantics: expected: \"a\" received: \"b\n");
}

TEST(FedTargetMerge, Switches) {
  PlainTarget a, b;
  a.addSwitch("autoProvide", true);
  b.addSwitch("autoProvide", true);
  // The table entries agree, but the setting itself is compared too.
  a.setAutoProvide(true);
  EXPECT_EQ(a.mergeTarget(b), DtFomMergeSwitchConflict);  // b's autoProvide setting is false

  PlainTarget c, d;
  c.addSwitch("exceptionReporting", true);
  d.addSwitch("exceptionReporting", false);
  d.setExceptionReporting(false);
  // A differing exceptionReporting is no conflict, unlike autoProvide above: c simply keeps its
  // own entry and its default setting of true.
  EXPECT_EQ(c.mergeTarget(d), DtFomMergeSuccess);
  EXPECT_TRUE(c.exceptionReporting());

  // A receiver with no switch table takes over the other's table together with its settings. This
  // includes settings that have no table entry here, such as delaySubscriptionEvaluation and the
  // resign action. The values are chosen to differ from the defaults, so each check shows a real
  // transfer.
  PlainTarget empty, full;
  full.addSwitch("autoProvide", true);
  full.addSwitch("serviceReporting", true);
  full.setAutoProvide(true);
  full.setServiceReporting(true);
  full.setExceptionReporting(false);
  full.setDelaySubscriptionEvaluation(true);
  full.setConveyProducingFederate(true);
  full.setAutomaticResignAction(DtDeleteObjects);
  EXPECT_EQ(empty.mergeTarget(full), DtFomMergeSuccess);
  EXPECT_EQ(empty.switchTable(), full.switchTable());
  EXPECT_TRUE(empty.autoProvide());
  EXPECT_TRUE(empty.serviceReporting());
  EXPECT_FALSE(empty.exceptionReporting());
  EXPECT_TRUE(empty.delaySubscriptionEvaluation());
  EXPECT_TRUE(empty.conveyProducingFederate());
  EXPECT_EQ(empty.automaticResignAction(), DtDeleteObjects);
}

TEST(FedTargetMerge, SwitchTableOnlyOnOneSideKeepsMine) {
  PlainTarget mine;
  mine.addSwitch("autoProvide", false);
  PlainTarget theirs;
  // Only the setting is changed, and no table entry is added. Without a table on this side its
  // true is not taken over.
  theirs.setAutoProvide(true);
  EXPECT_EQ(mine.mergeTarget(theirs), DtFomMergeSuccess);
  EXPECT_FALSE(mine.autoProvide());
  EXPECT_EQ(mine.numSwitches(), 1);
}

TEST(FedTargetMerge, UnresolvedMapsUnite) {
  PlainTarget a, b;
  a.addUnresolvedAttributeDimension("D", "A", "x");
  b.addUnresolvedAttributeDimension("D", "B", "y");
  b.addUnresolvedAttributeDimension("E", "C", "z");
  b.addUnresolvedInteractionTransportation("T", "I");
  EXPECT_EQ(a.mergeTarget(b), DtFomMergeSuccess);
  auto const& m = a.unresolvedAttributeDimensions();
  // D is known to both and ends up with {A, x} and {B, y}; E comes from b alone.
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m.at("D").size(), 2u);
  EXPECT_EQ(m.at("E").count({"C", "z"}), 1u);
  EXPECT_EQ(a.unresolvedInteractionTransportations().at("T").count("I"), 1u);
}

TEST(FedTargetMerge, FailedMergeTakesNoIdentificationNorReferences) {
  PlainTarget a, b;
  a.addModelIdentification("M0");
  a.addUpdateRate(rate("R", 1));
  b.addModelIdentification("M1");
  b.addUpdateRate(rate("R", 2));
  b.addUnresolvedInteractionDimension("D", "I");
  // Rate R is 1 here and 2 there. After this conflict a must still show only its own
  // identification and none of b's unresolved references.
  EXPECT_EQ(a.mergeTarget(b), DtFomMergeUpdateRateConflict);
  EXPECT_EQ(std::string(a.modelIdentification()), "M0");
  EXPECT_TRUE(a.unresolvedInteractionDimensions().empty());
}

TEST(FedTargetMerge, IdentificationAfterThreeMerges) {
  PlainTarget m0;
  m0.addModelIdentification("M0");
  PlainTarget work(m0);
  // Each merge appends the other's name after " + ", so the result shows the order of the merges.
  for (char const* name : {"M1", "M2", "M3"}) {
    PlainTarget m;
    m.addModelIdentification(name);
    ASSERT_EQ(work.mergeTarget(m), DtFomMergeSuccess);
  }
  EXPECT_EQ(std::string(work.modelIdentification()), "M0 + M1 + M2 + M3");
}

TEST(FedTargetMerge, DatatypesUnion) {
  PlainTarget a, b;
  a.addSimpleDataType(simpleType("Speed", "m/s"));
  b.addSimpleDataType(simpleType("Speed", "km/h"));
  b.addSimpleDataType(simpleType("Angle"));
  // The tables differ, yet the merge succeeds: data types are united without a conflict, and for a
  // shared name the receiver's definition (m/s, not km/h) stays.
  EXPECT_FALSE(a.simpleDatatypeSame(b));
  EXPECT_EQ(a.mergeTarget(b), DtFomMergeSuccess);
  EXPECT_EQ(a.simpleDatatypes().size(), 2u);
  // Only the name is filled in, since the lookup goes by name and not by units.
  DtSimpleDatatypeType probe;
  probe.name = "Speed";
  EXPECT_TRUE(a.knownSimpleDatatype(probe));
  for (auto const& item : a.simpleDatatypes()) {
    if (item->name == "Speed") {
      EXPECT_EQ(std::string(item->units), "m/s");
    }
  }
}

// A FOM type with the code and the exact text that the check of an otherwise empty target must
// give.
struct CheckCase {
  DtFomType type;
  int expected;
  char const* text;
};

TEST(FedTargetMerge, PostMergeCheckByFomType) {
  CheckCase const cases[] = {
      {DtFomTypeNone, DtFomMergeIncomplete, "Invalid FOM Type\n"},
      {static_cast<DtFomType>(7), DtFomMergeIncomplete, "Unknown FOM Type\n"},
      {DtFomType13, DtFomMergeSuccess, ""},
      {DtFomType1516, DtFomMergeIncomplete,
       "Missing switch in the switches Table\nautoProvide conveyRegionDesignatorSets attributeScopeAdvisory "
       "attributeRelevanceAdvisory objectClassRelevanceAdvisory interactionRelevanceAdvisory serviceReporting "},
  };
  for (auto const& c : cases) {
    // A fresh target for each case, so that nothing but the FOM type differs. For DtFomType13
    // empty tables are acceptable; for DtFomType1516 the absent switches make the merge
    // incomplete.
    PlainTarget t;
    t.setFomType(c.type);
    DtString errors;
    EXPECT_EQ(t.postMergeCheckTarget(errors), c.expected) << c.type;
    EXPECT_EQ(std::string(errors), c.text) << c.type;
  }
}

TEST(FedTargetMerge, MissingEvolvedSwitchesFailOnlyWhenStrict) {
  PlainTarget t;
  t.setFomType(DtFomType1516e);
  // Eight switches are present; serviceReporting and exceptionReporting are left out and must be
  // the two named in the text.
  for (char const* name : {"autoProvide", "conveyProducingFederate", "conveyRegionDesignatorSets",
                           "attributeScopeAdvisory", "attributeRelevanceAdvisory", "objectClassRelevanceAdvisory",
                           "interactionRelevanceAdvisory", "delaySubscriptionEvaluation"}) {
    // The value false is enough, because the check asks whether the entry exists, not what it
    // says.
    t.addSwitch(name, false);
  }
  DtString errors;
  EXPECT_EQ(t.postMergeCheckTarget(errors), DtFomMergeSuccess);
  EXPECT_EQ(std::string(errors), "Missing switch in the switches Table\nserviceReporting exceptionReporting \n");
  // The gap is the same as before; strict checking turns the reported text into a failure code.
  t.setStrictFomChecking(true);
  DtString again;
  EXPECT_EQ(t.postMergeCheckTarget(again), DtFomMergeIncomplete);
}

TEST(FedTargetMerge, PostMergeCheckTransportsAndRates) {
  PlainTarget t;
  t.setFomType(DtFomType13);
  // A rate of 0 counts as uninitialized. It is reported in the text but does not fail the check,
  // so a caller that looks only at the code will miss it.
  t.addUpdateRate(rate("Slow", 0));
  DtString errors;
  EXPECT_EQ(t.postMergeCheckTarget(errors), DtFomMergeSuccess);
  EXPECT_EQ(std::string(errors), "Error in Update Rates Type, name = Slow , Uninitialized rate\n");

  PlainTarget u;
  u.setFomType(DtFomType13);
  // An unnamed transport, by contrast, does fail the check.
  u.addTransportType(transport("", true));
  DtString e2;
  EXPECT_EQ(u.postMergeCheckTarget(e2), DtFomMergeIncomplete);
  EXPECT_EQ(std::string(e2), "Error in Transportation Type, Uninitialized name\n");
}
