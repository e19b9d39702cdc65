// The object manager against a stand-in federate manager and a loopback connection manager: its handle
// layout, its lists and switches, and what it does with protocol messages of other federates, the malformed
// and the unauthorised ones included.
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bitMask.h>
#include <RTI/Exception.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ahvps.h"
#include "captureNotify.h"
#include "classTallySink.h"
#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "fomClassMgr.h"
#include "funnelConnectionMgr.h"
#include "handleHelper.h"
#include "metadataDestList.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "objectModelTestUtil.h"
#include "parsedFomCache.h"
#include "rtiHandMsgs.h"
#include "rtiMsgs.h"
#include "rtiObject.h"

using omtest::setOf;

namespace {

// What reaches the federate.
class Seen : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c,
                              std::wstring const&) override {
    discovered.emplace_back(rti1516e::makeObjectInstanceHandleImpl(o), rti1516e::makeObjectClassHandleImpl(c));
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& n,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& v,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    reflected.push_back(v.size());
    std::map<unsigned long, std::string>& each = values.emplace_back();
    for (auto const& pair : v)
      each[rti1516e::makeAttributeHandleImpl(pair.first)].assign(static_cast<char const*>(pair.second.data()),
                                                                 pair.second.size());
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType, rti1516e::SupplementalRemoveInfo) override {
    removed.push_back(rti1516e::makeObjectInstanceHandleImpl(o));
    removedTags.emplace_back(static_cast<char const*>(tag.data()), tag.size());
  }
  std::vector<std::pair<unsigned long, unsigned long>> discovered;
  std::vector<size_t> reflected;
  // The values of each reflection by attribute handle.
  std::vector<std::map<unsigned long, std::string>> values;
  void multipleObjectInstanceNameReservationSucceeded(std::set<std::wstring> const& names) override {
    multiple.emplace_back(true, names.size());
  }
  void multipleObjectInstanceNameReservationFailed(std::set<std::wstring> const& names) override {
    multiple.emplace_back(false, names.size());
  }
  std::vector<unsigned long> removed;
  std::vector<std::string> removedTags;
  std::vector<std::pair<bool, size_t>> multiple;
};

// Keeps what the object manager sends (kind and transport) instead of writing it to a socket.
class RecordingConnectionMgr : public FunnelConnectionMgr {
 public:
  using FunnelConnectionMgr::FunnelConnectionMgr;
  // The updates sent: kind and transport.
  std::vector<std::pair<int, int>> updates() const {
    std::vector<std::pair<int, int>> out;
    for (auto const& m : sent)
      if (m.first == DtUpdateRoMsg::kindNow() || m.first == DtUpdateTsoMsg::kindNow()) out.push_back(m);
    return out;
  }
  std::vector<std::pair<int, int>> sent;
  // The bytes of each message sent, in order.
  std::vector<std::string> bytes;
  // The destinations each message sent names, -1 for a message without a destination list.
  std::vector<int> destinations;
  // The objects of each multi-register message sent, in order.
  std::vector<std::size_t> multiRegistered;

 private:
  int taken(DtRtiMsg* m, QORRti::DtTransportType t) override {
    if (m->msgKind() == DtMultiRegObjMsgKind) {
      std::vector<DtMsgRegisteredObject> objects;
      static_cast<DtMultiRegObjMsg*>(m)->objects(objects);
      multiRegistered.push_back(objects.size());
    }
    sent.emplace_back(m->msgKind(), static_cast<int>(t));
    bytes.emplace_back(m->bytes(), static_cast<std::size_t>(m->length()));
    DtBitMask mask(0);
    destinations.push_back(DtRtiMtdDestinationList(m).get(mask) == 0 ? -1 : static_cast<int>(mask.numSet()));
    delete m;
    return 1;
  }
};

class StandInFederateMgr : public FakeFederateMgr {
 public:
  DtFomClassMgr* fom() const override { return model; }
  rti1516e::ResignAction getAutomaticResignDirective() override { return directive; }
  DtFomClassMgr* model = nullptr;
  rti1516e::ResignAction directive = rti1516e::DELETE_OBJECTS;
};

class ObjectMgr : public ::testing::Test {
 protected:
  void SetUp() override { start(511); }

  void start(int maxFederates) {
    objects.reset();
    manager.reset();
    rid = omtest::standaloneRid(dir);
    rid->setMaxNumFederates(maxFederates);
    if (!cache) {
      cache = std::make_unique<DtParsedFomCache>(rid.get());
      CaptureNotify quiet(QORRti::DtWarn, 1);
      cache->mergeFomModules({QORRti::DtString(omtest::ownData("cars.xml").c_str()), "HLAstandardMIM.xml"},
                             "HLAstandardMIM.xml");
    }
    recorder = new RecordingConnectionMgr(rid.get());
    manager.reset(recorder);
    ASSERT_EQ(0, manager->init(rid.get()));
    manager->setFederateHandle(theSelf);
    manager->setFederateAmbassador(&seen);
    // The object manager reads the settings below when it is built; the connection is made already.
    rid->setUseDorAzad(useDorAzad);
    rid->setFomDataTransportTypeControl(transportControl);
    rid->setEnableUpdateRateReduction(rateReduction);
    federateMgr.manager = manager.get();
    federateMgr.model = cache->fom();
    objects = std::make_unique<DtObjectMgr>(&federateMgr);
    objects->postJoinInit();
    fom = cache->fom();
    vehicle = fom->classByName("Vehicle")->handle();
    car = fom->classByName("Vehicle.Car")->handle();
    speed = fom->attrHandle("speed", car);
    position = fom->attrHandle("position", car);
  }
  void TearDown() override {
    objects.reset();
    manager.reset();
  }

  // A registration of another federate, handed to the connection manager as if it had been received.
  void receiveRegistration(unsigned long federate, unsigned long object, char const* name, unsigned long cls) {
    DtRegObjMsg message;
    message.setFederateHandle(federate);
    message.setObjHandle(object);
    message.setObjName(name);
    message.setClassHandle(cls);
    message.setAttrHandles(setOf({0, speed, position}));
    manager->processMsg(message);
  }
  void receiveUpdate(unsigned long federate, unsigned long object, unsigned long cls,
                     std::vector<unsigned long> const& attributes) {
    DtMsgValueList values;
    for (unsigned long a : attributes) values.add(a, "value", 5);
    DtUpdateRoMsg message;
    message.set(object, "named", cls, values, rti1516e::VariableLengthData());
    message.setFederateHandle(federate);
    manager->processMsg(message);
  }
  void receiveDelete(unsigned long federate, unsigned long object) {
    DtDeleteRoMsg message;
    message.set(object, rti1516e::VariableLengthData());
    message.setFederateHandle(federate);
    manager->processMsg(message);
  }

  static constexpr unsigned long theSelf = 2;
  bool useDorAzad = false;
  int transportControl = 0;
  bool rateReduction = false;
  RecordingConnectionMgr* recorder = nullptr;
  QorTest::TempDir dir;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<DtParsedFomCache> cache;
  std::unique_ptr<DtConnectionMgr> manager;
  StandInFederateMgr federateMgr;
  std::unique_ptr<DtObjectMgr> objects;
  Seen seen;
  DtFomClassMgr* fom = nullptr;
  unsigned long vehicle = 0, car = 0, speed = 0, position = 0;
};

TEST_F(ObjectMgr, HandlesCarryTheFederateSlotAboveTheObjectNumber) {
  EXPECT_EQ(23u, objects->slotShift());
  EXPECT_TRUE(objects->singleMessageUpdates()) << "no dorazad, time or region management";
  objects->publish(car, setOf({speed}));
  std::uint64_t const first = objects->registerObj(car);
  EXPECT_EQ((theSelf << 23) + 1, first);
  EXPECT_EQ((theSelf << 23) + 2, objects->registerObj(car));
  EXPECT_EQ(std::to_string(first), objects->objectName(first)) << "a generated name is the handle in decimal";
  EXPECT_EQ(first, objects->objectHandle(std::to_string(first).c_str()));
  EXPECT_THROW(objects->registerObj(vehicle), rti1516e::ObjectClassNotPublished);
  EXPECT_THROW(objects->registerObj(999), rti1516e::ObjectClassNotDefined);
  EXPECT_THROW(objects->objectName(12345), rti1516e::ObjectInstanceNotKnown);

  struct Case {
    int federates;
    unsigned shift;
  };
  for (Case c : {Case{256, 23}, Case{1, 31}, Case{0, 31}}) {
    start(c.federates);
    EXPECT_EQ(c.shift, objects->slotShift()) << c.federates << " federates";
  }
}

// A creator that names create itself is ignored by both setters: create does not call itself without end.
TEST_F(ObjectMgr, CreateNamedAsItsOwnCreatorStillMakesAManager) {
  DtObjectMgr::setCreatorFunction(&DtObjectMgr::create);
  DtObjectMgr::setInternalCreatorFunction(&DtObjectMgr::create);
  std::unique_ptr<DtObjectMgr> made(DtObjectMgr::create(&federateMgr));
  DtObjectMgr::setCreatorFunction(nullptr);
  EXPECT_NE(nullptr, made);
}

TEST_F(ObjectMgr, SwitchesRefuseARepeatAndReadOffDuringARestore) {
  struct Switch {
    std::function<void()> enable, disable;
    std::function<bool()> query;
  };
  DtObjectMgr& m = *objects;
  std::vector<Switch> switches = {
      {[&] { m.enableClassRelevanceSwitch(); }, [&] { m.disableClassRelevanceSwitch(); },
       [&] { return m.classRelevanceSwitch(); }},
      {[&] { m.enableAttributeRelevanceSwitch(); }, [&] { m.disableAttributeRelevanceSwitch(); },
       [&] { return m.attributeRelevanceSwitch(); }},
      {[&] { m.enableAttributeScopeSwitch(); }, [&] { m.disableAttributeScopeSwitch(); },
       [&] { return m.attributeScopeSwitch(); }},
  };
  for (size_t i = 0; i < switches.size(); ++i) {
    SCOPED_TRACE(i);
    Switch& s = switches[i];
    if (s.query()) s.disable();
    EXPECT_THROW(s.disable(), rti1516e::Exception);
    s.enable();
    EXPECT_TRUE(s.query());
    EXPECT_THROW(s.enable(), rti1516e::Exception);
    m.setRestoreInProgress(true);
    EXPECT_FALSE(s.query()) << "a restore reads every switch as off";
    EXPECT_THROW(s.disable(), rti1516e::Exception);
    m.setRestoreInProgress(false);
    EXPECT_TRUE(s.query());
  }
  EXPECT_THROW(m.enableAttributeScopeSwitch(), rti1516e::AttributeScopeAdvisorySwitchIsOn);
}

TEST_F(ObjectMgr, ObjectListsKeepHandleAndNameInStep) {
  DtObjectClassInfo* cls = fom->classByHandle(car);
  DtRtiObject* a = DtRtiObject::createDiscoveredObject(10, "same", cls, cls, DtUpdateObject);
  DtRtiObject* b = DtRtiObject::createDiscoveredObject(11, "same", cls, cls, DtUpdateObject);
  objects->addAllObj(a);
  objects->addAllObj(b);
  objects->addKnownObj(a);
  EXPECT_TRUE(a->isKnown());
  objects->removeKnownObj(10);
  EXPECT_FALSE(a->isKnown());
  EXPECT_EQ(nullptr, objects->knownObj("same"));
  EXPECT_EQ(b, objects->allObj("same")) << "the second object of a name replaces the first in the name map";
  EXPECT_EQ(a, objects->allObj(10));
  objects->removeKnownObj(99);  // unknown: nothing happens
  objects->deleteObj(a, false);
  EXPECT_EQ(nullptr, objects->allObj(10));
}

// At tear-down a MOM instance (owned by the RTI) only leaves the lists: its MOM publisher holds and deletes it. Every
// other record goes with the manager.
TEST_F(ObjectMgr, TearDownLeavesTheMomInstanceToItsPublisher) {
  DtObjectClassInfo* cls = fom->classByHandle(car);
  std::unique_ptr<DtRtiObject> mom(DtRtiObject::createDiscoveredObject(20, "mom", cls, cls, DtUpdateObject));
  mom->giveToRti(setOf({0, speed}));
  objects->addAllObj(mom.get());
  objects->addKnownObj(mom.get());
  objects->addLrcManagedObj(mom.get());
  objects->addAllObj(DtRtiObject::createDiscoveredObject(21, "other", cls, cls, DtUpdateObject));
  objects.reset();
  // Read after the manager is gone: had it deleted the record, the sanitizer would stop here.
  EXPECT_EQ(20u, mom->objHandle());
  EXPECT_TRUE(mom->rtiOwned(speed));
}

// A new subscriber's class gets this federate's objects again, batched: a message is sent at its hundredth object.
TEST_F(ObjectMgr, ResentRegistrationsGoOutAHundredObjectsAMessage) {
  objects->publish(car, setOf({0, speed}));
  for (int i = 0; i < 250; ++i) objects->registerObj(car);
  recorder->multiRegistered.clear();
  objects->addPendingRegister(car, 7);
  objects->postTick();
  EXPECT_EQ((std::vector<std::size_t>{100, 100, 50}), recorder->multiRegistered);
}

TEST_F(ObjectMgr, RegistrationsAndUpdatesOfOtherFederatesAreDiscoveredUnderTheSubscribedSuperclass) {
  objects->subscribe(vehicle, setOf({speed}), true);
  receiveRegistration(5, (5u << 23) + 1, "first", car);
  ASSERT_EQ(1u, seen.discovered.size());
  EXPECT_EQ(vehicle, seen.discovered[0].second);
  receiveUpdate(5, (5u << 23) + 1, car, {speed, position});
  EXPECT_EQ(std::vector<size_t>{1}, seen.reflected) << "only the subscribed attribute is reflected";
  // Unknown object: its first update discovers it.
  receiveUpdate(5, (5u << 23) + 2, car, {speed});
  EXPECT_EQ(2u, seen.discovered.size());
  EXPECT_EQ(2u, seen.reflected.size());
  // An update without a subscribed attribute neither discovers nor reflects.
  receiveUpdate(5, (5u << 23) + 3, car, {position});
  EXPECT_EQ(2u, seen.discovered.size());
  // Own traffic coming back is never reflected.
  receiveUpdate(theSelf, (5u << 23) + 1, car, {speed});
  EXPECT_EQ(2u, seen.reflected.size());
}

// The manager keeps its maps of reflected values from one update to the next: a reflection must carry exactly its
// own update's values whether it discovers the object or not, whatever an earlier reflection left, and whatever the
// order of its values or a handle given twice (its last value counts).
TEST_F(ObjectMgr, EachReflectionCarriesExactlyTheValuesOfItsOwnUpdate) {
  unsigned long const doors = fom->attrHandle("doors", car);
  unsigned long const colour = fom->attrHandle("colour", car);
  objects->subscribe(car, setOf({speed, position, doors}), true);
  unsigned long const known = (5u << 23) + 1;
  receiveRegistration(5, known, "first", car);
  ASSERT_EQ(1u, seen.discovered.size());
  using Values = std::vector<std::pair<unsigned long, std::string>>;
  using Reflected = std::map<unsigned long, std::string>;
  struct Case {
    char const* what;
    unsigned long object;
    Values sent;
    Reflected reflected;  // empty: no reflection
    size_t discovered;    // objects discovered after the update
  };
  // In this order: each case meets the maps the cases before it left.
  std::vector<Case> const cases = {
      {"three values",
       known,
       {{speed, "s1"}, {position, "p1"}, {doors, "d1"}},
       {{speed, "s1"}, {position, "p1"}, {doors, "d1"}},
       1},
      {"the middle one only", known, {{position, "p2"}}, {{position, "p2"}}, 1},
      {"a discovering update of two", known + 1, {{speed, "s3"}, {doors, "d3"}}, {{speed, "s3"}, {doors, "d3"}}, 2},
      {"two in the other order", known, {{doors, "d4"}, {speed, "s4"}}, {{speed, "s4"}, {doors, "d4"}}, 2},
      {"one handle twice", known, {{speed, "s5"}, {speed, "s6"}}, {{speed, "s6"}}, 2},
      {"a discovering update with a handle twice",
       known + 2,
       {{position, "p7"}, {position, "p8"}, {doors, "d7"}},
       {{position, "p8"}, {doors, "d7"}},
       3},
      {"only an unsubscribed value", known, {{colour, "c9"}}, {}, 3},
      {"one after nothing reflected", known, {{doors, "d10"}}, {{doors, "d10"}}, 3},
      {"an unknown object without a subscribed value", known + 3, {{colour, "c11"}}, {}, 3},
      {"a subscribed value beside an unsubscribed one",
       known + 4,
       {{colour, "c12"}, {speed, "s12"}},
       {{speed, "s12"}},
       4},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    seen.values.clear();
    DtMsgValueList values;
    for (auto const& value : c.sent) values.add(value.first, value.second.data(), value.second.size());
    DtUpdateRoMsg message;
    // Each object its own name: a discovery of a name already known is refused.
    std::string const name = c.object == known ? "first" : std::to_string(c.object);
    message.set(c.object, name.c_str(), car, values, rti1516e::VariableLengthData());
    message.setFederateHandle(5);
    manager->processMsg(message);
    if (c.reflected.empty()) {
      EXPECT_TRUE(seen.values.empty());
    } else {
      ASSERT_EQ(1u, seen.values.size());
      EXPECT_EQ(c.reflected, seen.values[0]);
    }
    EXPECT_EQ(c.discovered, seen.discovered.size());
  }
}

TEST_F(ObjectMgr, UpdatesNamingClassesThisModelLacksOrNotTheObjectsAreDroppedWithADiagnostic) {
  objects->subscribe(vehicle, setOf({speed}), true);
  unsigned long const known = (5u << 23) + 1;
  receiveRegistration(5, known, "first", car);
  ASSERT_EQ(1u, seen.discovered.size());
  // Smart forwarding would answer an update it cannot discover from with a not-discovered message naming the
  // update's class: for a class this model lacks there is none to name.
  rid->setSmartForwardingLevel(1);
  rid->setRouteToAllByDefault(true);
  struct Case {
    char const* what;
    unsigned long object;
    unsigned long cls;
    std::vector<unsigned long> attributes;
    size_t reflects;
    char const* diagnostic;  // null: none
  };
  std::vector<Case> const cases = {
      {"unknown class", known, 999, {speed}, 0, "which this federate's object model does not define"},
      {"unknown class of an unknown object",
       (5u << 23) + 9,
       998,
       {speed},
       0,
       "which this federate's object model does not define"},
      {"another class than the object's", known, vehicle, {speed}, 0, "not the object's own class"},
      // An attribute the class lacks is one nobody here subscribes to: left out as such, the others reflected.
      {"unknown attribute", known, car, {speed, 250}, 1, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    seen.reflected.clear();
    CaptureNotify warnings(QORRti::DtWarn, 1);
    receiveUpdate(7, c.object, c.cls, c.attributes);
    EXPECT_EQ(c.reflects, seen.reflected.size());
    if (c.diagnostic)
      EXPECT_NE(std::string::npos, warnings.text().find(c.diagnostic)) << warnings.text();
    else
      EXPECT_EQ("", warnings.text());
    EXPECT_EQ(1u, seen.discovered.size()) << "nothing is discovered from a refused update";
  }
  // The diagnostic is given once per sender and reason.
  CaptureNotify again(QORRti::DtWarn, 1);
  receiveUpdate(7, known, 999, {speed});
  EXPECT_EQ("", again.text());
}

TEST_F(ObjectMgr, OwnerClaimsActOnlyFromTheFederateTheyConcernAndAnyFederatesDeletionRemovesTheObject) {
  objects->subscribe(vehicle, setOf({speed}), true);
  unsigned long const object = (5u << 23) + 1;
  receiveRegistration(5, object, "first", car);
  ASSERT_EQ(1u, seen.discovered.size());
  {
    // A third federate may not name another federate as the owner.
    CaptureNotify warnings(QORRti::DtWarn, 1);
    DtOwnershipMsg claim;
    claim.setFederateHandle(6);
    claim.setOwnerMsgKind(14);
    claim.setObjHandle(object);
    claim.setRecipientFederate(6 + 1);
    claim.setAttrHandles(setOf({0}));
    manager->processMsg(claim);
    EXPECT_NE(std::string::npos, warnings.text().find("only a federate's own claim"));
  }
  EXPECT_EQ(5u, objects->knownObj(object)->ownerHandle());
  // The sender checked its privilege to delete before sending: a receiver that believes another federate owns
  // the object (its owner news may still be on the way) removes it all the same, without a warning.
  CaptureNotify warnings(QORRti::DtWarn, 1);
  receiveDelete(6, object);
  EXPECT_EQ(std::vector<unsigned long>{object}, seen.removed);
  EXPECT_EQ(nullptr, objects->knownObj(object));
  EXPECT_EQ("", warnings.text());
  // Updates right after a deletion do not bring the object back.
  receiveUpdate(5, object, car, {speed});
  EXPECT_EQ(1u, seen.discovered.size());
}

TEST_F(ObjectMgr, ARegistrationInThisFederatesSlotDoesNotTakeOverItsObject) {
  objects->publish(car, setOf({speed}));
  objects->subscribe(vehicle, setOf({speed}), true);
  std::uint64_t const mine = objects->registerObj(car);
  CaptureNotify warnings(QORRti::DtWarn, 1);
  // Federate 513 shares slot 2 with this federate (513 mod 511): its object numbers collide with ours.
  receiveRegistration(513, mine, "theirs", car);
  EXPECT_NE(std::string::npos, warnings.text().find("would share handles")) << warnings.text();
  EXPECT_EQ(theSelf, objects->knownObj(mine)->ownerHandle());
  CaptureNotify refused(QORRti::DtWarn, 1);
  receiveDelete(513, mine);
  EXPECT_NE(nullptr, objects->knownObj(mine)) << "the other federate cannot delete this federate's object";
  EXPECT_TRUE(seen.removed.empty());
  EXPECT_NE(std::string::npos, refused.text().find("the deletion is ignored")) << refused.text();
}

TEST_F(ObjectMgr, ServiceChecksRefuseBeforeAnythingIsSent) {
  objects->publish(car, setOf({speed}));
  std::uint64_t const object = objects->registerObj(car);
  rti1516e::AttributeHandleValueMap values{{rti1516e::makeAttributeHandle(position), rti1516e::VariableLengthData()}};
  DtAhvps view(&values);
  EXPECT_THROW(objects->sendUpdate(object, view, nullptr, rti1516e::VariableLengthData()), rti1516e::AttributeNotOwned);
  rti1516e::AttributeHandleValueMap undefined{{rti1516e::makeAttributeHandle(250), rti1516e::VariableLengthData()}};
  DtAhvps undefinedView(&undefined);
  EXPECT_THROW(objects->sendUpdate(object, undefinedView, nullptr, rti1516e::VariableLengthData()),
               rti1516e::AttributeNotDefined);
  rti1516e::AttributeHandleValueMap empty;
  DtAhvps emptyView(&empty);
  EXPECT_EQ(0u, objects->sendUpdate(424242, emptyView, nullptr, rti1516e::VariableLengthData()))
      << "an empty update is no error, even for an unknown object";
  EXPECT_THROW(objects->sendUpdate(424242, view, nullptr, rti1516e::VariableLengthData()),
               rti1516e::ObjectInstanceNotKnown);
  EXPECT_THROW(objects->requestClassUpdate(999, setOf({speed}), rti1516e::VariableLengthData(), 0),
               rti1516e::ObjectClassNotDefined);
  EXPECT_THROW(objects->requestObjectUpdate(object, setOf({250}), rti1516e::VariableLengthData()),
               rti1516e::AttributeNotDefined);
  EXPECT_THROW(objects->localDeleteObj(object), rti1516e::FederateOwnsAttributes);
  EXPECT_THROW(objects->releaseObjectInstanceName("never"), rti1516e::ObjectInstanceNameNotReserved);
}

TEST_F(ObjectMgr, ThePrivilegeToDeleteIsHeldForKnownObjectsThisFederateOwnsAlone) {
  objects->publish(car, setOf({speed}));
  objects->subscribe(vehicle, setOf({speed}), true);
  std::uint64_t const mine = objects->registerObj(car);
  std::uint64_t const deleted = objects->registerObj(car);
  objects->deleteObj(deleted, nullptr, rti1516e::VariableLengthData());
  unsigned long const theirs = (5u << 23) + 1;
  receiveRegistration(5, theirs, "theirs", car);
  ASSERT_NE(nullptr, objects->knownObj(theirs));
  struct Case {
    std::uint64_t object;
    bool held;
    char const* what;
  };
  for (Case c : {Case{mine, true, "registered here"}, Case{theirs, false, "discovered, owned by another federate"},
                 Case{deleted, false, "deleted"}, Case{424242, false, "never known"}}) {
    EXPECT_EQ(c.held, objects->holdsPrivilegeToDelete(c.object)) << c.what;
  }
}

TEST_F(ObjectMgr, ResignActionsAreCheckedThenCarriedOutOnTheOwnedObjects) {
  objects->publish(car, setOf({speed}));
  objects->registerObj(car);
  struct Case {
    rti1516e::ResignAction action;
    bool refused;
  };
  for (Case c :
       {Case{rti1516e::NO_ACTION, true}, Case{rti1516e::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS, true},
        Case{rti1516e::DELETE_OBJECTS, false}, Case{rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES, false},
        Case{rti1516e::DELETE_OBJECTS_THEN_DIVEST, false}, Case{rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST, false}}) {
    SCOPED_TRACE(int(c.action));
    if (c.refused) {
      EXPECT_THROW(objects->testResign(c.action), rti1516e::FederateOwnsAttributes);
    } else
      EXPECT_NO_THROW(objects->testResign(c.action));
  }
  recorder->sent.clear();
  objects->prepareToResign(rti1516e::DELETE_OBJECTS);
  EXPECT_TRUE(objects->allObjects().empty());
  ASSERT_EQ(1u, recorder->sent.size());
  EXPECT_EQ(int(DtDeleteRoMsgKind), recorder->sent[0].first) << "the others learn of the deletion";
}

TEST_F(ObjectMgr, OrphansOfAResigningFederateGoWhenBothDirectivesDelete) {
  objects->subscribe(vehicle, setOf({speed}), true);
  struct Case {
    unsigned long action;
    rti1516e::ResignAction directive;
    bool removed;
  };
  // Engine resign actions: 2 delete objects, 4 no action.
  for (Case c : {Case{2, rti1516e::DELETE_OBJECTS, true}, Case{4, rti1516e::DELETE_OBJECTS, false},
                 Case{2, rti1516e::NO_ACTION, false}}) {
    SCOPED_TRACE(c.action);
    federateMgr.directive = c.directive;
    seen.removed.clear();
    unsigned long const object = (5u << 23) + c.action + (c.directive == rti1516e::NO_ACTION ? 10 : 0);
    receiveRegistration(5, object, ("orphan" + std::to_string(object)).c_str(), car);
    ASSERT_NE(nullptr, objects->knownObj(object));
    DtResignMsg resign;
    resign.setFederateHandle(5);
    resign.setResignAction(c.action);
    objects->processResign(resign);
    EXPECT_EQ(c.removed, objects->knownObj(object) == nullptr);
    if (c.removed) {
      ASSERT_EQ(1u, seen.removedTags.size());
      EXPECT_EQ(std::string("Appears to have been orphaned.", 31), seen.removedTags.back());
      seen.removedTags.clear();
    }
  }
}

TEST_F(ObjectMgr, AMultipleReservationIsAnsweredWhenItComesBackWithoutADorazad) {
  auto reserveAgain = [&](std::set<std::wstring> const& names) {
    objects->reserveMultipleObjectInstanceName(names);
    DtReserveMultiNameMsg echo;
    echo.setFederateHandle(theSelf);
    echo.setObjectNames(names);
    manager->processMsg(echo);
  };
  reserveAgain({L"a", L"b"});
  reserveAgain({L"b", L"c"});
  EXPECT_EQ((std::vector<std::pair<bool, size_t>>{{true, 2}, {false, 2}}), seen.multiple)
      << "a set with a reserved name fails as a whole";
  objects->releaseMultipleObjectInstanceNames({L"a", L"b"});
  reserveAgain({L"b", L"c"});
  EXPECT_TRUE(seen.multiple.back().first);
  // The answer is the sender's own: another federate's message is not answered here.
  DtReserveMultiNameMsg other;
  other.setFederateHandle(9);
  other.setObjectNames({L"z"});
  manager->processMsg(other);
  EXPECT_EQ(3u, seen.multiple.size());
}

TEST_F(ObjectMgr, UpdatesGoAsOneBestEffortMessageOrGroupedByTheirTransport) {
  using Sent = std::vector<std::pair<int, int>>;
  // The kind follows the process-wide channel switch, which other tests of this program may have set.
  int const ro = DtUpdateRoMsg::kindNow();
  struct Case {
    char const* what;
    bool dorazad;
    int control;
    std::vector<char const*> attributes;
    Sent expected;
  };
  // The cars model: speed and colour best effort, position, doors and fuel reliable.
  std::vector<char const*> const all = {"speed", "position", "doors", "colour", "fuel"};
  std::vector<Case> const cases = {
      {"no dorazad: one best-effort message", false, 0, all, {{ro, 0}}},
      {"the FOM's transports through the dorazad", true, 0, all, {{ro, 0}, {ro, 1}}},
      {"through the dorazad, all best effort by the FOM", true, 0, {"speed", "colour"}, {{ro, 0}}},
      {"through the dorazad, all reliable by the FOM", true, 0, {"position", "doors", "fuel"}, {{ro, 1}}},
      {"through the dorazad, one reliable attribute", true, 0, {"doors"}, {{ro, 1}}},
      {"everything best effort", true, 1, all, {{ro, 0}}},
      {"everything reliable, grouped by the FOM's transports", true, 2, all, {{ro, 1}, {ro, 1}}},
      {"everything reliable, one FOM transport", true, 2, {"speed", "colour"}, {{ro, 1}}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // With the rate reduction on, every update is sorted by the table: the messages must be the same either way.
    std::vector<std::string> bytesOf[2];
    for (bool const reduction : {false, true}) {
      SCOPED_TRACE(reduction ? "sorted by the table" : "as it comes");
      useDorAzad = c.dorazad;
      transportControl = c.control;
      rateReduction = reduction;
      start(511);
      EXPECT_EQ(!reduction && (c.dorazad ? c.control == 1 : true), objects->singleMessageUpdates());
      std::vector<unsigned long> attributes;
      for (char const* name : c.attributes) attributes.push_back(fom->attrHandle(name, car));
      objects->publish(car, setOf({speed, position, fom->attrHandle("doors", car), fom->attrHandle("colour", car),
                                   fom->attrHandle("fuel", car)}));
      std::uint64_t const object = objects->registerObj(car);
      rti1516e::AttributeHandleValueMap values;
      for (unsigned long a : attributes) {
        std::string const value = "value of " + std::to_string(a);
        values[rti1516e::makeAttributeHandle(a)] = rti1516e::VariableLengthData(value.data(), value.size());
      }
      DtAhvps view(&values);
      recorder->sent.clear();
      recorder->bytes.clear();
      objects->sendUpdate(object, view, nullptr, rti1516e::VariableLengthData("tag", 3));
      // The groups leave in the order of their first attribute's handle; which group is first is the FOM's.
      Sent got = recorder->updates();
      std::sort(got.begin(), got.end());
      EXPECT_EQ(c.expected, got);
      for (std::size_t i = 0; i < recorder->sent.size(); ++i)
        if (recorder->sent[i].first == ro) bytesOf[reduction].push_back(recorder->bytes[i]);
    }
    EXPECT_EQ(bytesOf[1], bytesOf[0]) << "the same update made other bytes";
  }
}

// A subscription with an empty designator asks for no rate: it lifts the one an earlier subscription asked for.
TEST_F(ObjectMgr, AnEmptyRateDesignatorLiftsTheRateOfAnEarlierSubscription) {
  auto* slow = new QORRti::DtUpdateRateType;
  slow->name = "Slow";
  slow->rate = 0.001f;
  fom->addUpdateRate(slow);
  std::uint64_t const object = (5u << 23) + 1;
  objects->subscribe(vehicle, setOf({speed}), true, "Slow");
  receiveRegistration(5, object, "first", car);
  ASSERT_EQ(1u, seen.discovered.size());
  for (int i = 0; i < 3; ++i) receiveUpdate(5, object, car, {speed});
  EXPECT_EQ(1u, seen.reflected.size()) << "the slow rate lets one update through";
  objects->subscribe(vehicle, setOf({speed}), true, "");
  EXPECT_EQ(0.0f, fom->classByHandle(car)->attrByHandle(speed)->subscribedRate());
  EXPECT_EQ("", std::string(fom->classByHandle(car)->attrByHandle(speed)->subscribedRateName().c_str()));
  for (int i = 0; i < 3; ++i) receiveUpdate(5, object, car, {speed});
  EXPECT_EQ(4u, seen.reflected.size()) << "without a rate every update is reflected";
}

// The not-discovered notice of an update weighs the update's values, not every attribute of the class.
TEST_F(ObjectMgr, TheNotDiscoveredNoticeOfAnUpdateWeighsItsValues) {
  struct Case {
    char const* what;
    int control;
    bool notice;
  };
  std::vector<Case> const cases = {
      {"no value read: nothing reliable to route", 0, false},
      {"everything reliable by the settings", 2, true},
  };
  int const discoverKind = DtDiscObjMsgKind;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    transportControl = c.control;
    start(511);
    rid->setSmartForwardingLevel(1);
    rid->setRouteToAllByDefault(true);
    rid->setDiscoveryMsgBundlingDelay(0.0f);
    objects->subscribe(vehicle, setOf({speed}), true);
    recorder->sent.clear();
    // The update carries only the reliable, unsubscribed position: nothing is read, nothing discovered.
    receiveUpdate(5, (5u << 23) + 9, car, {position});
    EXPECT_TRUE(seen.discovered.empty());
    auto const notices = std::count_if(recorder->sent.begin(), recorder->sent.end(),
                                       [&](std::pair<int, int> const& m) { return m.first == discoverKind; });
    EXPECT_EQ(c.notice ? 1 : 0, notices);
  }
}

// Discovery notices go out at most once per bundling delay, counted from the last flush (whether that flush had
// notices to send or not) with the delay as it was then: a notice does not wait the delay from its own arrival.
TEST_F(ObjectMgr, DiscoveryNoticesWaitForTheBundlingDelayFromTheLastFlush) {
  int const discoverKind = DtDiscObjMsgKind;
  auto notices = [&] {
    return std::count_if(recorder->sent.begin(), recorder->sent.end(),
                         [&](std::pair<int, int> const& m) { return m.first == discoverKind; });
  };
  struct Case {
    char const* what;
    float delayAtFlush, delayAtNotice;
    long sent;
  };
  for (Case const& c : {Case{"an hour from the empty flush", 3600.0f, 3600.0f, 0},
                        Case{"no delay at the flush", 0.0f, 3600.0f, 1}, Case{"no delay", 0.0f, 0.0f, 1}}) {
    SCOPED_TRACE(c.what);
    start(511);
    rid->setDiscoveryMsgBundlingDelay(c.delayAtFlush);
    objects->postTick();
    rid->setDiscoveryMsgBundlingDelay(c.delayAtNotice);
    objects->addPendingDiscovery((5u << 23) + 9, car, 5, false);
    recorder->sent.clear();
    objects->postTick();
    EXPECT_EQ(c.sent, notices());
  }
}

// The registration of the MOM's federate object goes anonymously to all; through a dorazad that forwards internal
// messages by destination it names every destination, which the message would otherwise reach none of.
TEST_F(ObjectMgr, TheMomFederateObjectIsAnnouncedToEveryDestinationThroughTheDorazad) {
  struct Case {
    bool dorazad;
    int internalForwarding;
    bool listed;
  };
  for (Case c : {Case{true, 1, true}, Case{true, 0, false}, Case{false, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "dorazad " << c.dorazad << ", internal forwarding " << c.internalForwarding);
    useDorAzad = c.dorazad;
    start(511);
    rid->setInternalMsgSmartForwardingWhenUsingDorazad(c.internalForwarding);
    std::unique_ptr<DtRtiObject> mom(
        DtRtiObject::createRegisteredObject((theSelf << 23) + 7, "mom", fom->classByHandle(car), DtUpdateMomFederate));
    recorder->sent.clear();
    recorder->destinations.clear();
    objects->sendRegister(mom.get());
    ASSERT_EQ(1u, recorder->sent.size());
    EXPECT_EQ(static_cast<int>(DtRegObjMsgKind), recorder->sent[0].first);
    // Every bit of the list is set, the padding of its last word included.
    int const every = static_cast<int>(DtRtiMtdDestinationList::getMaxDestinations());
    if (c.listed)
      EXPECT_GE(recorder->destinations[0], every);
    else
      EXPECT_EQ(-1, recorder->destinations[0]);
  }
}

namespace {
struct Tally : DtClassTallySink {
  void append(unsigned long cls, long count) override { counts.emplace_back(cls, count); }
  std::vector<std::pair<unsigned long, long>> counts;
};
}  // namespace

// An updated object that this federate no longer knows (its attributes left with the RTI) still counts.
TEST_F(ObjectMgr, UpdatedObjectsAreTalliedFromEveryObjectKept) {
  objects->publish(car, setOf({speed, position}));
  std::uint64_t const object = objects->registerObj(car);
  rti1516e::AttributeHandleValueMap values;
  values[rti1516e::makeAttributeHandle(speed)] = rti1516e::VariableLengthData("v", 1);
  DtAhvps view(&values);
  objects->sendUpdate(object, view, nullptr, rti1516e::VariableLengthData());
  DtRtiObject* record = objects->knownObj(object);
  ASSERT_NE(nullptr, record);
  record->giveToRti(record->ownedAttrs());
  objects->localDeleteObj(object);
  ASSERT_EQ(nullptr, objects->knownObj(object));
  Tally updated;
  objects->getObjectsUpdated(updated);
  EXPECT_EQ((std::vector<std::pair<unsigned long, long>>{{car, 1}}), updated.counts);
}

// The counters are the model's classes: an object whose class lies beyond them is not counted.
TEST_F(ObjectMgr, OwnedObjectsAreTalliedOnlyForTheModelsClasses) {
  objects->publish(car, setOf({speed, position}));
  objects->registerObj(car);
  DtObjectClassInfo stray(*fom->classByHandle(car));
  stray.setHandle(fom->numClasses() + 3);
  DtRtiObject* record = DtRtiObject::createRegisteredObject(424242, "stray", &stray, DtUpdateObject);
  objects->addAllObj(record);
  objects->addOwnedObj(record);
  ASSERT_TRUE(record->ownPriviledgeToDelete());
  Tally owned;
  objects->getObjectsOwned(owned);
  objects->deleteObj(record, false);
  EXPECT_EQ((std::vector<std::pair<unsigned long, long>>{{car, 1}}), owned.counts);
}
}  // namespace
