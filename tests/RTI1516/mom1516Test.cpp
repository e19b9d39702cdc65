// The 1516-2000 MOM binding on its own, over the 1516-2000 FDD with its management object model: the argument
// texts of the 1516-2000 types, the observer's hooks of the 1516-2000 services, the callback wrapper's reports
// of the 1516-2000 callbacks and the two interactions whose 1516-2000 form has fewer parameters.
#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momArgument.h"
#include "momManager.h"
#include "momNetParam.h"
#include "momObserver.h"
#include "momWrapper.h"
#include "pHandValSet.h"
#include "parsedFomCache.h"
#include "repObjSub.h"
#include "setFederateSwitches.h"
#include "tempDir.h"
#include "testTime1516.h"

namespace {

using namespace rti1516;
using Texts = std::vector<std::wstring>;

// The length comes from the string, so no terminating zero is stored: bytes("abc") holds 3 bytes
// and bytes("") holds 0.
VariableLengthData bytes(std::string const& text) { return VariableLengthData(text.data(), text.size()); }

// Writes a RID file into the test's directory and builds the parameters from it. The caller's text
// follows the two fixed settings and must be complete setqb forms; an empty text leaves just the
// fixed two.
std::unique_ptr<DtRIDParameters> ridWith(QorTest::TempDir const& dir, std::string const& text) {
  std::string const file = dir.file("mom.rid", "(setqb RTI_strictFomChecking 0)\n(setqb RTI_notifyLevel 1)\n" + text);
  return std::unique_ptr<DtRIDParameters>(new DtRIDParameters(QORRti::DtFilename(file.c_str())));
}

// The 1516-2000 FDD of these tests, with its MOM.
std::unique_ptr<DtFomClassMgr> readMomFdd(DtRIDParameters* rid) {
  // The cache lives for this call alone. takeFom passes the class manager to the caller, who
  // therefore owns it after the cache is gone.
  DtParsedFomCache cache(rid);
  // Stays in scope until the return, so notices raised while the FDD is read or taken out of the
  // cache meet this capture.
  CaptureNotify quiet(QORRti::DtWarn, 1);
  cache.readFedFile(QOR_TEST_DATA_DIR "/mom2000.xml", "Mom2000");
  return cache.takeFom();
}

// A MOM manager that records what the observer and the wrapper hand it.
struct Report {
  std::string name;
  // Starts outside the group numbers the tests expect, which lie between 0 and 6, so an unset
  // group cannot pass for the first one.
  DtServiceGroup group = -1;
  Texts supplied, returned;
  std::wstring exception;
};

// Stands in for the real manager at the virtual calls that the observer and the wrapper make. What
// arrives is kept in vectors in order of arrival, and nothing is cleared here: a test that checks
// several calls has to empty the vectors between them.
class RecordingMom : public DtMomMgr {
 public:
  explicit RecordingMom(DtFederateMgr* federates = nullptr) : DtMomMgr(federates) {}
  // The flag steers this answer and nothing else. observe and processException record whatever
  // reaches them even when it is false, which is how the tests see that failures are handed over
  // with reporting off.
  bool needObserve() override { return reporting; }
  void observe(char const* name, std::vector<DtMomArgument> const& supplied, DtServiceGroup group,
               std::vector<DtMomArgument> const& returned, Exception* exception) override {
    // The range constructors turn each DtMomArgument into a wstring, so a report holds its own
    // texts and can be compared after the arguments are gone. A null exception becomes an empty
    // string, which marks success.
    reports.push_back({name, group, Texts(supplied.begin(), supplied.end()), Texts(returned.begin(), returned.end()),
                       exception ? exception->what() : std::wstring()});
  }
  void processException(QORRti::DtString const& name, Exception const& exception) override {
    // One copy supplies both iterators below, since a begin and an end must belong to the same
    // string. Narrowing character by character is enough for the ASCII messages used here.
    std::wstring const what = exception.what();
    processed.push_back(std::string(static_cast<char const*>(name)) + ": " + std::string(what.begin(), what.end()));
  }
  // Shares one list with updateTimeState, so a comparison of notes checks the order of the two
  // calls as well as their presence.
  void switchToAdvancingTime() override { notes.push_back("advancing"); }
  void updateTimeState() override { notes.push_back("time state"); }

  bool reporting = true;
  std::vector<Report> reports;
  std::vector<std::string> processed;
  std::vector<std::string> notes;
};

// ---- argument texts ----------------------------------------------------------------------------------------

TEST(Mom1516Arguments, ThePlainTextsOfThe2000Types) {
  FederateHandle const f1 = makeFederateHandle(3), f2 = makeFederateHandle(8);
  struct Case {
    char const* what;
    std::wstring text;
    std::wstring expected;
  };
  // Each text is built while the table is. The restore list puts f2 before f1 although f1 has the
  // lower number, so sorting by handle would fail the row. The value 6 lies past the named restore
  // states and is expected to read as NO_RESTORE_IN_PROGRESS. An empty set keeps its type name and
  // braces, and two empty sets in a pair keep their brackets: [(),()].
  std::vector<Case> const cases = {
      {"receive order is 0 here", DtMomArgument(RECEIVE), L"RECEIVE"},
      {"time-stamp order", DtMomArgument(TIMESTAMP), L"TIMESTAMP"},
      {"reliable is 0 here", DtMomArgument(RELIABLE), L"HLAreliable"},
      {"best effort", DtMomArgument(BEST_EFFORT), L"HLAbestEffort"},
      {"label not unique", DtMomArgument(SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE),
       L"SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE"},
      {"member not joined", DtMomArgument(SYNCHRONIZATION_SET_MEMBER_NOT_JOINED),
       L"SYNCHRONIZATION_SET_MEMBER_NOT_JOINED"},
      {"service group", DtMomArgument(TIME_MANAGEMENT), L"TIME_MANAGEMENT"},
      {"the tag by its size", DtMomArgument(bytes("tagtag")), L"VariableLengthData(6)"},
      {"two restore states in list order",
       DtMomArgument(FederateHandleRestoreStatusPairVector{{f2, FEDERATE_RESTORING}, {f1, NO_RESTORE_IN_PROGRESS}}),
       L"FederateHandleRestoreStatusPairVector{" + f2.toString() + L":FEDERATE_RESTORING," + f1.toString() +
           L":NO_RESTORE_IN_PROGRESS}"},
      {"a restore state beyond the names",
       DtMomArgument(FederateHandleRestoreStatusPairVector{{f1, static_cast<RestoreStatus>(6)}}),
       L"FederateHandleRestoreStatusPairVector{" + f1.toString() + L":NO_RESTORE_IN_PROGRESS}"},
      {"save states", DtMomArgument(FederateHandleSaveStatusPairVector{{f1, FEDERATE_SAVING}}),
       L"FederateHandleSaveStatusPairVector{" + f1.toString() + L":FEDERATE_SAVING}"},
      {"an empty attribute set", DtMomArgument(AttributeHandleSet{}), L"AttributeHandleSet{}"},
      {"one pair of empty sets", DtMomArgument(AttributeHandleSetRegionHandleSetPairVector{{{}, {}}}),
       L"AttributeHandleSetRegionHandleSetPairVector{[(),()]}"},
  };
  for (Case const& c : cases) EXPECT_EQ(c.expected, c.text) << c.what;
}

// A federate manager is passed along, yet the expected text keeps the bare handle at levels 0, 1
// and 3.
TEST(Mom1516Arguments, RestoreStatesAreNeverNamedWhateverTheLevel) {
  FakeFederateMgr federates;
  FederateHandle const f = makeFederateHandle(5);
  FederateHandleRestoreStatusPairVector const list{{f, FEDERATE_PREPARED_TO_RESTORE}};
  for (int level : {0, 1, 3}) {
    // A fresh argument for each level, so that text left by the level before cannot satisfy the
    // comparison.
    DtMomArgument text;
    text.assignVerbose(list, &federates, level);
    EXPECT_EQ(L"FederateHandleRestoreStatusPairVector{" + f.toString() + L":FEDERATE_PREPARED_TO_RESTORE}", text)
        << level;
  }
}

// Reads the FDD anew for each test and looks up the Fire interaction with its two parameters. The
// members are destroyed in reverse order, so the class manager goes before the RID parameters it
// was read with, and the directory goes last.
class Mom1516Fdd : public ::testing::Test {
 protected:
  void SetUp() override {
    rid = ridWith(dir, "");
    fom = readMomFdd(rid.get());
    // A fatal failure here ends SetUp, and the test body is then not run. The lines below, and the
    // tests, use the pointer without checking it again.
    ASSERT_NE(nullptr, fom);
    fire = fom->interactionByName("Fire");
    ASSERT_NE(nullptr, fire);
    // paramHandle gives a plain number, while the value maps of the 1516 interface are keyed by
    // ParameterHandle, hence the conversion.
    target = makeParameterHandle(fire->paramHandle("target"));
    strength = makeParameterHandle(fire->paramHandle("strength"));
  }
  // Looks the name up under the interaction's own class. The tests call setHandleMapper on the
  // interaction before they pass it in here.
  unsigned long parameter(DtMomInteraction const& interaction, char const* name) {
    return fom->paramHandle(name, interaction.handle(), true);
  }
  // The bytes of the value the set holds under the parameter's name, as lowercase hex; "absent" when none.
  std::string valueOf(DtPhvps const& set, DtMomInteraction const& interaction, char const* name) {
    unsigned long const wanted = parameter(interaction, name);
    // Walks the set entry by entry and answers for the first one whose handle matches. An entry of
    // length 0 gives an empty string, which stays distinct from "absent".
    for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
      if (set.getHandle(i) != wanted) continue;
      unsigned int length = 0;
      char const* data = set.getValuePointer(i, length);
      static char const digits[] = "0123456789abcdef";
      std::string hex;
      for (unsigned int k = 0; k < length; ++k) {
        // Plain char may be signed, and a byte of 0x80 or more would then shift to a negative
        // index into digits. As unsigned, 0x0c gives 0 and 12, so "0c".
        unsigned char const b = static_cast<unsigned char>(data[k]);
        hex += digits[b >> 4];
        hex += digits[b & 15];
      }
      return hex;
    }
    return "absent";
  }

  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtFomClassMgr> fom;
  DtInteractionClassInfo* fire = nullptr;
  ParameterHandle target, strength;
};

// A map walks in handle order; the 3-byte value goes to the lower handle, so that it is written first.
TEST_F(Mom1516Fdd, AParameterMapShowsSizesNamesOrBytesByLevel) {
  // Reading the FDD decides which handle is lower, so the test compares them and assigns names and
  // values to match instead of assuming an order.
  bool const targetFirst = target < strength;
  ParameterHandle const first = targetFirst ? target : strength, second = targetFirst ? strength : target;
  std::wstring const firstName = targetFirst ? L"target" : L"strength",
                     secondName = targetFirst ? L"strength" : L"target";
  // The empty second value covers length 0: it has to show as "-0" in the size form and as "[0: ]"
  // in the byte form.
  ParameterHandleValueMap const values{{first, bytes("abc")}, {second, VariableLengthData()}};
  struct Case {
    int level;
    DtInteractionClassInfo const* cls;
    std::wstring expected;
  };
  // Level 0 gives handle and size even with the class at hand. Level 1 needs the class for the
  // names and without it falls back to the level 0 form. Level 2 adds length and bytes in hex, so
  // "abc" becomes [3: 616263].
  std::vector<Case> const cases = {
      {0, fire, L"ParameterHandleValueMap{" + first.toString() + L"-3, " + second.toString() + L"-0}"},
      {1, nullptr, L"ParameterHandleValueMap{" + first.toString() + L"-3, " + second.toString() + L"-0}"},
      {1, fire,
       L"ParameterHandleValueMap{" + firstName + L"(" + first.toString() + L"), " + secondName + L"(" +
           second.toString() + L")}"},
      {2, fire,
       L"ParameterHandleValueMap{" + firstName + L"(" + first.toString() + L"): [3: 616263], " + secondName + L"(" +
           second.toString() + L"): [0: ]}"},
  };
  for (Case const& c : cases) {
    DtMomArgument text;
    text.assignVerbose(values, c.cls, c.level);
    EXPECT_EQ(c.expected, text) << "level " << c.level << (c.cls ? " with the class" : " without a class");
  }
  DtMomArgument plain(values);
  // Relies on the level 0 row standing first in the table; a row put before it would change what
  // this compares with.
  EXPECT_EQ(cases[0].expected, plain) << "the plain form is level 0";
  // A parameter the class does not define spoils the whole text.
  DtMomArgument spoiled;
  // The handle 900 stands for a parameter unknown to Fire. Neither its number nor its size
  // survives in the text.
  spoiled.assignVerbose(ParameterHandleValueMap{{makeParameterHandle(900), bytes("x")}}, fire, 1);
  EXPECT_EQ(L"ParameterHandleValueMap{error}", spoiled);
  // An attribute map without an object to name it by shows the handle texts only.
  AttributeHandle const a = makeAttributeHandle(2);
  DtMomArgument attributes;
  // The cast gives the null pointer a type and so picks the overload that takes an object.
  attributes.assignVerbose(AttributeHandleValueMap{{a, bytes("xy")}}, static_cast<DtRtiObject const*>(nullptr), 1);
  EXPECT_EQ(L"AttributeHandleValueMap{" + a.toString() + L"}", attributes);
}

// ---- the observer --------------------------------------------------------------------------------------------

class Mom1516ObserverHooks : public ::testing::Test {
 protected:
  // Builds the chain from the bottom up: RID parameters, federate manager, MOM manager, observer.
  // The links are raw pointers, so the members are declared in the same order and the observer is
  // destroyed first.
  void SetUp() override {
    rid = ridWith(dir, "(setqb RTI_momEvokeCallbackObserverEnabled 1)\n");
    federates.setParams(rid.get());
    mom = std::make_unique<RecordingMom>(&federates);
    observer = std::make_unique<DtMomObserver>(mom.get());
  }
  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  WiredFederateMgr federates;
  std::unique_ptr<RecordingMom> mom;
  std::unique_ptr<DtMomObserver> observer;
};

TEST_F(Mom1516ObserverHooks, TheHooksOfThe2000ServicesReportTheirOwnForms) {
  // Checked before the table because the two rows for evokeMultipleCallbacks depend on the switch;
  // without it those hooks would report nothing.
  ASSERT_TRUE(observer->evokeCallbackObserverEnabled());
  InteractionClassHandle const ic = makeInteractionClassHandle(9);
  ObjectClassHandle const oc = makeObjectClassHandle(7);
  AttributeHandleSet const attributes{makeAttributeHandle(3), makeAttributeHandle(5)};
  struct Case {
    char const* what;
    std::function<void(DtMomObserver&)> call;
    char const* name;
    DtServiceGroup group;
    Texts supplied;
    Texts returned;
  };
  // Expected numbers go through DtMomArgument too, so the rows check which values a hook reports
  // and not how a number is formatted. Note where the evoke hook puts its flag: the two times are
  // supplied arguments, the boolean is a returned one.
  std::vector<Case> const cases = {
      {"create: the three strings unchanged",
       [](DtMomObserver& o) { o.createFederationExecution(L"Fed", L"fdd.xml", L"HLAfloat64Time", nullptr); },
       "createFederationExecution",
       0,
       {L"Fed", L"fdd.xml", L"HLAfloat64Time"},
       {}},
      {"achieved: the label alone",
       [](DtMomObserver& o) { o.synchronizationPointAchieved(L"ready", nullptr); },
       "synchronizationPointAchieved",
       0,
       {L"ready"},
       {}},
      {"evoke several: its name one letter short",
       [](DtMomObserver& o) { o.evokeMultipleCallbacks(0.5, 1.5, true, nullptr); },
       "evokeMultipleCallback",
       6,
       {DtMomArgument(0.5), DtMomArgument(1.5)},
       {L"true"}},
      {"evoke several that delivered nothing",
       [](DtMomObserver& o) { o.evokeMultipleCallbacks(0.0, 0.1, false, nullptr); },
       "evokeMultipleCallback",
       6,
       {DtMomArgument(0.0), DtMomArgument(0.1)},
       {L"false"}},
      {"subscribe: no rate",
       [oc, attributes](DtMomObserver& o) { o.subscribeObjectClassAttributes(oc, attributes, false, nullptr); },
       "subscribeObjectClassAttributes",
       1,
       {L"ObjectClassHandle{" + oc.toString() + L"}",
        L"AttributeHandleSet{" + makeAttributeHandle(3).toString() + L"," + makeAttributeHandle(5).toString() + L"}",
        L"false"},
       {}},
      {"interaction transportation: a service of its own here",
       [ic](DtMomObserver& o) { o.changeInteractionTransportationType(ic, BEST_EFFORT, nullptr); },
       "changeInteractionTransportationType",
       2,
       {L"InteractionClassHandle{" + ic.toString() + L"}", L"HLAbestEffort"},
       {}},
      {"the service group by its name",
       [](DtMomObserver& o) { o.normalizeServiceGroup(OWNERSHIP_MANAGEMENT, 3, nullptr); },
       "normalizeServiceGroup",
       6,
       {L"OWNERSHIP_MANAGEMENT"},
       {DtMomArgument(3ul)}},
  };
  for (Case const& c : cases) {
    // The rows share one manager, so the list is emptied first; otherwise the count of 1 would
    // hold for the first row alone.
    mom->reports.clear();
    c.call(*observer);
    // Fatal on purpose, because the next line takes element 0.
    ASSERT_EQ(1u, mom->reports.size()) << c.what;
    Report const& r = mom->reports[0];
    // One side is a std::string, so this compares the characters and not the pointers.
    EXPECT_EQ(c.name, r.name) << c.what;
    EXPECT_EQ(c.group, r.group) << c.what;
    EXPECT_EQ(c.supplied, r.supplied) << c.what;
    EXPECT_EQ(c.returned, r.returned) << c.what;
  }
  // None of the rows passes an exception, so nothing may have reached processException.
  EXPECT_TRUE(mom->processed.empty());
}

TEST_F(Mom1516ObserverHooks, TimeAdvanceReportsNoArgumentsAndAdvancesOnlyOnSuccess) {
  // Declared outside the loop because the failing row passes its address to the observer.
  RTIinternalError failure(L"not constrained");
  struct Case {
    bool reporting;
    bool fails;
    std::size_t reports;
    std::vector<std::string> notes;
  };
  // The first row reports and advances. The second has reporting off: no report, but the time
  // state still moves, since that must not depend on whether anyone observes. The third fails: it
  // is reported and processed, and neither time call is made.
  for (Case const& c : {Case{true, false, 1, {"advancing", "time state"}},
                        Case{false, false, 0, {"advancing", "time state"}}, Case{true, true, 1, {}}}) {
    mom->reporting = c.reporting;
    mom->reports.clear();
    mom->notes.clear();
    mom->processed.clear();
    testtime::Time const time(8, 4);
    // A null exception pointer tells the hook that the service succeeded.
    observer->timeAdvanceRequest(time, c.fails ? &failure : nullptr);
    // Has to stop the test on a mismatch, as the block below reads the first report.
    ASSERT_EQ(c.reports, mom->reports.size());
    if (c.reports) {
      EXPECT_EQ("timeAdvanceRequest", mom->reports[0].name);
      EXPECT_EQ(4, mom->reports[0].group);
      EXPECT_TRUE(mom->reports[0].supplied.empty());
    }
    EXPECT_EQ(c.notes, mom->notes);
    EXPECT_EQ(c.fails ? 1u : 0u, mom->processed.size());
  }
}

// The manager has no federate manager behind it, and its reporting flag keeps its default of true.
// The silence therefore comes from the evoke switch and not from needObserve. Even the call with
// an exception must leave processed empty.
TEST(Mom1516Observer, WithoutTheEvokeSwitchEvokingIsNeitherReportedNorProcessed) {
  RecordingMom mom;
  DtMomObserver observer(&mom);
  RTIinternalError failure(L"evoke failed");
  observer.evokeMultipleCallbacks(0.1, 0.2, false, &failure);
  observer.evokeMultipleCallbacks(0.1, 0.2, true, nullptr);
  EXPECT_TRUE(mom.reports.empty());
  EXPECT_TRUE(mom.processed.empty());
}

// ---- the wrapper ---------------------------------------------------------------------------------------------

// The next link: takes every callback, or throws what it is told to.
class Next : public NullFederateAmbassador {
 public:
  // Empty means that the callback is accepted; a test sets it to make the next callback throw.
  std::function<void()> thrower;
  int calls = 0;
  void heard() {
    // Counted before the thrower runs, so a callback that throws has been counted as well.
    ++calls;
    if (thrower) thrower();
  }
  // The overloads below are the ones the tests drive. A callback sent on through a different
  // overload would end in NullFederateAmbassador, leave calls unchanged and fail the "handed on"
  // check.
  void federationSynchronized(std::wstring const&) override { heard(); }
  void initiateFederateRestore(std::wstring const&, FederateHandle) override { heard(); }
  void discoverObjectInstance(ObjectInstanceHandle, ObjectClassHandle, std::wstring const&) override { heard(); }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType) override {
    heard();
  }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, LogicalTime const&, OrderType,
                              MessageRetractionHandle) override {
    heard();
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType) override {
    heard();
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const&, VariableLengthData const&, OrderType,
                          TransportationType, RegionHandleSet const&) override {
    heard();
  }
  void removeObjectInstance(ObjectInstanceHandle, VariableLengthData const&, OrderType) override { heard(); }
};

class Mom1516WrapperCallbacks : public ::testing::Test {
 protected:
  void SetUp() override { wrapper.setFedAmb(&next); }
  // Has to stay declared before wrapper, whose initializer calls mom.wrapper().
  RecordingMom mom;
  // The manager's own wrapper, whose counts the manager gives.
  DtMomWrapper& wrapper = *mom.wrapper();
  Next next;
};

TEST_F(Mom1516WrapperCallbacks, TheCallbacksOfThe2000SignaturesReportPlainTexts) {
  // The 45 given here comes back as the text of the time in the row with a retraction.
  testtime::Time const time(8, 45);
  ObjectInstanceHandle const o = makeObjectInstanceHandle(40);
  ObjectClassHandle const c = makeObjectClassHandle(7);
  InteractionClassHandle const ic = makeInteractionClassHandle(9);
  FederateHandle const f = makeFederateHandle(2);
  // The digit in each name is the size of the value and not the handle: p0 is handle 6 with an
  // empty value. As 3 is below 6, p3 comes first in the map and in the expected text.
  ParameterHandle const p3 = makeParameterHandle(3), p0 = makeParameterHandle(6);
  AttributeHandle const a = makeAttributeHandle(4);
  RegionHandleSet const regions{makeRegionHandle(11)};
  MessageRetractionHandle const retraction;
  AttributeHandleValueMap const attributeValues{{a, bytes("xy")}};
  ParameterHandleValueMap const parameterValues{{p3, bytes("abc")}, {p0, VariableLengthData()}};
  // Unlike the parameter map's text below, this one carries no size, so the two bytes of the value
  // leave no trace in it.
  std::wstring const avText = L"AttributeHandleValueMap{" + a.toString() + L"}";
  std::wstring const pvText = L"ParameterHandleValueMap{" + p3.toString() + L"-3, " + p0.toString() + L"-0}";
  struct Case {
    char const* what;
    std::function<void(DtMomWrapper&)> call;
    char const* name;
    DtServiceGroup group;
    Texts supplied;
  };
  // Supplied texts follow the order of the callback's parameters, with a region set coming last.
  // The rows that capture by reference rely on the locals above, which outlive the loop.
  std::vector<Case> const cases = {
      {"synchronized: the label alone",
       [](DtMomWrapper& w) { w.federationSynchronized(L"go"); },
       "federationSynchronized",
       0,
       {L"go"}},
      {"restore: the label and the handle",
       [f](DtMomWrapper& w) { w.initiateFederateRestore(L"S1", f); },
       "initiateFederateRestore",
       0,
       {L"S1", f.toString()}},
      {"discovery: handle texts",
       [o, c](DtMomWrapper& w) { w.discoverObjectInstance(o, c, L"car"); },
       "discoverObjectInstance",
       2,
       {o.toString(), c.toString(), L"car"}},
      {"reflection, base form",
       [&](DtMomWrapper& w) { w.reflectAttributeValues(o, attributeValues, bytes("t"), RECEIVE, RELIABLE); },
       "reflectAttributeValues",
       2,
       {o.toString(), avText, L"VariableLengthData(1)", L"RECEIVE", L"HLAreliable"}},
      {"reflection with a retraction: the name with its blank",
       [&](DtMomWrapper& w) {
         w.reflectAttributeValues(o, attributeValues, bytes(""), TIMESTAMP, BEST_EFFORT, time, TIMESTAMP, retraction);
       },
       "reflectAttributeValues ",
       2,
       {o.toString(), avText, L"VariableLengthData(0)", L"TIMESTAMP", L"HLAbestEffort", L"45", L"TIMESTAMP",
        retraction.toString()}},
      {"interaction of 3 and 0 bytes",
       [&](DtMomWrapper& w) { w.receiveInteraction(ic, parameterValues, bytes("tag"), RECEIVE, RELIABLE); },
       "receiveInteraction",
       2,
       {ic.toString(), pvText, L"VariableLengthData(3)", L"RECEIVE", L"HLAreliable"}},
      {"interaction with regions",
       [&](DtMomWrapper& w) { w.receiveInteraction(ic, parameterValues, bytes(""), RECEIVE, RELIABLE, regions); },
       "receiveInteraction",
       2,
       {ic.toString(), pvText, L"VariableLengthData(0)", L"RECEIVE", L"HLAreliable", makeRegionHandle(11).toString()}},
      {"removal, base form",
       [o](DtMomWrapper& w) { w.removeObjectInstance(o, bytes("bye"), RECEIVE); },
       "removeObjectInstance",
       2,
       {o.toString(), L"VariableLengthData(3)", L"RECEIVE"}},
  };
  for (Case const& k : cases) {
    mom.reports.clear();
    // The count runs on across the rows, so each row is measured against its own start: handed on
    // once, neither dropped nor repeated.
    int const before = next.calls;
    k.call(wrapper);
    EXPECT_EQ(before + 1, next.calls) << k.what << ": handed on";
    ASSERT_EQ(1u, mom.reports.size()) << k.what;
    EXPECT_EQ(k.name, mom.reports[0].name) << k.what;
    EXPECT_EQ(k.group, mom.reports[0].group) << k.what;
    EXPECT_EQ(k.supplied, mom.reports[0].supplied) << k.what;
    // The federate gives nothing back from a callback, so the returned list stays empty.
    EXPECT_TRUE(mom.reports[0].returned.empty()) << k.what;
  }
  // These totals cover the whole table, which has one discovery row and one removal row. Another
  // row of either kind changes them.
  EXPECT_EQ(1u, mom.objectDiscoverCount());
  EXPECT_EQ(1u, mom.objectRemoveCount());
}

TEST_F(Mom1516WrapperCallbacks, WithoutANextLinkADiscoveryIsCountedAndNotReported) {
  // Undoes the link made in SetUp. Reporting is still on, so the empty list below is due to the
  // missing link.
  wrapper.setFedAmb(nullptr);
  wrapper.discoverObjectInstance(makeObjectInstanceHandle(1), makeObjectClassHandle(2), L"x");
  EXPECT_EQ(1u, mom.objectDiscoverCount());
  EXPECT_TRUE(mom.reports.empty());
}

TEST_F(Mom1516WrapperCallbacks, TheFederatesExceptionsAreReportedAndPassedOn) {
  // With reporting off a failure is still processed; the report goes to observe, which then sends nothing.
  mom.reporting = false;
  // Not an RTI exception, so the wrapper has no text of its own to report and uses a
  // FederateInternalError with a fixed message. The caller must still receive the original
  // runtime_error.
  next.thrower = [] { throw std::runtime_error("broken"); };
  EXPECT_THROW(wrapper.removeObjectInstance(makeObjectInstanceHandle(5), bytes(""), RECEIVE), std::runtime_error);
  EXPECT_EQ(1u, mom.objectRemoveCount()) << "counted before it was handed on";
  ASSERT_EQ(1u, mom.reports.size());
  // The expected text also goes through what(), so the check holds however the exception class
  // words its message.
  EXPECT_EQ(FederateInternalError(L"Unknown federate error").what(), mom.reports[0].exception);
  ASSERT_EQ(1u, mom.processed.size());
  // Searches for parts of the entry, as processed holds the name, a colon and then whatever what()
  // returns.
  EXPECT_NE(std::string::npos, mom.processed[0].find("removeObjectInstance: ")) << mom.processed[0];
  EXPECT_NE(std::string::npos, mom.processed[0].find("Unknown federate error")) << mom.processed[0];

  mom.reports.clear();
  mom.processed.clear();
  // An exception of the RTI's own kind keeps its text in the report and its type on the way out.
  next.thrower = [] { throw FederateInternalError(L"no such vehicle"); };
  EXPECT_THROW(wrapper.federationSynchronized(L"go"), FederateInternalError);
  ASSERT_EQ(1u, mom.reports.size());
  EXPECT_EQ(FederateInternalError(L"no such vehicle").what(), mom.reports[0].exception);
  // The arguments are reported along with the failure.
  EXPECT_EQ((Texts{L"go"}), mom.reports[0].supplied);
  EXPECT_EQ(1u, mom.processed.size());

  mom.reports.clear();
  // An empty function again, so the next callback succeeds and isolates the effect of reporting
  // being off.
  next.thrower = nullptr;
  wrapper.federationSynchronized(L"quiet");
  EXPECT_TRUE(mom.reports.empty()) << "a success with reporting off builds nothing";
}

// ---- the interactions of their own 1516-2000 form ------------------------------------------------------------

TEST_F(Mom1516Fdd, TheSubscriptionReportHasNoRateAndCountsItsClasses) {
  DtReportObjectSubscriptionInteraction empty;
  // The mapper comes first: the interaction needs it to find the handles under which its
  // parameters are stored.
  empty.setHandleMapper(fom.get());
  empty.setFederateHandle(4);
  DtPhvps* set = empty.phvps();
  // The class, the attribute list and the active flag were never set, and they are left out
  // instead of being sent with default values.
  EXPECT_EQ(2u, set->size()) << "the federate and the count alone";
  // A handle is written as a four-byte length followed by its value: 00000004, then federate 4.
  EXPECT_EQ("0000000400000004", valueOf(*set, empty, "HLAfederate"));
  // A count is a bare four-byte integer with no length before it.
  EXPECT_EQ("00000000", valueOf(*set, empty, "HLAnumberOfClasses"));
  DtReportObjectSubscriptionInteraction decoded;
  decoded.setHandleMapper(fom.get());
  // Preset to 9 so that the 0 expected below can only come from the decoded set.
  decoded.setNumberOfClasses(9);
  // A false result does not mean that nothing was read: the federate and the count are still taken
  // over, as the next two checks show.
  EXPECT_FALSE(decoded.setFromPhvps(*set)) << "fewer than its five parameters";
  EXPECT_EQ(4u, decoded.federateHandle());
  EXPECT_EQ(0, decoded.numberOfClasses());

  DtReportObjectSubscriptionInteraction report;
  report.setHandleMapper(fom.get());
  report.setFederateHandle(4);
  report.setNumberOfClasses(3);
  report.setObjectClass(12);
  DtAttributeHandleSet attributes;
  // Added as 9 and then 7, while the encoded list is expected in ascending order.
  attributes.add(9);
  attributes.add(7);
  report.setAttributeList(attributes);
  report.setActive(false);
  set = report.phvps();
  ASSERT_EQ(5u, set->size());
  EXPECT_EQ("00000003", valueOf(*set, report, "HLAnumberOfClasses"));
  EXPECT_EQ("000000040000000c", valueOf(*set, report, "HLAobjectClass"));
  // The list starts with its number of handles, 2, and then gives length and value for each: 4 and
  // 7, 4 and 9.
  EXPECT_EQ(
      "00000002"
      "00000004"
      "00000007"
      "00000004"
      "00000009",
      valueOf(*set, report, "HLAattributeList"));
  EXPECT_EQ("00000000", valueOf(*set, report, "HLAactive"));
  DtReportObjectSubscriptionInteraction back;
  back.setHandleMapper(fom.get());
  // With the five parameters present the same call accepts the set, and the values must survive
  // the round trip.
  EXPECT_TRUE(back.setFromPhvps(*set));
  EXPECT_EQ(3, back.numberOfClasses());
  EXPECT_EQ(12u, back.objectClass());
  EXPECT_FALSE(back.active());
  EXPECT_EQ(2u, back.attributeList().size());
}

TEST_F(Mom1516Fdd, TheFederateSwitchesCarryTheRegionSwitchAlone) {
  DtSetFederateSwitchesInteraction fresh;
  fresh.setHandleMapper(fom.get());
  fresh.setFederateHandle(6);
  DtPhvps* set = fresh.phvps();
  ASSERT_EQ(2u, set->size());
  // The switch was never set on this interaction, so the 1 is its starting value: conveying is on
  // by default.
  EXPECT_EQ("00000001", valueOf(*set, fresh, "HLAconveyRegionDesignatorSets"));

  struct Case {
    char const* what;
    std::string federate;
    // Null leaves the parameter out of the received set, which is different from sending a switch
    // of 0.
    char const* switchBytes;
    bool valid;
    bool value;
  };
  // Federate 0 makes the set invalid although its switch is decoded. Without a switch the set is
  // invalid too, and the value stays at its default of true.
  for (Case const& c : {Case{"switch 0 from federate 0", "0000000400000000", "00000000", false, false},
                        Case{"switch 0 from federate 6", "0000000400000006", "00000000", true, false},
                        Case{"no switch", "0000000400000006", nullptr, false, true}}) {
    // Declared before the set, which is given a pointer to it and must not outlive it.
    DtPhvps::Map values;
    DtPhvps received(&values);
    auto put = [&](char const* name, std::string const& hex) {
      std::string raw;
      // Two hex digits make one byte, so "0000000400000006" becomes 8 bytes, the fourth being 4
      // and the last 6. The digits have to come in pairs, as a single one at the end would be
      // skipped.
      for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        raw += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
      // The values contain zero bytes, so the size is passed along and not left to a terminator.
      received.add(parameter(fresh, name), raw.data(), static_cast<unsigned int>(raw.size()));
    };
    put("HLAfederate", c.federate);
    if (c.switchBytes) put("HLAconveyRegionDesignatorSets", c.switchBytes);
    DtSetFederateSwitchesInteraction got;
    got.setHandleMapper(fom.get());
    EXPECT_EQ(c.valid, got.setFromPhvps(received)) << c.what;
    EXPECT_EQ(c.value, got.conveyRegions()) << c.what;
    // This flag follows the presence of the parameter and not the validity of the set: the first
    // row is invalid and still counts as received.
    EXPECT_EQ(c.switchBytes != nullptr, got.receivedConveyRegions()) << c.what;
    DtSetFederateSwitchesInteraction const copy(got);
    EXPECT_FALSE(copy.receivedConveyRegions()) << c.what << ": a copy starts unreceived";
    EXPECT_EQ(c.value, copy.conveyRegions()) << c.what;
  }
}

}  // namespace
