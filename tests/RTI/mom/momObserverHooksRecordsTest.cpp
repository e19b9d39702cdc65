// The records the MOM observer names each hook's arguments through, reached as the observer reaches them: the
// manager's federate manager, its object model and its object manager. Each row says which entries carry names
// (the class, the interaction, the object, the object's actual or known class, the model's dimensions) and which
// stay plain whatever the level; and the evoke services once the RID asks for them.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momObserver1516e.h"
#include "momRecordingMgr.h"
#include "momTestFom.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "objectModelTestUtil.h"
#include "rtiObject.h"
#include "tempDir.h"

namespace {

using namespace rti1516e;
using momtest::RecordingMomMgr;
using Texts = std::vector<std::wstring>;

// Turns the characters of the text into a tag or value, without a terminating null, so "tg" has
// two bytes and "abc" three; these lengths turn up in the expected texts. The constructor copies
// the bytes, which is why a temporary string may be passed.
VariableLengthData tagOf(std::string const& text) { return VariableLengthData(text.data(), text.size()); }

// An object manager that knows the objects it is given and counts how often it is asked for a record.
class KnownObjectsMgr : public DtObjectMgr {
 public:
  using DtObjectMgr::allObj;
  // The manager keeps bare pointers and does not own the objects. Whoever passes them, here the
  // fixture with car and seen, has to keep them alive for as long as a lookup can happen.
  KnownObjectsMgr(DtManagerHost* host, std::vector<DtRtiObject*> objects) : DtObjectMgr(host), myObjects(objects) {}
  // Replaces the base class's search by handle with a scan of the given objects. The using
  // declaration above keeps any other overloads of this name visible, which the override would
  // otherwise hide.
  DtRtiObject* allObj(std::uint64_t handle) const override {
    // Counted before the search, so a handle that is not found costs a lookup as well. Handle 99
    // in the table therefore comes under the same limit as 40 and 41.
    ++lookups;
    for (DtRtiObject* object : myObjects)
      if (object->objHandle() == handle) return object;
    // An unknown handle gives null and no error. The rows with handle 99 rely on this to show what
    // a hook writes when there is no object record.
    return nullptr;
  }
  // Mutable because allObj is const. Nothing in this class sets it back, so a test that wants a
  // count per call has to zero it itself.
  mutable int lookups = 0;

 private:
  std::vector<DtRtiObject*> myObjects;
};

// Wires an observer to real records. The host plays the federate manager and carries the parsed
// model, a connection manager and an object manager with two objects; the recording manager is
// built on that host. Tests call hooks on the manager's own observer and then read what the
// manager recorded.
class MomObserverRecords : public ::testing::Test {
 protected:
  // Builds from the bottom up, since later parts are handed the addresses of earlier ones. A
  // failed ASSERT leaves this method early; googletest then skips the test body but still runs
  // TearDown, which copes because resetting an empty unique_ptr does nothing.
  void SetUp() override {
    rid = omtest::standaloneRid(dir);
    // Needed by the evoke test below. The table test is not affected, as none of its rows calls an
    // evoke service.
    rid->setMomEvokeCallbackObserverEnabled(1);
    fom = momtest::regionObjectsFom(rid.get());
    ASSERT_NE(nullptr, fom);
    vehicle = fom->classByName("Vehicle");
    root = fom->classByName("HLAobjectRoot");
    fire = fom->interactionByName("Fire");
    // The handles below are read through these pointers, so a class or interaction missing from
    // the model has to stop the set-up here before it is dereferenced.
    ASSERT_NE(nullptr, vehicle);
    ASSERT_NE(nullptr, root);
    ASSERT_NE(nullptr, fire);
    speed = vehicle->attrHandle("speed");
    target = fire->paramHandle("target");
    range = fom->dimHandle("Range", 1);
    // Object 40 is given a single class, so a row that uses it cannot tell whether a hook went
    // through the actual or the known class. Rows with object 41 make that difference visible.
    car = std::make_unique<DtRtiObject>(40, "Car7", vehicle, DtUpdateObject);
    // Registered as a Vehicle, known here as the root class: the two class records a hook may name it through.
    seen = std::make_unique<DtRtiObject>(41, "Seen8", vehicle, root, DtUpdateObject);
    connection = std::make_unique<QuietConnectionMgr>(rid.get());
    // The host stores plain addresses of things the fixture owns. It is filled before the object
    // manager and the recording manager are built, because both take the host in their
    // constructors.
    host.manager = connection.get();
    host.setParams(rid.get());
    host.model = fom.get();
    objects = std::make_unique<KnownObjectsMgr>(&host, std::vector<DtRtiObject*>{car.get(), seen.get()});
    // The object manager and the host refer to each other: the manager needs the host to be
    // constructed, so the host can learn of the manager only afterwards.
    host.objects = objects.get();
    // Comes last, so that the host already leads to the parameters, the model and the objects when
    // the recording manager receives it.
    mom = std::make_unique<RecordingMomMgr>(&host);
  }
  // Takes down users before the things they use: first the recording manager, then the object
  // manager, then the connection. The host still holds the addresses it was given, so nothing may
  // go through it after this.
  void TearDown() override {
    mom.reset();
    objects.reset();
    connection.reset();
  }
  // Handle numbers come from the parsed model, so the expected texts are put together from the
  // live handles with this helper and are not written as constants.
  static std::wstring n(unsigned long h) { return std::to_wstring(h); }

  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtFomClassMgr> fom;
  DtObjectClassInfo* vehicle = nullptr;
  DtObjectClassInfo* root = nullptr;
  DtInteractionClassInfo* fire = nullptr;
  // Plain numbers that the tests wrap into the API's handle types. They stay zero until SetUp has
  // read them from the model.
  unsigned long speed = 0, target = 0, range = 0;
  std::unique_ptr<DtRtiObject> car, seen;
  std::unique_ptr<QuietConnectionMgr> connection;
  WiredFederateMgr host;
  std::unique_ptr<KnownObjectsMgr> objects;
  std::unique_ptr<RecordingMomMgr> mom;
};

// One service call with what the manager should have recorded for it. The call is stored as a
// function so that the loop can set the level and empty the recorder first. The lambdas capture
// the test's locals by reference, so a row must not outlive the test body.
struct Row {
  char const* what;
  // The verbose level during the call, picked to prove the row's point. Level 1 is enough for
  // names, level 2 is used where a value's bytes matter, and several rows that expect bare numbers
  // use level 3 to show that raising the level adds no name.
  int level;
  std::function<void(DtMomObserver&)> call;
  DtServiceGroup group;
  // Texts in the order they are reported. An argument the hook leaves out has no placeholder: the
  // rate row passes an object and an attribute, yet its supplied list holds just 40.
  Texts supplied;
  Texts returned;
};

// Runs one table of successful calls, the null last argument meaning that no exception was thrown.
// When adding a row, list an argument only if the hook reports it; the rate designator x, for
// example, is passed in two rows and expected in neither.
TEST_F(MomObserverRecords, EachEntryIsNamedThroughTheRecordOfItsRowOrStaysPlain) {
  ObjectClassHandle const cv = makeObjectClassHandle(vehicle->handle());
  ObjectClassHandle const cr = makeObjectClassHandle(root->handle());
  InteractionClassHandle const ic = makeInteractionClassHandle(fire->handle());
  // 40 and 41 are the handles of car and seen. 99 belongs to neither, so the object manager
  // answers null for it.
  ObjectInstanceHandle const o = makeObjectInstanceHandle(40), o2 = makeObjectInstanceHandle(41),
                             unknown = makeObjectInstanceHandle(99);
  AttributeHandle const a = makeAttributeHandle(speed);
  AttributeHandleSet const as{a};
  ParameterHandle const p = makeParameterHandle(target);
  DimensionHandle const d = makeDimensionHandle(range);
  RegionHandle const r = makeRegionHandle(11);
  FederateHandle const f = makeFederateHandle(2);
  MessageRetractionHandle const mr;
  HLAfloat64Time const time(2.5);
  // One pair, attribute speed with region 11, expected as [(speed{S}),(11)] with S the attribute's
  // number: the attribute gets its name while the region stays a number.
  AttributeHandleSetRegionHandleSetPairVector const pairs{{as, RegionHandleSet{r}}};
  // This single three-byte value has three renderings in the table: P-3 when unnamed, target(P) at
  // level 1 and target(P): [3: 616263] at level 2, where 616263 are the hexadecimal bytes of abc.
  ParameterHandleValueMap const pv{{p, tagOf("abc")}};
  VariableLengthData const tag = tagOf("tg");

  // The time and the retraction give their own texts, so the table does not depend on how the
  // library formats them.
  std::wstring const V = n(vehicle->handle()), R0 = n(root->handle()), F = n(fire->handle()), S = n(speed),
                     P = n(target), D = n(range), T = time.toString(), M = mr.toString();
  std::wstring const OV = L"ObjectClassHandle{HLAobjectRoot.Vehicle(" + V + L")}";
  // With a record the name comes first and the number follows in parentheses. Without one the
  // prefix remains and the number stands alone, as in ObjectInstanceHandle{99}.
  std::wstring const OI = L"ObjectInstanceHandle{Car7(40)}", OI2 = L"ObjectInstanceHandle{Seen8(41)}";
  std::wstring const IF = L"InteractionClassHandle{HLAinteractionRoot.Fire(" + F + L")}";
  // When there is no class record, the name and the inner braces go together, leaving
  // AttributeHandleSet{S} as in the row for the unknown object.
  std::wstring const AS = L"AttributeHandleSet{speed{" + S + L"}}", AH = L"AttributeHandle{speed{" + S + L"}}";
  std::wstring const PAIRS = L"AttributeHandleSetRegionHandleSetPairVector{[(speed{" + S + L"}),(11)]}";
  std::wstring const DH = L"DimensionHandle{Range(" + D + L")}", DS = L"DimensionHandleSet{Range(" + D + L")}";
  // The length of "tg" and not its contents. Rows with a tag run at level 2 or below; from level 3
  // on the bytes would be shown and this text would no longer match.
  std::wstring const TAG = L"VariableLengthData{2}";

  // The order of the rows does not matter, because the level, the recorder and the lookup count
  // are set anew before each call.
  std::vector<Row> const rows = {
      // Declarations: the class record names the attributes.
      {"publish", 1, [&](DtMomObserver& m) { m.publishObjectClassAttributes(cv, as, nullptr); }, 1, {OV, AS}, {}},
      {"subscribe",
       1,
       [&](DtMomObserver& m) { m.subscribeObjectClassAttributes(cv, as, true, L"x", nullptr); },
       1,
       {OV, AS, L"true"},
       {}},
      {"unsubscribe a class", 1, [&](DtMomObserver& m) { m.unsubscribeObjectClass(cv, nullptr); }, 1, {OV}, {}},
      {"publish interaction", 1, [&](DtMomObserver& m) { m.publishInteractionClass(ic, nullptr); }, 1, {IF}, {}},
      {"subscribe interaction",
       1,
       [&](DtMomObserver& m) { m.subscribeInteractionClass(ic, false, nullptr); },
       1,
       {IF, L"false"},
       {}},
      // Objects: the object record names a value map, the object's actual class its attributes.
      {"register returns the new object plainly",
       1,
       [&](DtMomObserver& m) { m.registerObjectInstance(cv, L"Car7", o, nullptr); },
       2,
       {OV, L"Car7"},
       {L"40"}},
      {"update",
       1,
       [&](DtMomObserver& m) {
         // At level 1 the expected text has the attribute's name and number, with neither the
         // length nor the bytes of the value "xy".
         m.updateAttributeValues(o, {{a, tagOf("xy")}}, tag, nullptr);
       },
       2,
       {OI, L"AttributeHandleValueMap{speed(" + S + L")}", TAG},
       {}},
      {"send",
       1,
       [&](DtMomObserver& m) { m.sendInteraction(ic, pv, tag, nullptr); },
       2,
       {IF, L"ParameterHandleValueMap{target(" + P + L")}", TAG},
       {}},
      {"delete", 1, [&](DtMomObserver& m) { m.deleteObjectInstance(o, tag, nullptr); }, 2, {OI, TAG}, {}},
      {"local delete", 1, [&](DtMomObserver& m) { m.localDeleteObjectInstance(o, nullptr); }, 2, {OI}, {}},
      {"request an object's update",
       1,
       [&](DtMomObserver& m) { m.requestAttributeValueUpdate(o, as, tag, nullptr); },
       2,
       {OI, AS, TAG},
       {}},
      {"the attributes of an object known as another class are named through its actual class",
       1,
       [&](DtMomObserver& m) { m.requestAttributeValueUpdate(o2, as, tag, nullptr); },
       2,
       {OI2, AS, TAG},
       {}},
      {"request an unknown object's update: no names at all",
       1,
       [&](DtMomObserver& m) { m.requestAttributeValueUpdate(unknown, as, tag, nullptr); },
       2,
       {L"ObjectInstanceHandle{99}", L"AttributeHandleSet{" + S + L"}", TAG},
       {}},
      {"request a class's update",
       1,
       [&](DtMomObserver& m) { m.requestAttributeValueUpdate(cv, as, tag, nullptr); },
       2,
       {OV, AS, TAG},
       {}},
      {"interaction transport change",
       1,
       [&](DtMomObserver& m) { m.requestInteractionTransportationTypeChange(ic, RELIABLE, nullptr); },
       2,
       {IF, L"HLAreliable"},
       {}},
      {"attribute transport change the ambassador never calls",
       1,
       [&](DtMomObserver& m) { m.changeAttributeTransportationType(o, as, RELIABLE, nullptr); },
       2,
       {OI, AS, L"HLAreliable"},
       {}},
      // Ownership.
      {"divest",
       1,
       [&](DtMomObserver& m) { m.unconditionalAttributeOwnershipDivestiture(o, as, nullptr); },
       3,
       {OI, AS},
       {}},
      {"divest if wanted",
       1,
       [&](DtMomObserver& m) {
         // The requested and the divested set are equal here, hence AS twice. Note that the
         // divested set is expected among the supplied texts and the returned list is empty.
         AttributeHandleSet divested{a};
         m.attributeOwnershipDivestitureIfWanted(o, as, divested, nullptr);
       },
       3,
       {OI, AS, AS},
       {}},
      {"query ownership", 1, [&](DtMomObserver& m) { m.queryAttributeOwnership(o, a, nullptr); }, 3, {OI, AH}, {}},
      {"owned",
       1,
       [&](DtMomObserver& m) { m.isAttributeOwnedByFederate(o, a, true, nullptr); },
       3,
       {OI, AH},
       {L"true"}},
      {"query ownership of an object known as another class",
       1,
       [&](DtMomObserver& m) { m.queryAttributeOwnership(o2, a, nullptr); },
       3,
       {OI2, AH},
       {}},
      {"release denied stays plain",
       1,
       [&](DtMomObserver& m) { m.attributeOwnershipReleaseDenied(o, as, nullptr); },
       6,
       {L"40", L"AttributeHandleSet{" + S + L"}"},
       {}},
      // Time and regions.
      {"attribute order",
       1,
       [&](DtMomObserver& m) { m.changeAttributeOrderType(o, as, TIMESTAMP, nullptr); },
       4,
       {OI, AS, L"TIMESTAMP"},
       {}},
      {"interaction order",
       1,
       [&](DtMomObserver& m) { m.changeInteractionOrderType(ic, RECEIVE, nullptr); },
       4,
       {IF, L"RECEIVE"},
       {}},
      {"create region: the model names the dimensions",
       1,
       [&](DtMomObserver& m) { m.createRegion(DimensionHandleSet{d}, r, nullptr); },
       5,
       {DS},
       {L"11"}},
      {"register with regions names the new object",
       1,
       [&](DtMomObserver& m) { m.registerObjectInstanceWithRegions(cv, pairs, o, nullptr); },
       5,
       {OV, PAIRS},
       {OI}},
      {"register with regions and a name returns it plainly",
       1,
       [&](DtMomObserver& m) { m.registerObjectInstanceWithRegions(cv, pairs, L"Car7", o, nullptr); },
       5,
       {OV, PAIRS, L"Car7"},
       {L"40"}},
      {"associate", 1, [&](DtMomObserver& m) { m.associateRegionsForUpdates(o, pairs, nullptr); }, 5, {OI, PAIRS}, {}},
      {"associate an object known as another class",
       1,
       [&](DtMomObserver& m) { m.associateRegionsForUpdates(o2, pairs, nullptr); },
       5,
       {OI2, PAIRS},
       {}},
      {"unassociate",
       1,
       [&](DtMomObserver& m) { m.unassociateRegionsForUpdates(o, pairs, nullptr); },
       5,
       {OI, PAIRS},
       {}},
      {"subscribe with regions",
       1,
       [&](DtMomObserver& m) { m.subscribeObjectClassAttributesWithRegions(cv, pairs, true, L"x", nullptr); },
       5,
       {OV, PAIRS, L"true"},
       {}},
      {"subscribe interaction with regions",
       1,
       [&](DtMomObserver& m) { m.subscribeInteractionClassWithRegions(ic, {r}, true, nullptr); },
       5,
       {IF, L"11", L"true"},
       {}},
      {"send with regions: the values stay unnamed",
       2,
       [&](DtMomObserver& m) { m.sendInteractionWithRegions(ic, pv, {r}, tag, nullptr); },
       5,
       {IF, L"ParameterHandleValueMap{" + P + L"-3}", L"11", TAG},
       {}},
      {"timed send with regions names the values",
       2,
       [&](DtMomObserver& m) { m.sendInteractionWithRegions(ic, pv, {r}, tag, time, mr, nullptr); },
       5,
       {IF, L"ParameterHandleValueMap{target(" + P + L"): [3: 616263]}", L"11", TAG, T},
       {M}},
      {"request update with regions",
       1,
       [&](DtMomObserver& m) { m.requestAttributeValueUpdateWithRegions(cv, pairs, tag, nullptr); },
       5,
       {OV, PAIRS, TAG},
       {}},
      // Support services.
      {"class handle named from the result",
       1,
       [&](DtMomObserver& m) { m.getObjectClassHandle(L"Vehicle", cv, nullptr); },
       6,
       {L"Vehicle"},
       {OV}},
      {"class name",
       1,
       [&](DtMomObserver& m) { m.getObjectClassName(cv, L"Vehicle", nullptr); },
       6,
       {OV},
       {L"Vehicle"}},
      {"known class through the object's known class",
       1,
       [&](DtMomObserver& m) { m.getKnownObjectClassHandle(o2, cr, nullptr); },
       6,
       {OI2},
       {L"ObjectClassHandle{HLAobjectRoot(" + R0 + L")}"}},
      {"known class of an unknown object",
       1,
       [&](DtMomObserver& m) { m.getKnownObjectClassHandle(unknown, cr, nullptr); },
       6,
       {L"ObjectInstanceHandle{99}"},
       {L"ObjectClassHandle{" + R0 + L"}"}},
      {"object name stays plain",
       3,
       [&](DtMomObserver& m) { m.getObjectInstanceName(o, L"Car7", nullptr); },
       6,
       {L"40"},
       {L"Car7"}},
      {"object handle stays plain",
       3,
       [&](DtMomObserver& m) { m.getObjectInstanceHandle(L"Car7", o, nullptr); },
       6,
       {L"Car7"},
       {L"40"}},
      {"attribute handle named from the class",
       1,
       [&](DtMomObserver& m) { m.getAttributeHandle(cv, L"speed", a, nullptr); },
       6,
       {OV, L"speed"},
       {AH}},
      {"attribute name",
       1,
       [&](DtMomObserver& m) { m.getAttributeName(cv, a, L"speed", nullptr); },
       6,
       {OV, AH},
       {L"speed"}},
      {"rate of an attribute: the object plain, the attribute left out",
       3,
       [&](DtMomObserver& m) { m.getUpdateRateValueForAttribute(o, a, 0.5, nullptr); },
       6,
       {L"40"},
       {L"0.5"}},
      {"interaction handle named from the result",
       1,
       [&](DtMomObserver& m) { m.getInteractionClassHandle(L"Fire", ic, nullptr); },
       6,
       {L"Fire"},
       {IF}},
      {"interaction name",
       1,
       [&](DtMomObserver& m) { m.getInteractionClassName(ic, L"Fire", nullptr); },
       6,
       {IF},
       {L"Fire"}},
      {"parameter handle stays plain",
       1,
       [&](DtMomObserver& m) { m.getParameterHandle(ic, L"target", p, nullptr); },
       6,
       {IF, L"target"},
       {P}},
      {"parameter name: the parameter plain",
       1,
       [&](DtMomObserver& m) { m.getParameterName(ic, p, L"target", nullptr); },
       6,
       {IF, P},
       {L"target"}},
      {"dimensions of an attribute",
       1,
       [&](DtMomObserver& m) { m.getAvailableDimensionsForClassAttribute(cv, a, DimensionHandleSet{d}, nullptr); },
       6,
       {OV, AH},
       {DS}},
      {"dimensions of an interaction",
       1,
       [&](DtMomObserver& m) { m.getAvailableDimensionsForInteractionClass(ic, DimensionHandleSet{d}, nullptr); },
       6,
       {IF},
       {DS}},
      {"dimension handle stays plain",
       1,
       [&](DtMomObserver& m) { m.getDimensionHandle(L"Range", d, nullptr); },
       6,
       {L"Range"},
       {D}},
      {"dimension name: the dimension plain",
       1,
       [&](DtMomObserver& m) { m.getDimensionName(d, L"Range", nullptr); },
       6,
       {D},
       {L"Range"}},
      {"upper bound names the dimension",
       1,
       [&](DtMomObserver& m) { m.getDimensionUpperBound(d, 100, nullptr); },
       6,
       {DH},
       {L"100"}},
      {"region's dimensions",
       1,
       [&](DtMomObserver& m) { m.getDimensionHandleSet(r, DimensionHandleSet{d}, nullptr); },
       6,
       {L"11"},
       {DS}},
      {"get bounds",
       1,
       [&](DtMomObserver& m) { m.getRangeBounds(r, d, RangeBounds(1, 2), nullptr); },
       6,
       {L"11", DH},
       {L"1,2"}},
      {"set bounds",
       1,
       [&](DtMomObserver& m) { m.setRangeBounds(r, d, RangeBounds(1, 2), nullptr); },
       6,
       {L"11", DH, L"1,2"},
       {}},
      // The three transportation services stay plain at every level.
      {"attribute transport change",
       3,
       [&](DtMomObserver& m) { m.requestAttributeTransportationTypeChange(o, as, RELIABLE, nullptr); },
       6,
       {L"40", L"AttributeHandleSet{" + S + L"}", L"HLAreliable"},
       {}},
      {"attribute transport query",
       3,
       [&](DtMomObserver& m) { m.queryAttributeTransportationType(o, a, nullptr); },
       6,
       {L"40", S},
       {}},
      {"interaction transport query",
       3,
       [&](DtMomObserver& m) { m.queryInteractionTransportationType(f, ic, nullptr); },
       6,
       {L"2", F},
       {}},
      // Federation management names no record.
      {"sync point with an empty set",
       1,
       [&](DtMomObserver& m) { m.registerFederationSynchronizationPoint(L"p", tag, FederateHandleSet{}, nullptr); },
       0,
       {L"p", TAG, L"FederateHandleSet{}"},
       {}},
  };

  DtMomObserver& observer = *mom->observer();
  for (Row const& row : rows) {
    SCOPED_TRACE(std::string(row.what) + " at level " + std::to_string(row.level));
    mom->setVerboseLevel(row.level);
    mom->clear();
    // Zeroed per row, so that the limit checked below applies to one call and not to the sum of
    // the rows so far.
    objects->lookups = 0;
    row.call(observer);
    // Fatal, because the next lines index the first entry. A failure here leaves the test
    // function, so the rows after it are not run; the trace above tells which row it was.
    ASSERT_EQ(1u, mom->observed.size());
    EXPECT_EQ(row.group, mom->observed[0].group);
    EXPECT_EQ(row.supplied, mom->observed[0].supplied);
    EXPECT_EQ(row.returned, mom->observed[0].returned);
    // An upper bound: a hook that needs no object record passes with 0, one that names both the
    // object and its attributes must do so from a single lookup, and 2 fails.
    EXPECT_GE(1, objects->lookups) << "each record looked up at most once";
  }
}

// Calls three hooks that use the object record at level 1 and expects them to leave the object
// manager alone at level 0, since a lookup would be wasted when no name is written.
TEST_F(MomObserverRecords, AtLevelZeroNoRecordIsLookedUp) {
  DtMomObserver& observer = *mom->observer();
  mom->setVerboseLevel(0);
  ObjectInstanceHandle const o = makeObjectInstanceHandle(40);
  AttributeHandleSet const as{makeAttributeHandle(speed)};
  observer.requestAttributeValueUpdate(o, as, tagOf(""), nullptr);
  observer.getKnownObjectClassHandle(o, makeObjectClassHandle(root->handle()), nullptr);
  // At level 1 this overload names the new object, so its bare ObjectInstanceHandle{40} below
  // shows that the level decides. The empty pair list keeps regions out of the matter.
  observer.registerObjectInstanceWithRegions(makeObjectClassHandle(vehicle->handle()), {}, o, nullptr);
  EXPECT_EQ(0, objects->lookups);
  ASSERT_EQ(3u, mom->observed.size());
  // An empty tag is still reported, with length 0, so the supplied list keeps its three entries.
  EXPECT_EQ((Texts{L"ObjectInstanceHandle{40}", L"AttributeHandleSet{" + n(speed) + L"}", L"VariableLengthData{0}"}),
            mom->observed[0].supplied);
  EXPECT_EQ(Texts{L"ObjectClassHandle{" + n(root->handle()) + L"}"}, mom->observed[1].returned);
  EXPECT_EQ(Texts{L"ObjectInstanceHandle{40}"}, mom->observed[2].returned);
}

// Checks both evoke hooks with reporting on and off: a report depends on the switch, while passing
// on an exception does not.
TEST_F(MomObserverRecords, WithTheRidFlagTheEvokeServicesAreReportedAndTheirFailuresProcessed) {
  DtMomObserver& observer = *mom->observer();
  ASSERT_TRUE(observer.evokeCallbackObserverEnabled());
  // Lives outside the loop so that its address can be compared after both passes.
  RTIinternalError failure(L"evoke failed");
  for (bool reporting : {true, false}) {
    SCOPED_TRACE(reporting ? "reporting" : "not reporting");
    mom->reporting = reporting;
    // Must come before the calls of each pass; the counts of 2 asked and 1 processed below are per
    // pass and would otherwise add up.
    mom->clear();
    observer.evokeCallback(0.5, true, nullptr);
    observer.evokeMultipleCallbacks(0.25, 1.5, false, &failure);
    // One question per hook, whether the answer is yes or no.
    EXPECT_EQ(2, mom->asked);
    ASSERT_EQ(reporting ? 2u : 0u, mom->observed.size());
    if (reporting) {
      EXPECT_EQ("evokeCallback", mom->observed[0].name);
      EXPECT_EQ(6, mom->observed[0].group);
      // The time argument is supplied and the service's true or false is returned, so the two land
      // in different lists.
      EXPECT_EQ(Texts{L"0.5"}, mom->observed[0].supplied);
      EXPECT_EQ(Texts{L"true"}, mom->observed[0].returned);
      EXPECT_EQ("evokeMultipleCallbacks", mom->observed[1].name);
      EXPECT_EQ((Texts{L"0.25", L"1.5"}), mom->observed[1].supplied);
      EXPECT_TRUE(mom->observed[1].failed);
    }
    // The first call succeeded and the second failed, so one exception is handed on in both
    // passes, even when nothing was observed.
    ASSERT_EQ(1u, mom->processed.size());
    EXPECT_EQ("evokeMultipleCallbacks", mom->processed[0].name);
    // Compares addresses: the manager has to receive the very exception object that the hook was
    // given.
    EXPECT_EQ(&failure, mom->processed[0].object);
  }
}

}  // namespace
