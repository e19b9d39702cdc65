// The MOM wrapper's argument texts at each verbose level, with the interaction class records of a real FOM: a
// received interaction is named from its class record from level 1 on, its values dumped from 2 on and its tag
// from 3 on; a class the FOM does not know stays bare; the callbacks reported in plain forms ignore the level.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momRecordingMgr.h"
#include "momTestFom.h"
#include "momWrapper1516e.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "tempDir.h"

namespace {

using namespace rti1516e;
using momtest::RecordingMomMgr;
using Texts = std::vector<std::wstring>;

// The terminating zero is not part of the data: "abc" becomes the three bytes 61 62 63.
VariableLengthData tagOf(std::string const& text) { return VariableLengthData(text.data(), text.size()); }

// The wrapper with the FOM its lookups go to, counting them.
class FomWrapper : public DtMomWrapper {
 public:
  FomWrapper(DtMomMgr* mom, DtFomClassMgr* fom) : DtMomWrapper(mom), myFom(fom) {}
  // Counts each request for the FOM before answering it, so a test can tell a text built without a
  // lookup from one whose lookup found nothing.
  DtFomClassMgr* fomMgr() override {
    ++fomAsked;
    return myFom;
  }
  int fomAsked = 0;

 private:
  // Borrowed, not owned: the fixture's unique_ptr keeps the FOM alive.
  DtFomClassMgr* myFom;
};

class Mom1516eWrapperNames : public ::testing::Test {
 protected:
  // The RID parameters come first because building the FOM takes them. A failed ASSERT here keeps
  // the test body from running, so the tests use fire and wrapper without checking them again.
  void SetUp() override {
    rid = omtest::standaloneRid(dir);
    fom = momtest::regionObjectsFom(rid.get());
    ASSERT_NE(nullptr, fom);
    fire = fom->interactionByName("Fire");
    ASSERT_NE(nullptr, fire);
    target = fire->paramHandle("target");
    wrapper = std::make_unique<FomWrapper>(&mom, fom.get());
    wrapper->setFedAmb(&federate);
  }

  // Members are destroyed in reverse order, so the wrapper goes before the federate, the recorder
  // and the FOM it was given as raw pointers. Keep it declared last.
  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtFomClassMgr> fom;
  DtInteractionClassInfo* fire = nullptr;
  unsigned long target = 0;
  RecordingMomMgr mom;
  NullFederateAmbassador federate;
  std::unique_ptr<FomWrapper> wrapper;
};

TEST_F(Mom1516eWrapperNames, AReceivedInteractionIsNamedFromOneItsValuesDumpedFromTwoAndItsTagFromThree) {
  InteractionClassHandle const ic = makeInteractionClassHandle(fire->handle());
  // This handle must stay outside the FOM's interaction classes, or the second report of each
  // level would gain a name.
  InteractionClassHandle const unknown = makeInteractionClassHandle(9999);
  ParameterHandleValueMap const values{{makeParameterHandle(target), tagOf("abc")}};
  VariableLengthData const tag = tagOf("tg");
  SupplementalReceiveInfo const none;
  std::wstring const icText = std::to_wstring(fire->handle()), p = std::to_wstring(target);
  std::wstring const bareClass = L"InteractionClassHandle{" + icText + L"}",
                     named = L"InteractionClassHandle{HLAinteractionRoot.Fire(" + icText + L")}";
  // Without a class record a parameter appears as handle and byte count, so the three bytes of
  // "abc" give "-3".
  std::wstring const bareValues = L"ParameterHandleValueMap{" + p + L"-3}";
  // The bare form keeps "-3" in front of the dump, while the named form drops it and leaves the
  // count to the brackets.
  std::wstring const dumped = L"ParameterHandleValueMap{" + p + L"-3: [3: 616263]}";
  struct Case {
    int level;
    Texts known;    // the first three arguments for Fire
    Texts unknown;  // the first three for a class the FOM does not hold
  };
  // For the unknown class, level 1 gives the same texts as level 0, since there is no name to add.
  // Levels 2 and 3 still dump its values and tag, as bytes need no record. The tag "tg" reads 7467
  // in hexadecimal.
  std::vector<Case> const cases = {
      {0,
       {bareClass, bareValues, L"VariableLengthData{2}"},
       {L"InteractionClassHandle{9999}", bareValues, L"VariableLengthData{2}"}},
      {1,
       {named, L"ParameterHandleValueMap{target(" + p + L")}", L"VariableLengthData{2}"},
       {L"InteractionClassHandle{9999}", bareValues, L"VariableLengthData{2}"}},
      {2,
       {named, L"ParameterHandleValueMap{target(" + p + L"): [3: 616263]}", L"VariableLengthData{2}"},
       {L"InteractionClassHandle{9999}", dumped, L"VariableLengthData{2}"}},
      {3,
       {named, L"ParameterHandleValueMap{target(" + p + L"): [3: 616263]}", L"VariableLengthData{[2: 7467]}"},
       {L"InteractionClassHandle{9999}", dumped, L"VariableLengthData{[2: 7467]}"}},
  };
  for (Case const& k : cases) {
    SCOPED_TRACE("level " + std::to_string(k.level));
    mom.setVerboseLevel(k.level);
    // Recorder and counter start afresh at each level, so entries 0 and 1 are this level's two
    // reports and the count covers just them.
    mom.clear();
    wrapper->fomAsked = 0;
    wrapper->receiveInteraction(ic, values, tag, RECEIVE, RELIABLE, none);
    wrapper->receiveInteraction(unknown, values, tag, TIMESTAMP, BEST_EFFORT, none);
    // Fatal on purpose: the lines below index both entries.
    ASSERT_EQ(2u, mom.observed.size());
    Texts const known = {mom.observed[0].supplied.begin(), mom.observed[0].supplied.begin() + 3};
    Texts const bare = {mom.observed[1].supplied.begin(), mom.observed[1].supplied.begin() + 3};
    EXPECT_EQ(k.known, known);
    EXPECT_EQ(k.unknown, bare);
    // Order, transport and supplemental info read the same at each of the four levels.
    EXPECT_EQ((Texts{L"RECEIVE", L"HLAreliable", L"SupplementalReceiveInfo{N/A:N/A}"}),
              Texts(mom.observed[0].supplied.begin() + 3, mom.observed[0].supplied.end()));
    // The failed search for the unknown class costs a lookup too, hence 2. One lookup serves both
    // the class name and the parameter names of a report.
    EXPECT_EQ(k.level == 0 ? 0 : 2, wrapper->fomAsked) << "one lookup per report, none at level 0";
  }
}

TEST_F(Mom1516eWrapperNames, ThePlainCallbacksIgnoreTheLevel) {
  ObjectInstanceHandle const o = makeObjectInstanceHandle(40);
  AttributeHandleSet const attributes{makeAttributeHandle(3)};
  VariableLengthData const tag = tagOf("tg");
  // The expected handle texts come from the handles' own toString, so this test does not fix their
  // format.
  std::wstring const object = o.toString(), a = makeAttributeHandle(3).toString();
  // At this level receiveInteraction dumps its tag in braces, as [2: 7467]. The callbacks below
  // still give the plain form with the size in parentheses.
  mom.setVerboseLevel(3);
  wrapper->removeObjectInstance(o, tag, RECEIVE, SupplementalRemoveInfo());
  wrapper->provideAttributeValueUpdate(o, attributes, tag);
  // Empty input keeps its label: an empty set gives empty braces and empty data gives a size of 0.
  wrapper->requestAttributeOwnershipAssumption(o, AttributeHandleSet(), VariableLengthData());
  ASSERT_EQ(3u, mom.observed.size());
  EXPECT_EQ((Texts{object, L"VariableLengthData(2)", L"RECEIVE", L"SupplementalRemoveInfo{N/A}"}),
            mom.observed[0].supplied);
  EXPECT_EQ((Texts{object, L"AttributeHandleSet{" + a + L"}", L"VariableLengthData(2)"}), mom.observed[1].supplied);
  EXPECT_EQ((Texts{object, L"AttributeHandleSet{}", L"VariableLengthData(0)"}), mom.observed[2].supplied);
  EXPECT_EQ(0, wrapper->fomAsked);
}

}  // namespace
