// Several FOM modules read by the 1516-2010 reader and merged into one working target.

#include <QOR/wix/fedReader1516e.h>
#include <gtest/gtest.h>

#include <memory>

#include "fomRecordingTarget.h"
#include "fomTestFiles.h"

using namespace QORRti;
using namespace fomtest;

namespace {

// The name becomes the model identification, which a merge joins with " + ", so the tests can read
// the merged modules and their order from it. The body is put in as it stands and must already be
// valid XML.
std::string module(std::string const& name, std::string const& body) {
  return "<?xml version=\"1.0\"?><objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">"
         "<modelIdentification><name>" +
         name + "</name></modelIdentification>" + body + "</objectModel>";
}

std::string rate(char const* name, char const* value) {
  return std::string("<updateRates><updateRate><name>") + name + "</name><rate>" + value +
         "</rate></updateRate></updateRates>";
}

// The reliability is given as Yes or No; the conflict message shows the same as 1 and 0.
std::string transport(char const* name, char const* reliable) {
  return std::string("<transportations><transportation><name>") + name + "</name><reliable>" + reliable +
         "</reliable></transportation></transportations>";
}

// All ten switches are set and only autoProvide is true, which the switch conflict below relies on
// when it replaces the first "true".
std::string const theAllSwitches =
    "<switches><autoProvide isEnabled=\"true\"/><conveyRegionDesignatorSets isEnabled=\"false\"/>"
    "<conveyProducingFederate isEnabled=\"false\"/><attributeScopeAdvisory isEnabled=\"false\"/>"
    "<attributeRelevanceAdvisory isEnabled=\"false\"/><objectClassRelevanceAdvisory isEnabled=\"false\"/>"
    "<interactionRelevanceAdvisory isEnabled=\"false\"/><serviceReporting isEnabled=\"false\"/>"
    "<exceptionReporting isEnabled=\"false\"/><delaySubscriptionEvaluation isEnabled=\"false\"/></switches>";

// One reader serves all the reads of a test, while each module gets a target of its own, as the
// merge works on targets and not on files.
class FomMergeTest : public ::testing::Test {
 protected:
  // A failed read is noted but the target is still returned, because an ASSERT cannot be used in a
  // function that returns a value. The error printed with the failure tells why a later merge went
  // wrong.
  std::unique_ptr<QuietTarget> read(std::string const& text) {
    std::unique_ptr<QuietTarget> target(new QuietTarget);
    TextFile file(myDir, "module.xml", text);
    unsigned int result = myReader.readFedFilePtr(file.get(), target.get(), DtFilename("module.xml"), 0, true, false);
    EXPECT_EQ(result, 0u) << myReader.lastError().c_str();
    return target;
  }
  // Reads both modules and merges the second into a copy of the first.
  int merge(std::string const& first, std::string const& second, std::string* lastError = nullptr) {
    auto a = read(first);
    auto b = read(second);
    // The merge changes the target it is called on, so it is done on a copy of the first module.
    QuietTarget work(*a);
    int code = work.mergeTarget(*b);
    // The text is copied out here because the working target ends with this function.
    if (lastError) *lastError = work.lastError().c_str();
    return code;
  }

  TempDir myDir;
  DtFedReader1516e myReader;
};

}  // namespace

TEST_F(FomMergeTest, ConflictsGiveTheirCodesAndTexts) {
  std::string error;
  // The same definition in both modules is no conflict; only differing values for one name are.
  EXPECT_EQ(merge(module("A", rate("Fast", "10")), module("B", rate("Fast", "10"))), DtFomMergeSuccess);
  // The value already in the working target is the expected one and that of the module being
  // merged is the received one, so the order of the arguments shows in the text.
  EXPECT_EQ(merge(module("A", rate("Fast", "10")), module("B", rate("Fast", "20")), &error),
            DtFomMergeUpdateRateConflict);
  EXPECT_EQ(error, "For UpdateRate \"Fast\": Mismatched rate in DtUpdateRateType: expected: \"10\" received: \"20\n");

  EXPECT_EQ(merge(module("A", transport("T", "Yes")), module("B", transport("T", "No")), &error),
            DtFomMergeTransportConflict);
  EXPECT_EQ(error,
            "For TransportType \"T\": Mismatched reliability in DtTransportationType: expected: \"1\" received: "
            "\"0\n");

  std::string otherSwitches = theAllSwitches;
  // Only autoProvide changes, from true to false, so a single differing switch is enough for the
  // conflict.
  otherSwitches.replace(otherSwitches.find("true"), 4, "false");
  EXPECT_EQ(merge(module("A", theAllSwitches), module("B", otherSwitches), &error), DtFomMergeSwitchConflict);
  // This conflict gives a code but no text. The string still held the transport message, so its
  // being empty shows that it was overwritten.
  EXPECT_EQ(error, "");

  EXPECT_EQ(merge(module("A", "<time><timeStamp><dataType>HLAfloat64Time</dataType></timeStamp></time>"),
                  module("B", "<time><timeStamp><dataType>HLAinteger64Time</dataType></timeStamp></time>")),
            DtFomMergeTimeConflict);
  // The second module says nothing about time, and an absent part does not conflict with a present
  // one.
  EXPECT_EQ(
      merge(module("A", "<time><timeStamp><dataType>HLAfloat64Time</dataType></timeStamp></time>"), module("B", "")),
      DtFomMergeSuccess);
}

TEST_F(FomMergeTest, ThreeModulesAndThePostMergeCheck) {
  auto m0 = read(module("M0", theAllSwitches + rate("Fast", "10")));
  QuietTarget work(*m0);
  char const* const names[] = {"M1", "M2", "M3"};
  for (char const* name : names) {
    // The module's name is also that of its rate and its transportation, so no two modules define
    // the same thing.
    auto m = read(module(name, rate(name, "2") + transport(name, "Yes")));
    // A failed merge ends the test, since the totals below count on all three.
    ASSERT_EQ(work.mergeTarget(*m), DtFomMergeSuccess) << name;
  }
  EXPECT_EQ(std::string(work.modelIdentification()), "M0 + M1 + M2 + M3");
  // Fast from M0 and one rate from each of the other three make four. M0 brings no transportation,
  // so there are only three of those.
  EXPECT_EQ(work.numUpdateRates(), 4);
  EXPECT_EQ(work.numTransports(), 3);
  DtString errors;
  EXPECT_EQ(work.postMergeCheckTarget(errors), DtFomMergeSuccess);
  EXPECT_EQ(std::string(errors), "");
}

TEST_F(FomMergeTest, ModuleMergedWithTheStandardMim) {
  // The MIM is read once and only copied from, so both merges below start from the same untouched
  // target.
  QuietTarget mim;
  ASSERT_EQ(myReader.readFed("HLAstandardMIM.xml", &mim, 1, false, false), 0u) << myReader.lastError().c_str();
  // The MIM already has HLAreliable as reliable, so repeating it with the same value merges
  // without a conflict.
  auto user = read(module("User", transport("HLAreliable", "Yes")));
  QuietTarget work(mim);
  EXPECT_EQ(work.mergeTarget(*user), DtFomMergeSuccess) << work.lastError().c_str();
  EXPECT_EQ(std::string(work.modelIdentification()), "HLAstandardMIM + User");
  DtString errors;
  EXPECT_EQ(work.postMergeCheckTarget(errors), DtFomMergeSuccess);
  EXPECT_EQ(std::string(errors), "");

  auto contrary = read(module("Contrary", transport("HLAreliable", "No")));
  // A new copy of the MIM is used, so the user module merged above plays no part in this conflict.
  QuietTarget again(mim);
  EXPECT_EQ(again.mergeTarget(*contrary), DtFomMergeTransportConflict);
}
