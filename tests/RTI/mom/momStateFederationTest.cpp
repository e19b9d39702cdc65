// The MOM's view of a real federate joined through the dorazad, with a second federate in a process of its own:
// the inspector reads identity, object model texts, time state, counts and declarations from the engine's
// managers, and the federate's HLAmanager.HLAfederate object reaches the other federate through the standard API
// with the MIM encodings of those values.
#include <QOR/rtisupport/hostInterfaces.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ahvps.h"
#include "ambImp1516e.h"
#include "attributeHandleSet.h"
#include "connectMgr.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "federatePub.h"
#include "federateSR.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "momInspector.h"
#include "momManager.h"
#include "momNetParam.h"
#include "momObjectInfo.h"
#include "momObserver1516e.h"
#include "momTestUtil.h"
#include "momWrapper1516e.h"
#include "objectClassInfo.h"
#include "objectMgr.h"
#include "privateNetns.h"
#include "tallyList.h"

namespace {

using daztest::ChildFederate;
using daztest::handleValue;
using QorTest::steps::data;

std::wstring const theVehicles = daztest::theVehicles;

// The inspector of a federate whose federate manager makes no MOM manager yet: the test's manager stands in
// the place the MOM manager will take.
class Inspector : public DtMomInspector {
 public:
  // The manager pointer is kept but not owned. In both tests the DtMomMgr is a local declared
  // before the inspector, so it is destroyed after it; a new user has to keep that order.
  Inspector(DtFederateMgr* federate, DtMomMgr* mom) : DtMomInspector(federate), myMom(mom) {}
  // The const and the non-const form return the same pointer, so whichever one the base class
  // calls reaches the test's manager and not one taken from the federate.
  DtMomMgr* momMgr() override { return myMom; }
  DtMomMgr const* momMgr() const override { return myMom; }

 private:
  DtMomMgr* myMom;
};

// Turns callbacks into plain values that the tests poll: a service is called, callbacks are
// evoked, and a condition over these fields tells when the effect has arrived. The fields have no
// lock and are never reset, so conditions on sizes and counters refer to totals since the federate
// connected.
class Seen : public rti1516e::NullFederateAmbassador {
 public:
  // Keyed by handle, so discovering the same instance again replaces its name and does not raise
  // the size. A size of 1 therefore means one distinct object, which is what both tests wait for.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    discovered[o] = name;
  }
  // The standard has a second form of this callback that also names the producing federate. It is
  // passed on to the first one, so the map fills in the same way whichever form the RTI calls.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& n,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  // Keeps its own copy of the value map, because the reference passed in is good only for the
  // duration of the callback. Only the form without a time stamp is overridden: a time-stamped
  // reflection would go to an inherited overload that does nothing and would not be counted. The
  // updates in these tests are sent without a time for that form to receive.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle o, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    reflections.push_back({o, values});
  }
  // Kept as a list and not a set, so its size shows how many times a removal was delivered. The
  // publisher test relies on this when it expects exactly one.
  void removeObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::VariableLengthData const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    removed.push_back(o);
  }
  // The class is not looked at, so any subscribed interaction counts. The expected count of 2
  // holds because Fire is the only interaction class a test here subscribes to.
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    ++interactions;
  }
  // Enabling regulation or constraint is only a request; the state holds from the callback on. The
  // test waits for each flag before its next time service.
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  // A counter and not a flag, so that the test can tell its grants apart: it waits for 1 after
  // asking for time 5.0 and for 2 after asking for 6.0.
  void timeAdvanceGrant(rti1516e::LogicalTime const&) override { ++grants; }

  struct Reflection {
    rti1516e::ObjectInstanceHandle object;
    rti1516e::AttributeHandleValueMap values;
  };
  std::map<rti1516e::ObjectInstanceHandle, std::wstring> discovered;
  // In order of arrival, and the index has a meaning in the publisher test: 0 is the initial
  // update, 1 the periodic one, and from 2 on the conditional ones. A reference to an element
  // lasts only until the next reflection is appended, since the vector may then move its storage.
  std::vector<Reflection> reflections;
  std::vector<rti1516e::ObjectInstanceHandle> removed;
  int interactions = 0;
  bool regulating = false, constrained = false;
  int grants = 0;
};

// Evokes while waiting for the parent's next word, so that the heartbeat goes on.
char nextWord(rti1516e::RTIambassador& rti, ChildFederate& self) {
  // A word of 0 means that none has come yet. After 600 rounds without a word the result is 0 as
  // well, which differs from every letter the callers compare with, so the child then leaves with
  // its error code instead of hanging.
  for (int i = 0; i < 600; ++i) {
    if (char const word = self.awaitWord(50)) return word;
    rti.evokeMultipleCallbacks(0.0, 0.01);
  }
  return 0;
}

// The parent's side: evokes while waiting for the child's next report.
bool readEvoking(rti1516e::RTIambassador& rti, ChildFederate& child, long long& value) {
  // Gives up after 400 rounds and returns false, which the tests assert on. Evoking between the
  // short reads matters as much as the reading: what the child waits for may depend on this
  // federate handling its messages.
  for (int i = 0; i < 400; ++i) {
    if (child.read(value, 50)) return true;
    rti.evokeMultipleCallbacks(0.0, 0.01);
  }
  return false;
}

// Values are compared as hex text, so zero bytes inside them count like any others. Each byte
// gives two digits, which is why the reader below halves the length of such a text to get the
// number of bytes.
std::string bytesOf(rti1516e::VariableLengthData const& value) {
  return momtest::hexOf(static_cast<char const*>(value.data()), static_cast<int>(value.size()));
}

// Goes behind the standard interface to the federate manager that the inspector reads. The cast is
// to a reference, so an ambassador of another type throws std::bad_cast and does not yield null.
// The caller gets a bare pointer and must not delete it.
DtFederateMgr* engineOf(rti1516e::RTIambassador& rti) {
  return dynamic_cast<DtRTIambassador&>(rti).getImplementation()->nakedFedMgr();
}

// The other federate of the inspector test: joins on 'j', registers "carB", updates it three times and sends
// Fire twice once the parent has discovered it ('s'), reporting 1 and 2, then stays until 'q'.
int trafficFederate(ChildFederate& self) {
  // Each early return has a code of its own: 2, 4 or 3 for a missing 'j', 's' or 'q'. The parent
  // expects 0 from finish(), so a failure there names the step at which this process gave up.
  Seen federate;
  auto rti = daztest::connected(federate, true);
  // The federate connects first and joins only on the word, because the federation it joins is
  // created by the parent, which sends 'j' after its own join and declarations.
  if (self.awaitWord() != 'j') return 2;
  rti->joinFederationExecution(L"b", L"Driver", L"Roads", {theVehicles});
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  auto const position = rti->getAttributeHandle(vehicle, L"position");
  auto const fire = rti->getInteractionClassHandle(L"Fire");
  rti->publishObjectClassAttributes(vehicle, {position});
  rti->publishInteractionClass(fire);
  // Reserving a name is answered by a callback, and registering under a name that is not yet
  // reserved is refused. The evoke lasts at least 0.2 and at most 0.5 seconds so that the answer
  // can come in before the registration.
  rti->reserveObjectInstanceName(L"carB");
  rti->evokeMultipleCallbacks(0.2, 0.5);
  auto const car = rti->registerObjectInstance(vehicle, L"carB");
  self.report(1);
  // The updates have to wait until the parent has discovered the car, since a federate gets no
  // reflections for an object it does not know. Sent earlier, some of the three could be lost and
  // the parent's wait for exactly three would fail.
  if (nextWord(*rti, self) != 's') return 4;
  // Each update carries one attribute, so three updates give three reflections and also three
  // reflected attributes. With two attributes in each, the parent would have to expect 3 and 6.
  for (int i = 0; i < 3; ++i) rti->updateAttributeValues(car, {{position, data("p" + std::to_string(i))}}, data(""));
  rti->sendInteraction(fire, {}, data(""));
  rti->sendInteraction(fire, {}, data(""));
  self.report(2);
  // Staying joined keeps carB alive while the parent reads its counts and looks the object up by
  // name. The resignation below deletes the object.
  if (nextWord(*rti, self) != 'q') return 3;
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  rti->disconnect();
  return 0;
}

// Produces a known amount of traffic first and reads the engine's state only afterwards, through
// an inspector made once everything has arrived. Each wait checks an exact count, so missing or
// surplus callbacks stop the test before any value is read. The traffic is fixed by both sides
// together: a change to what the other federate sends, or to the registrations and updates here,
// changes the expected tallies below.
TEST(MomStateFederation, TheInspectorReadsTheJoinedFederatesEngineState) {
  // Two sources of counts meet here. Updates, reflections and interactions come from the engine
  // and include the traffic made before the inspector existed. Registered and discovered objects
  // come from the test's own manager, made after that traffic, so the two vehicles registered
  // earlier are not in them: one hand-made call to its observer and two to its wrapper give 1 and
  // 2.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-inspector");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate other(&trafficFederate);

    Seen federate;
    // The engine keeps its counts only for a federate that runs the MOM.
    auto rti = daztest::connected(federate, true, "(setqb RTI_momServiceAvailable 1)\n");
    rti->createFederationExecution(L"Roads", theVehicles);
    unsigned long long const mine = handleValue(rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles}));
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    auto const speed = rti->getAttributeHandle(vehicle, L"speed");
    auto const position = rti->getAttributeHandle(vehicle, L"position");
    auto const fire = rti->getInteractionClassHandle(L"Fire");
    rti->publishObjectClassAttributes(vehicle, {speed, position});
    rti->subscribeObjectClassAttributes(vehicle, {position});
    rti->publishInteractionClass(fire);
    rti->subscribeInteractionClass(fire);

    other.say('j');
    long long step = 0;
    ASSERT_TRUE(readEvoking(*rti, other, step));
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.discovered.size() == 1; }));
    other.say('s');
    ASSERT_TRUE(readEvoking(*rti, other, step));
    ASSERT_TRUE(QorTest::steps::evokeUntil(
        *rti, [&] { return federate.reflections.size() == 3 && federate.interactions == 2; }))
        << federate.discovered.size() << " discovered, " << federate.reflections.size() << " reflections, "
        << federate.interactions << " interactions";
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(2.0));
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.regulating; }));
    rti->enableTimeConstrained();
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.constrained; }));
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(5.0));
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.grants == 1; }));
    auto const first = rti->registerObjectInstance(vehicle);
    rti->registerObjectInstance(vehicle);
    rti->updateAttributeValues(first, {{position, data("x")}}, data(""));
    rti->updateAttributeValues(first, {{position, data("y")}}, data(""));
    rti->sendInteraction(fire, {}, data(""));
    rti->evokeMultipleCallbacks(0.1, 0.2);

    DtFederateMgr* engine = engineOf(*rti);
    ASSERT_NE(nullptr, engine);
    DtMomMgr mom(engine);
    Inspector inspector(engine, &mom);
    unsigned long const vehicleClass = engine->fom()->classHandle("Vehicle", true);
    unsigned long const fireClass = engine->fom()->interactionHandle("Fire", true);

    // Identity and object model texts.
    EXPECT_EQ(mine & 0xffff, inspector.getFederateHandle()) << "the federate's number in the federation";
    EXPECT_STREQ("a", inspector.getFederateName().c_str());
    EXPECT_STREQ("Driver", inspector.getFederateType().c_str());
    EXPECT_STREQ("Roads", inspector.getFederationName().c_str());
    EXPECT_STREQ(DtGetLocalHostName().c_str(), inspector.getFederateHost().c_str());
    EXPECT_STREQ("QOR RTI 4.6.1 HLA 1516-2010", inspector.getRTIversion().c_str());
    EXPECT_EQ(&inspector.getRTIversion(), &inspector.getRTIversion()) << "the same text on every call";
    EXPECT_NE(std::string::npos, std::string(inspector.getFEDid().c_str()).find("vehicles.xml"))
        << inspector.getFEDid().c_str();
    EXPECT_STREQ("HLAstandardMIM.xml", inspector.getMIMDesignator().c_str());
    EXPECT_STREQ("HLAfloat64Time", inspector.getTimeImplementationName().c_str());
    EXPECT_EQ(std::vector<std::wstring>{L"vehicles.xml"}, inspector.getFederateFOMmoduleDesignatorList());
    std::vector<std::wstring> const modules = inspector.getFederationFOMmoduleDesignatorList();
    ASSERT_FALSE(modules.empty());
    std::wstring text = L"untouched";
    unsigned const vehicles = static_cast<unsigned>(
        std::find(modules.begin(), modules.end(), std::wstring(L"vehicles.xml")) - modules.begin());
    ASSERT_LT(vehicles, modules.size());
    EXPECT_TRUE(inspector.getFederationFomModuleData(text, vehicles));
    EXPECT_NE(std::wstring::npos, text.find(L"<name>Vehicle</name>"));
    text = L"untouched";
    EXPECT_FALSE(inspector.getFederationFomModuleData(text, static_cast<unsigned>(modules.size())));
    EXPECT_EQ(L"untouched", text) << "an index at the end leaves the text as it was";
    EXPECT_TRUE(inspector.getFederateFomModuleData(text, 0));
    EXPECT_NE(std::wstring::npos, text.find(L"<name>Vehicle</name>"));
    text = L"untouched";
    EXPECT_FALSE(inspector.getFederateFomModuleData(text, 1));
    EXPECT_EQ(L"untouched", text);
    // The MIM read from the installation leaves no text with the engine: none is reported.
    text = L"untouched";
    EXPECT_EQ(engine->mimData() != nullptr, inspector.getMimData(text));
    if (engine->mimData()) {
      // The text is looked into only when the engine holds one. Otherwise the call returns false
      // and must leave the caller's string alone, which the other branch checks.
      EXPECT_NE(std::wstring::npos, text.find(L"HLAmanager"));
    } else
      EXPECT_EQ(L"untouched", text);

    // Time state, as the standard's queries of the same federate give it.
    EXPECT_TRUE(inspector.getTimeRegulating());
    EXPECT_TRUE(inspector.getTimeConstrained());
    EXPECT_EQ(DtMomTimeGranted, inspector.getTimeManagerState());
    rti1516e::HLAfloat64Time time, expected;
    EXPECT_TRUE(inspector.getFederateTime(time));
    EXPECT_EQ(5.0, time.getTime());
    rti1516e::HLAfloat64Interval lookahead;
    EXPECT_TRUE(inspector.getLookahead(lookahead));
    EXPECT_EQ(2.0, lookahead.getInterval());
    bool const galt = rti->queryGALT(expected);
    EXPECT_EQ(galt, inspector.getGALT(time));
    if (galt) {
      // The value is compared only when GALT is defined. The return values have already been
      // compared, so inspector and standard query must agree on whether there is a value at all
      // before they have to agree on which one.
      EXPECT_EQ(expected.getTime(), time.getTime());
    }
    bool const lits = rti->queryLITS(expected);
    EXPECT_EQ(lits, inspector.getLITS(time));
    if (lits) {
      // Both time variables are reused from the GALT step, so without a defined LITS they may
      // still hold earlier values and a comparison would prove nothing.
      EXPECT_EQ(expected.getTime(), time.getTime());
    }
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(6.0));
    EXPECT_EQ(DtMomTimeAdvancing, inspector.getTimeManagerState()) << "asked to advance, not yet granted";
    ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return federate.grants == 2; }));
    EXPECT_EQ(DtMomTimeGranted, inspector.getTimeManagerState());
    EXPECT_FALSE(inspector.getAsynchronousDelivery());
    rti->enableAsynchronousDelivery();
    EXPECT_TRUE(inspector.getAsynchronousDelivery());
    EXPECT_EQ(DtMomFederateActive, inspector.getFederateState());
    EXPECT_EQ(0u, inspector.getROlength()) << "everything received has been delivered";
    EXPECT_EQ(0u, inspector.getTSOlength());

    // Counts by class and their totals: only the classes with traffic, on the transport it went by.
    auto entries = [](DtMomTallyList const& list) {
      // Copies a tally list into pairs of class handle and count, in list order, so that a whole
      // list can be compared at once. An extra class with a count of zero would fail the
      // comparison too: for three reflections of Vehicle the result must be the single pair of the
      // Vehicle handle and 3.
      std::vector<std::pair<unsigned long, long>> out;
      for (QORRti::DtListItem const* i = list.first(); i; i = i->next())
        out.emplace_back(list.entry(i)->handle(), list.entry(i)->tally());
      return out;
    };
    using Entries = std::vector<std::pair<unsigned long, long>>;
    {
      DtMomTallyList reliable(true), bestEffort(true);
      inspector.getReflectionsReceived(QORRti::DtReliable, reliable);
      inspector.getReflectionsReceived(QORRti::DtBestEffort, bestEffort);
      EXPECT_EQ((Entries{{vehicleClass, 3}}), entries(reliable));
      EXPECT_TRUE(entries(bestEffort).empty());
      DtMomTallyList attributes(true);
      inspector.getReflectAttributesReceived(QORRti::DtReliable, attributes);
      EXPECT_EQ((Entries{{vehicleClass, 3}}), entries(attributes));
    }
    {
      DtMomTallyList updates(true), attributes(true);
      inspector.getUpdatesSent(updates);
      EXPECT_EQ((Entries{{vehicleClass, 2}}), entries(updates));
      inspector.getUpdateAttributesSent(QORRti::DtReliable, attributes);
      EXPECT_EQ((Entries{{vehicleClass, 2}}), entries(attributes));
    }
    {
      DtMomTallyList sent(true), received(true), none(true);
      inspector.getInteractionsSent(QORRti::DtReliable, sent);
      inspector.getInteractionsReceived(QORRti::DtReliable, received);
      inspector.getInteractionsReceived(QORRti::DtBestEffort, none);
      EXPECT_EQ((Entries{{fireClass, 1}}), entries(sent));
      EXPECT_EQ((Entries{{fireClass, 2}}), entries(received));
      EXPECT_TRUE(entries(none).empty());
    }
    {
      DtMomTallyList owned(true);
      inspector.getObjectsOwned(owned);
      EXPECT_EQ((Entries{{vehicleClass, 2}}), entries(owned));
    }
    EXPECT_EQ(3u, inspector.getTotalReflectionsReceived());
    EXPECT_EQ(3u, inspector.getTotalReflectAttributesReceived());
    EXPECT_EQ(2u, inspector.getTotalUpdatesSent());
    EXPECT_EQ(2u, inspector.getTotalUpdateAttributesSent());
    EXPECT_EQ(1u, inspector.getTotalInteractionsSent());
    EXPECT_EQ(2u, inspector.getTotalInteractionsReceived());
    EXPECT_EQ(2u, inspector.getTotalObjectsOwned());
    EXPECT_EQ(1u, inspector.getTotalObjectsReflected());

    // Declarations: the latency-test class the engine adds is never among them.
    DtMomHandleList published, active, passive;
    inspector.getInteractionPublication(&published);
    inspector.getInteractionSubscription(&active, true);
    inspector.getInteractionSubscription(&passive, false);
    auto handles = [](DtMomHandleList const& list) {
      // The same idea for lists of bare handles. The order is kept, so the check of the federate
      // list further down also shows that the handles come back in the order they were appended.
      std::vector<unsigned long> out;
      for (QORRti::DtListItem const* i = list.first(); i; i = i->next()) out.push_back(list.data(i));
      return out;
    };
    EXPECT_EQ(std::vector<unsigned long>{fireClass}, handles(published));
    EXPECT_EQ(std::vector<unsigned long>{fireClass}, handles(active));
    EXPECT_TRUE(handles(passive).empty());
    DtMomPublicationList publications;
    inspector.getObjectPublication(publications);
    unsigned long const speedAttribute = engine->fom()->attrHandle("speed", vehicleClass, true);
    unsigned long const positionAttribute = engine->fom()->attrHandle("position", vehicleClass, true);
    ASSERT_EQ(1u, publications.size());
    EXPECT_TRUE(publications.front()->isMember(speedAttribute));
    EXPECT_TRUE(publications.front()->isMember(positionAttribute));
    // The subscription as data distribution management records it: through the default region set.
    DtMomSubscriptionList subscriptions;
    inspector.getObjectSubscription(subscriptions);
    ASSERT_EQ(1u, subscriptions.size());
    EXPECT_TRUE(subscriptions.front()->isMember(positionAttribute));
    EXPECT_FALSE(subscriptions.front()->isMember(speedAttribute));
    {
      // A subscription kept on the class record alone, with no region set on its attribute records, is not one
      // that data distribution management made: it is not reported.
      DtObjectClassInfo* federation = engine->fom()->classByName("HLAmanager.HLAfederation");
      ASSERT_NE(nullptr, federation);
      DtAttributeHandleSet bare;
      bare.add(engine->fom()->attrHandle("HLAfederationName", static_cast<unsigned long>(federation->handle()), true));
      federation->subscribe(bare, false, true);
      federation->collectSubscribedAttributes();
      ASSERT_FALSE(federation->subscribedAttrs(0).isEmpty());
      DtMomSubscriptionList again;
      inspector.getObjectSubscription(again);
      EXPECT_EQ(1u, again.size());
      federation->subscribe(DtAttributeHandleSet(), false, true);
      federation->collectSubscribedAttributes();
    }

    // One object by name and by handle.
    DtMomObjectInfo info;
    ASSERT_TRUE(inspector.getObjectInformation(info, "carB"));
    EXPECT_EQ(vehicleClass, info.actualClass());
    EXPECT_EQ(vehicleClass, info.knownClass());
    EXPECT_TRUE(info.owned().isEmpty());
    DtMomObjectInfo untouched;
    untouched.setActualClass(77);
    EXPECT_FALSE(inspector.getObjectInformation(untouched, "nobody"));
    EXPECT_FALSE(inspector.getObjectInformation(untouched, 0x7fffffful));
    EXPECT_EQ(77u, untouched.actualClass());

    // What the MOM manager keeps itself.
    mom.federateList().append(mine);
    mom.federateList().append(5);
    EXPECT_EQ((std::vector<unsigned long>{static_cast<unsigned long>(mine), 5}),
              handles(inspector.getFederatesInFederation()));
    // The counts are those of the manager's observer and wrapper.
    mom.observer()->registerObjectInstance(rti1516e::makeObjectClassHandle(3), rti1516e::makeObjectInstanceHandle(9),
                                           nullptr);
    mom.wrapper()->discoverObjectInstance(rti1516e::makeObjectInstanceHandle(9), rti1516e::makeObjectClassHandle(3),
                                          L"a");
    mom.wrapper()->discoverObjectInstance(rti1516e::makeObjectInstanceHandle(10), rti1516e::makeObjectClassHandle(3),
                                          L"b");
    EXPECT_EQ(1u, inspector.getTotalObjectsRegistered());
    EXPECT_EQ(2u, inspector.getTotalObjectsDiscovered());
    EXPECT_EQ(0u, inspector.getTotalObjectsDeleted());
    EXPECT_EQ(0u, inspector.getTotalObjectsRemoved());

    other.say('q');
    EXPECT_EQ(0, other.finish());
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// The attributes the other federate subscribes to and reads back, by name.
char const* const theFederateAttributes[] = {"HLAfederateHandle",
                                             "HLAfederateName",
                                             "HLAfederateType",
                                             "HLAfederateHost",
                                             "HLARTIversion",
                                             "HLAFOMmoduleDesignatorList",
                                             "HLAtimeConstrained",
                                             "HLAtimeRegulating",
                                             "HLAasynchronousDelivery",
                                             "HLAfederateState",
                                             "HLAtimeManagerState",
                                             "HLAlogicalTime",
                                             "HLAlookahead",
                                             "HLAGALT",
                                             "HLALITS",
                                             "HLAROlength",
                                             "HLATSOlength",
                                             "HLAreflectionsReceived",
                                             "HLAupdatesSent",
                                             "HLAinteractionsReceived",
                                             "HLAinteractionsSent",
                                             "HLAobjectInstancesThatCanBeDeleted",
                                             "HLAobjectInstancesUpdated",
                                             "HLAobjectInstancesReflected",
                                             "HLAobjectInstancesDeleted",
                                             "HLAobjectInstancesRemoved",
                                             "HLAobjectInstancesRegistered",
                                             "HLAobjectInstancesDiscovered",
                                             "HLAtimeGrantedTime",
                                             "HLAtimeAdvancingTime",
                                             "HLAconveyRegionDesignatorSets",
                                             "HLAconveyProducingFederate"};

// Widens character by character, without any decoding, which is right for plain ASCII text such as
// the attribute names above. The second argument is the end pointer, the start plus the length.
std::wstring wide(char const* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// The other federate of the publisher test: subscribes to HLAmanager.HLAfederate, reports 1, then what it sees
// of the federate object, step by step (see the parent).
int momReader(ChildFederate& self) {
  // The reports form a fixed sequence that the parent reads in the same order: 1 once subscribed,
  // then three values about the registration and initial update, five after 'p', two after 'c' and
  // one after 'd'. The numbers carry no labels, so a report added, dropped or moved here needs the
  // same change in the parent, or each later value is checked against the wrong expectation.
  Seen federate;
  auto rti = daztest::connected(federate, true);
  // The exit codes 2 to 9 each belong to one step, so the code the parent gets from finish() tells
  // how far this process came.
  if (self.awaitWord() != 'j') return 2;
  rti->joinFederationExecution(L"b", L"Reader", L"Roads", {theVehicles});
  auto const cls = rti->getObjectClassHandle(L"HLAmanager.HLAfederate");
  std::map<std::string, rti1516e::AttributeHandle> handles;
  rti1516e::AttributeHandleSet all;
  // One pass fills both the set to subscribe to and the table from name to handle that the lookups
  // below use. Misspelt names fail here, as the RTI throws for an attribute the class does not
  // have.
  for (char const* name : theFederateAttributes) all.insert(handles[name] = rti->getAttributeHandle(cls, wide(name)));
  rti->subscribeObjectClassAttributes(cls, all);
  self.report(1);
  // A missing attribute gives the word "absent", which can never equal a hex text, so a comparison
  // simply fails. The name has to be one of those listed above: for another, the map's operator[]
  // adds an invalid handle and the answer is "absent" as well.
  auto bytes = [&](Seen::Reflection const& r, char const* name) {
    auto const found = r.values.find(handles[name]);
    return found == r.values.end() ? std::string("absent") : bytesOf(found->second);
  };
  // Decodes the value from its network bytes. The start value 999999 comes back when the attribute
  // is not in the update, so that a missing count cannot be mistaken for a real count of 0.
  auto count = [&](Seen::Reflection const& r, char const* name) {
    auto const found = r.values.find(handles[name]);
    unsigned long value = 999999;
    if (found == r.values.end()) return value;
    DtMomNetParameter(static_cast<char const*>(found->second.data()), static_cast<int>(found->second.size()), nullptr)
        .getValue(value);
    return value;
  };
  // Waits for n reflections in total since the start, not for n more. The calls below therefore
  // ask for 1, 2 and 4: the initial update, the periodic one, and two conditional ones.
  auto reflections = [&](std::size_t n) {
    return QorTest::steps::evokeUntil(
        *rti, [&] { return federate.reflections.size() >= n; }, 20.0);
  };

  // The registration and the initial update.
  if (!reflections(1) || federate.discovered.size() != 1) return 3;
  std::wstring const name = federate.discovered.begin()->second;
  // The prefix "HLA_Federate" is 12 characters long and the rest of the name is the federate's
  // number: "HLA_Federate3" would give 3. The prefix is checked first, since std::stoul throws
  // when it finds no digits to read.
  if (name.compare(0, 12, L"HLA_Federate") != 0) return 4;
  unsigned long const number = std::stoul(name.substr(12));
  self.report(static_cast<long long>(number));
  // Refers into the vector, so it must not be used after the next evoke, which may append a
  // reflection and move the elements. All its uses come before the wait for 'p'.
  Seen::Reflection const& initial = federate.reflections[0];
  self.report(static_cast<long long>(initial.values.size()));
  // One bit for each value, so that a single number reports them all and still shows which one
  // failed. All seven give 1+2+4+8+16+32+64 = 127; a wrong federate name alone would give 125.
  int checks = 0;
  // The expected bytes are built from the number in the object's name, so this also ties the name
  // to the attribute. Handles have an encoding class of their own, and the plain parameter class
  // is not used for them.
  checks |= bytes(initial, "HLAfederateHandle") == momtest::hexOf(DtMomNetHandleParameter(number)) ? 1 : 0;
  checks |= bytes(initial, "HLAfederateName") == momtest::hexOf(DtMomNetParameter("a")) ? 2 : 0;
  checks |= bytes(initial, "HLAfederateType") == momtest::hexOf(DtMomNetParameter("Driver")) ? 4 : 0;
  checks |= bytes(initial, "HLARTIversion") == momtest::hexOf(DtMomNetParameter("QOR RTI 4.6.1 HLA 1516-2010")) ? 8 : 0;
  checks |= bytes(initial, "HLAfederateState") == momtest::hexOf(DtMomNetParameter(DtMomFederateActive)) ? 16 : 0;
  checks |= bytes(initial, "HLAFOMmoduleDesignatorList") ==
                    momtest::hexOf(DtMomNetParameter(std::vector<std::wstring>{L"vehicles.xml"}))
                ? 32
                : 0;
  // This process runs on the same machine as the publisher, so its own local host name is the
  // expected value and need not be sent over.
  checks |=
      bytes(initial, "HLAfederateHost") == momtest::hexOf(DtMomNetParameter(DtGetLocalHostName().c_str())) ? 64 : 0;
  self.report(checks);

  // The periodic attributes, once.
  if (nextWord(*rti, self) != 'p' || !reflections(2)) return 5;
  // Like the reference to the initial update, this one is good only until callbacks are evoked
  // again, so everything taken from it is reported before the next word is awaited.
  Seen::Reflection const& periodic = federate.reflections[1];
  self.report(static_cast<long long>(periodic.values.size()));
  self.report(static_cast<long long>(count(periodic, "HLAupdatesSent")));
  self.report(static_cast<long long>(count(periodic, "HLAobjectInstancesThatCanBeDeleted")));
  self.report(static_cast<long long>(count(periodic, "HLAreflectionsReceived")));
  // Reports the size in bytes, with two hex digits for each. Four zero bytes make eight digits and
  // give 4, while a missing attribute gives the six letters of "absent" and so 3, which the parent
  // can tell apart.
  self.report(static_cast<long long>(bytes(periodic, "HLAGALT").size() / 2));

  // Two changes of one conditional attribute, and nothing periodic in between.
  if (nextWord(*rti, self) != 'c' || !reflections(4)) return 6;
  // The wait above ends as soon as four reflections are there. Evoking a little longer lets a
  // surplus one arrive, so that the total reported below can show it.
  QorTest::steps::evokeFor(*rti, 0.3);
  int single = 0;
  // Starts behind the initial and the periodic update. A reflection counts only if it carries
  // HLAtimeConstrained and nothing else, with the value false, as the publishing federate never
  // asks to be constrained in that test.
  for (std::size_t i = 2; i < federate.reflections.size(); ++i)
    if (federate.reflections[i].values.size() == 1 &&
        bytes(federate.reflections[i], "HLAtimeConstrained") == momtest::hexOf(DtMomNetParameter(false)))
      ++single;
  self.report(static_cast<long long>(federate.reflections.size()));
  self.report(single);

  // The publisher's end removes the object.
  if (nextWord(*rti, self) != 'd') return 7;
  if (!QorTest::steps::evokeUntil(
          *rti, [&] { return !federate.removed.empty(); }, 20.0))
    return 8;
  self.report(static_cast<long long>(federate.removed.size()));
  if (nextWord(*rti, self) != 'q') return 9;
  // This federate registers no object, so it has nothing to delete or give away on leaving. It
  // stays joined until 'q', after the parent has read the number of removals.
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

// Work that the MOM manager does from the federate manager's post-tick, under the service-call lock when the
// receive thread handles messages. The test's thread hands a step over and waits until it has run: in the
// processing models with a receive thread the post-tick runs there, so the queue is locked and a step counts
// as done only once it has returned.
struct PostTickWork {
  std::mutex lock;
  std::deque<std::function<void()>> queue;
  // Counts the steps waiting and the one now running, so an empty queue alone does not mean idle.
  // It is atomic because idle() reads it without taking the lock.
  std::atomic<std::size_t> pending{0};
  // The count goes up while the lock is still held. The runner needs the same lock to take the
  // step out, so its decrement can never come first, which would wrap the unsigned counter below
  // zero.
  void push(std::function<void()> step) {
    std::lock_guard<std::mutex> hold(lock);
    queue.push_back(std::move(step));
    ++pending;
  }
  bool idle() const { return pending == 0; }
  // A static function with an untyped pointer, the shape in which the post-tick callback is
  // registered. It empties the queue in one call, including steps pushed meanwhile. The object
  // behind the pointer must stay alive until the callback is removed, which the test does before
  // its local goes out of scope.
  static void run(void* self) {
    auto* work = static_cast<PostTickWork*>(self);
    for (;;) {
      // Declared outside the inner block so that the step is moved out under the lock but runs
      // without it. Run under the lock, a step that pushes another would block on itself, as
      // std::mutex cannot be taken twice by one thread.
      std::function<void()> next;
      {
        std::lock_guard<std::mutex> hold(work->lock);
        if (work->queue.empty()) return;
        next = std::move(work->queue.front());
        work->queue.pop_front();
      }
      next();
      --work->pending;
    }
  }
};

// Changes the federate manager's post-tick callbacks as a service call does, out of the receive thread's way.
void underServiceCall(DtFederateMgr* engine, std::function<void()> const& change) {
  // The return value tells whether the matching exit is due. Calling exitServiceCall only after a
  // true result keeps the two balanced in processing models where no lock is needed.
  bool const locked = engine->connectMgr()->enterServiceCall();
  change();
  if (locked) engine->connectMgr()->exitServiceCall();
}

// The parameter is the value given to RTI_processingModel in the federate's settings.
class MomFederatePublisherFederation : public ::testing::TestWithParam<int> {};

// Drives a publisher by hand, one stage at a time: register and initial update, periodic update,
// conditional updates, removal. At each stage the publisher's work is handed to the post-tick,
// then the other process gets a letter and answers with what it saw. The letters keep the two in
// step, so a count reported for one stage cannot include updates of the next.
TEST_P(MomFederatePublisherFederation, TheFederateObjectReachesTheOtherFederateWithTheMimEncodings) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-publisher");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate other(&momReader);

    Seen federate;
    // The publisher under test stands alone: the engine's own MOM manager would publish a second federate object.
    struct NoMomManager {
      NoMomManager() {
        // A creator that returns null leaves the engine without a manager. It has to be installed
        // before the federate connects and joins below. The lambda captures nothing, as it must
        // convert to a plain function pointer.
        DtMomMgr::setCreatorFunction([](DtManagerHost*) -> DtMomMgr* { return nullptr; });
      }
      // The creator is a static setting shared by the whole process, so it is put back even when
      // an assertion leaves the test early. Declared before the ambassador, this object is
      // destroyed after it.
      ~NoMomManager() { DtMomMgr::setCreatorFunction(nullptr); }
    } const noMomManager;
    auto rti = daztest::connected(
        federate, true,
        "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_processingModel " + std::to_string(model) + ")\n");
    rti->createFederationExecution(L"Roads", theVehicles);
    rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles});
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    auto const position = rti->getAttributeHandle(vehicle, L"position");
    rti->publishObjectClassAttributes(vehicle, {position});
    auto const car = rti->registerObjectInstance(vehicle);
    rti->updateAttributeValues(car, {{position, data("x")}}, data(""));
    rti->updateAttributeValues(car, {{position, data("y")}}, data(""));

    DtFederateMgr* engine = engineOf(*rti);
    ASSERT_NE(nullptr, engine);
    DtMomMgr mom(engine);
    Inspector inspector(engine, &mom);
    PostTickWork work;
    underServiceCall(engine, [&] { engine->addPostTickCallback("momPublisherTest", {&PostTickWork::run, &work}); });
    auto inPostTick = [&](std::function<void()> const& step) {
      // Steps capture the test's locals by reference. That works because the call comes back once
      // the step has run, so callers assert on the result before touching anything the step wrote.
      work.push(step);
      return QorTest::steps::evokeUntil(*rti, [&] { return work.idle(); });
    };

    other.say('j');
    long long value = 0;
    ASSERT_TRUE(readEvoking(*rti, other, value));
    std::unique_ptr<DtMomFederatePublisher> publisher;
    ASSERT_TRUE(inPostTick([&] {
      // Made inside the post-tick, where the engine's own manager would do this work. It happens
      // only after the other federate has reported its subscription, so the registration already
      // has a receiver.
      publisher = std::make_unique<DtMomFederatePublisher>(engine->connectMgr(), engine->fom(), engine->objMgr(),
                                                           &inspector, engine->federateHandle(), 0);
      // The object has to be registered before its values can be sent. The other federate sees the
      // two calls as one discovery followed by the reflection at index 0.
      publisher->sendRegister();
      publisher->updateInitial();
    }));
    ASSERT_NE(nullptr, publisher->record()) << "the MIM's federate class is in the FOM";
    EXPECT_EQ(32u, publisher->record()->updateAttributes().size());
    EXPECT_EQ(0u, publisher->interval());
    DtMomSR* record = publisher->record();
    EXPECT_TRUE(publisher->isObject(record->objectInstanceHandle()));
    EXPECT_TRUE(publisher->isClass(engine->fom()->classHandle("HLAmanager.HLAfederate", true)));
    EXPECT_EQ(0u, record->attribute(DtMomFedIdElement)) << "no attribute of the MIM carries the FED id";
    EXPECT_EQ(DtMomNoElement, record->element(0)) << "HLAprivilegeToDeleteObject is not a MOM value";
    EXPECT_TRUE(record->fullAttributes().isMember(0));
    EXPECT_FALSE(record->updateAttributes().isMember(0));
    {
      rti1516e::AttributeHandleValueMap values;
      DtAhvps set(&values);
      record->encodeAttribute(&set, 0);
      EXPECT_EQ(0u, set.size()) << "an unbound handle adds nothing";
      record->encodeAttribute(&set, record->attribute(DtMomFederateTypeElement));
      ASSERT_EQ(1u, set.size());
      unsigned length = 0;
      char const* bytes = set.getValuePointer(0, length);
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter("Driver")), momtest::hexOf(bytes, static_cast<int>(length)));
    }

    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(static_cast<long long>(engine->federateHandle()), value) << "\"HLA_Federate\" and the handle";
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(7, value) << "the initial update: the six static attributes and the federate state";
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(127, value) << "handle, name, type, version, state, modules and host as the MIM encodes them";

    ASSERT_TRUE(inPostTick([&] {
      publisher->tick();  // no periodic updates while the interval is 0
      // The interval was 0 until now, so the tick above sent nothing. The child's total later
      // confirms this: a periodic update from that first tick would make five reflections instead
      // of four.
      publisher->setTiming(60);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      // The first tick with an interval set sends the periodic attributes without waiting for the
      // 60 to pass. The child receives them as its second reflection.
      publisher->tick();
    }));
    other.say('p');
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(19, value) << "every periodic attribute";
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(2, value) << "HLAupdatesSent";
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(1, value) << "HLAobjectInstancesThatCanBeDeleted";
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(0, value) << "HLAreflectionsReceived";
    ASSERT_TRUE(readEvoking(*rti, other, value));
    rti1516e::HLAfloat64Time galt;
    if (!rti->queryGALT(galt)) {
      // The value read last is the size in bytes that the child worked out for HLAGALT. It is
      // checked only when this federate's own query says GALT is undefined; a defined one has the
      // size of an encoded time.
      EXPECT_EQ(4, value) << "an undefined GALT is sent as four zero bytes";
    }

    ASSERT_TRUE(inPostTick([&] {
      publisher->tick();  // within the interval: nothing
      // Called twice with no change of state in between. Each call sends an update of its own, so
      // the child has to see two and not one.
      publisher->updateTimeConstrained();
      publisher->updateTimeConstrained();
    }));
    other.say('c');
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(4, value) << "the initial, the periodic and the two conditional updates, nothing else";
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(2, value) << "each conditional update carries its one attribute";

    ASSERT_TRUE(inPostTick([&] { publisher.reset(); }));
    other.say('d');
    ASSERT_TRUE(readEvoking(*rti, other, value));
    EXPECT_EQ(1, value) << "the other federate removes the federate object";
    underServiceCall(engine, [&] { engine->removePostTickCallback("momPublisherTest"); });

    other.say('q');
    EXPECT_EQ(0, other.finish());
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// The whole test runs once with 0 and once with 2. The steps go through the queue in both runs, so
// the expectations are the same whichever thread runs the post-tick.
INSTANTIATE_TEST_SUITE_P(ProcessingModels, MomFederatePublisherFederation, ::testing::Values(0, 2));

}  // namespace
