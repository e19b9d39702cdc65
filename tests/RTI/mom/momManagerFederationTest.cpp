// The MOM manager that every federate runs with RTI_momServiceAvailable on, seen by a managing federate through
// the standard API: each other joined federate appears as one HLAmanager.HLAfederate object with the MIM's
// attributes, whatever the order of the joins, sends its periodic attributes every momFederateUpdateInterval
// (none for 0), and takes its object away when it resigns. Federates in processes of their own, in a private
// network namespace, through a real dorazad and hubrelay and without the dorazad.
#include <QOR/rtisupport/hostInterfaces.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "momNetParam.h"
#include "momTestUtil.h"
#include "privateNetns.h"

namespace {

using daztest::ChildFederate;
using QorTest::steps::evokeFor;
using QorTest::steps::evokeUntil;

// The FOM module that createAndJoin names twice, once to create the federation and once as the
// joining federate's module. The Vehicle class and its speed attribute, which the resign tests
// look up, come from it.
std::wstring const theVehicles = daztest::theVehicles;

// Picks the settings text in settingsText and, in the parameterised tests, whether a DorazadRun is
// started. The two uses must agree: federates given the Dorazad settings need that process up
// before they join.
enum class Mode { Dorazad, NoDorazad };

// The dorazad's network: a federate of these tests may go seconds without evoking on a loaded host (between its
// join and its next evoke, say), and is not to be taken for gone; a killed one is found by its broken connection.
daztest::Network steady() {
  // Starts from the defaults and raises the timeout alone. The tests pass this to DorazadRun and
  // settingsText passes it to federateSettings, so both sides are built from the same description;
  // a change made for one side only would let them differ.
  daztest::Network net;
  net.federateTimeout = "30.0";
  return net;
}

// Builds the settings as narrow text so that both modes can be joined with extra. federateSettings
// takes extra itself, while in the other mode it is appended here, so extra has to be whole setqb
// lines in either case.
std::string settingsText(Mode mode, std::string const& extra) {
  if (mode == Mode::Dorazad) {
    // The iterator copy below cuts each wide character down to a char, and connectIn widens them
    // again the same way. That round trip keeps plain ASCII only, so settings passed through here
    // must stay ASCII.
    std::wstring const wide = daztest::federateSettings(true, extra, steady());
    return std::string(wide.begin(), wide.end());
  }
  std::wstring const plain = QorTest::steps::withoutDorazad(L"239.17.0.34", 27434);
  return std::string(plain.begin(), plain.end()) + " (setqb RTI_enableFederateHeartbeat 0)\n" + extra;
}

// Returns an ambassador that is connected but not yet joined. The callbacks go to the federate
// passed by reference, so it has to outlive the returned pointer; the callers declare it first,
// which destroys it last.
std::unique_ptr<rti1516e::RTIambassador> connectIn(Mode mode, rti1516e::FederateAmbassador& federate,
                                                   std::string const& extra) {
  std::string const text = settingsText(mode, extra);
  return daztest::connectedWith(federate, std::wstring(text.begin(), text.end()));
}

// Lets federates start in any order without agreeing on who creates the federation. Each one tries
// to create it; the first succeeds and the rest find it there, then all of them join the same
// "Roads".
rti1516e::FederateHandle createAndJoin(rti1516e::RTIambassador& rti, std::wstring const& name,
                                       std::wstring const& type) {
  try {
    // Two federates told to join together may both get here. The one that comes second gets
    // FederationExecutionAlreadyExists, which is the normal case and is dropped; any other
    // exception still leaves the function and fails the caller.
    rti.createFederationExecution(L"Roads", theVehicles);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  return rti.joinFederationExecution(name, type, L"Roads", {theVehicles});
}

// Switches the MOM on and sets its interval in seconds. For 1 the text is "(setqb
// RTI_momServiceAvailable 1)" and "(setqb RTI_momFederateUpdateInterval 1)", each ended by a
// newline so that further settings can follow, as steered does.
std::string momSettings(int interval) {
  return "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_momFederateUpdateInterval " + std::to_string(interval) + ")\n";
}

// A watched federate: joins on 'j' with the MOM on and the given update interval, reports its federate number,
// and stays, evoking, until 'q' (resign) or its end.
std::function<int(ChildFederate&)> watched(Mode mode, std::wstring const& name, int interval) {
  // The captures are copies because the function is run after watched has returned, when
  // references to its parameters would be dangling.
  return [mode, name, interval](ChildFederate& self) {
    rti1516e::NullFederateAmbassador federate;
    // The return values tell the parent, through finish(), how far the child got: 2 when the first
    // word was not 'j', 3 when the word after joining was not 'q' or did not come in time, 0 after
    // a full resignation.
    if (self.awaitWord() != 'j') return 2;
    auto rti = connectIn(mode, federate, momSettings(interval));
    // The federate number is the low 16 bits of the handle value: 0x10002 would give 2. It is
    // reported only after the join has returned, so a parent that has read it knows that this
    // federate is a member.
    self.report(static_cast<long long>(daztest::handleValue(createAndJoin(*rti, name, L"Driver")) & 0xFFFF));
    // Evoking goes on while the child waits for its word, so that its RTI keeps being served
    // between the join and the end. The 50 seconds have to outlast everything the parent does
    // before it says 'q'.
    if (self.evokeUntilWord(*rti, 50.0) != 'q') return 3;
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
    return 0;
  };
}

// These names are subscribed and requested as one set, and they are the keys of the handles maps
// in the tests. Each must exist in HLAmanager.HLAfederate, as getAttributeHandle throws for an
// unknown name. They are widened character by character, so they must be ASCII.
char const* const theAttributes[] = {"HLAfederateHandle",
                                     "HLAfederateName",
                                     "HLAfederateType",
                                     "HLAfederateHost",
                                     "HLARTIversion",
                                     "HLAtimeConstrained",
                                     "HLAtimeRegulating",
                                     "HLAfederateState",
                                     "HLAtimeManagerState",
                                     "HLAlogicalTime",
                                     "HLAlookahead",
                                     "HLAGALT",
                                     "HLALITS",
                                     "HLAupdatesSent",
                                     "HLAreflectionsReceived",
                                     "HLAinteractionsSent",
                                     "HLAinteractionsReceived",
                                     "HLAobjectInstancesThatCanBeDeleted"};

// The managing federate: records the HLAmanager.HLAfederate objects it discovers and what they reflect.
class Manager : public rti1516e::NullFederateAmbassador {
 public:
  // Keyed by handle, so discovering the same object again does not raise names.size(), which the
  // tests take as the number of objects. Entries stay after a removal, and removed has to be
  // consulted for that.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle,
                              std::wstring const& name) override {
    names[o] = name;
  }
  // The standard has a discovery callback with and one without the producing federate. Both end in
  // the same map, so the tests do not depend on which of them the RTI calls.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& n,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle o, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    // Each callback is kept as its own entry instead of being merged into one map. reflectionsOf
    // relies on this to count updates, and latest relies on the order of arrival.
    reflections[o].push_back(values);
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::VariableLengthData const&, rti1516e::OrderType,
                            rti1516e::SupplementalRemoveInfo) override {
    removed.insert(o);
  }
  void attributeOwnershipAcquisitionNotification(rti1516e::ObjectInstanceHandle o, rti1516e::AttributeHandleSet const&,
                                                 rti1516e::VariableLengthData const&) override {
    // Only the object is noted, not the attributes. That is enough for MomResignAction, which asks
    // for a single attribute of a single object.
    acquired.insert(o);
  }

  // The object whose name ends in the federate's number.
  rti1516e::ObjectInstanceHandle objectOf(unsigned long federate) const {
    // The whole name is compared, not just its end: for federate 1 the name sought is
    // "HLA_Federate1", which does not match "HLA_Federate12".
    for (auto const& entry : names)
      if (entry.second == L"HLA_Federate" + std::to_wstring(federate)) return entry.first;
    // A default-constructed handle is invalid, so callers can poll with isValid() until the object
    // has been discovered.
    return rti1516e::ObjectInstanceHandle();
  }
  // The latest value of the attribute among the object's reflections, as hex; "absent" when none carried it.
  std::string latest(rti1516e::ObjectInstanceHandle o, rti1516e::AttributeHandle a) const {
    // An object may be discovered before anything was reflected for it, and it then has no entry
    // here. The lookup uses find because the method is const and must not add one.
    auto const found = reflections.find(o);
    if (found == reflections.end()) return "absent";
    // Searched from the newest back, since an update may carry only some attributes. If the first
    // reflection held the name and the second only a count, asking for the name passes over the
    // second and returns the value from the first.
    for (auto r = found->second.rbegin(); r != found->second.rend(); ++r) {
      auto const value = r->find(a);
      if (value != r->end())
        return momtest::hexOf(static_cast<char const*>(value->second.data()), static_cast<int>(value->second.size()));
    }
    // Reached when the object has reflections but none of them held this attribute. The callers
    // poll on this text to learn whether an answer has come.
    return "absent";
  }
  // Counts callbacks, not attributes: one reflection with eighteen values adds 1. The tests
  // compare the count before and after a wait to see whether a new update came.
  std::size_t reflectionsOf(rti1516e::ObjectInstanceHandle o) const {
    auto const found = reflections.find(o);
    return found == reflections.end() ? 0 : found->second.size();
  }

  std::map<rti1516e::ObjectInstanceHandle, std::wstring> names;
  std::map<rti1516e::ObjectInstanceHandle, std::vector<rti1516e::AttributeHandleValueMap>> reflections;
  std::set<rti1516e::ObjectInstanceHandle> removed, acquired;
};

// One combination of network and join order. With managerFirst the objects appear to a manager
// that has already subscribed; without it the manager subscribes when the watched federates are
// already members and must still discover them.
struct Case {
  Mode mode;
  bool managerFirst;
};

// Makes the readable suffix of the test name. GoogleTest wants these unique and made of letters,
// digits and underscores: Case{Mode::NoDorazad, false} becomes
// "WithoutTheDorazadManagerJoinsLast".
std::string caseName(::testing::TestParamInfo<Case> const& info) {
  return std::string(info.param.mode == Mode::Dorazad ? "ThroughTheDorazad" : "WithoutTheDorazad") +
         (info.param.managerFirst ? "ManagerJoinsFirst" : "ManagerJoinsLast");
}

class MomManagerFederation : public ::testing::TestWithParam<Case> {};

// Goes through the life of the objects in order: discovery, values on request, periodic updates,
// removal. The periodic part takes its counts after the requested values have come, then evokes
// for 3.5 seconds: an interval of 1 second leaves room for about three updates, and two are
// demanded so that a late one does not fail the test.
TEST_P(MomManagerFederation, EveryJoinedFederateIsOneFederateObjectWithItsAttributesAndItsPeriodicUpdates) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-manager");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (c.mode == Mode::Dorazad) {
      // Must be up before any child hears 'j'. The children already exist by then but wait in
      // awaitWord, so they do not try to connect early.
      dorazad = std::make_unique<daztest::DorazadRun>(dir, true, steady());
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    // a sends its periodic attributes every second, b never.
    ChildFederate a(watched(c.mode, L"a", 1));
    ChildFederate b(watched(c.mode, L"b", 0));
    long long joined = 0;
    if (!c.managerFirst) {
      // Both are released before either is read, so they join at the same time and may race to
      // create the federation; createAndJoin copes with that.
      a.say('j');
      b.say('j');
      // Plain blocking reads will do here, as the manager has no ambassador yet that would need
      // evoking. When the manager joins first, the reads are made inside evokeUntil instead.
      ASSERT_TRUE(a.read(joined));
      ASSERT_TRUE(b.read(joined));
    }

    Manager manager;
    auto rti = connectIn(c.mode, manager, momSettings(0));
    rti1516e::FederateHandle const me = createAndJoin(*rti, L"manager", L"Manager");
    auto const cls = rti->getObjectClassHandle(L"HLAmanager.HLAfederate");
    std::map<std::string, rti1516e::AttributeHandle> handles;
    rti1516e::AttributeHandleSet all;
    for (char const* name : theAttributes) {
      std::string const n(name);
      // The assignment's value is the handle itself, so one lookup fills both the map, used to
      // check single attributes, and the set, used to subscribe and request.
      all.insert(handles[n] = rti->getAttributeHandle(cls, std::wstring(n.begin(), n.end())));
    }
    rti->subscribeObjectClassAttributes(cls, all);
    if (c.managerFirst) {
      // Said only after the manager has subscribed, which is what makes this the case where
      // objects appear to a waiting subscriber.
      a.say('j');
      b.say('j');
      // The read is tried again and again between evokes, so the manager goes on serving its own
      // RTI while the child joins. A single long blocking read would leave it idle for that time.
      ASSERT_TRUE(QorTest::steps::evokeUntil(
          *rti, [&] { return a.read(joined, 1); }, 30.0));
      ASSERT_TRUE(QorTest::steps::evokeUntil(
          *rti, [&] { return b.read(joined, 1); }, 30.0));
    }

    // One object per joined federate, the manager's own among them: the RTI registers them, not the federates.
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return manager.names.size() >= 3; }, 20.0))
        << manager.names.size();
    evokeFor(*rti, 0.3);
    EXPECT_EQ(3u, manager.names.size());
    std::set<unsigned long> numbers;
    for (auto const& entry : manager.names) {
      // "HLA_Federate" is 12 characters long. This check comes first so that the substr(12) and
      // stoul below get the digits only: "HLA_Federate3" gives 3. On another name they could throw
      // instead of failing with a message.
      ASSERT_EQ(0u, entry.second.compare(0, 12, L"HLA_Federate"))
          << std::string(entry.second.begin(), entry.second.end());
      // Collected in a set so that its size of 3, checked after the loop, shows that no two
      // objects carry the same federate number.
      numbers.insert(std::stoul(entry.second.substr(12)));
    }
    ASSERT_EQ(3u, numbers.size());
    EXPECT_EQ(1u, numbers.count(static_cast<unsigned long>(daztest::handleValue(me) & 0xFFFF))) << "its own";

    // The attribute values, asked for by class as any subscriber may.
    rti->requestAttributeValueUpdate(cls, all, QorTest::steps::data(""));
    auto const name = handles["HLAfederateName"];
    auto const updates = handles["HLAupdatesSent"];
    unsigned long const own = static_cast<unsigned long>(daztest::handleValue(me) & 0xFFFF);
    rti1516e::ObjectInstanceHandle const mine = manager.objectOf(own);
    ASSERT_TRUE(evokeUntil(
        *rti,
        [&] {
          // Waits until both watched federates have answered. The manager's own object is left out
          // of this wait; MomOwnFederateObject checks that one.
          for (auto const& entry : manager.names)
            if (entry.first != mine && manager.latest(entry.first, updates) == "absent") return false;
          return true;
        },
        20.0));
    std::map<std::string, rti1516e::ObjectInstanceHandle> byName;
    for (auto const& entry : manager.names) {
      // The objects' names hold only numbers, and which watched federate got which number depends
      // on how the joins fell out. The reflected HLAfederateName tells them apart; the manager's
      // own object matches neither name and stays out of byName.
      std::string const hex = manager.latest(entry.first, name);
      if (hex == momtest::hexOf(DtMomNetParameter("a"))) byName["a"] = entry.first;
      if (hex == momtest::hexOf(DtMomNetParameter("b"))) byName["b"] = entry.first;
    }
    ASSERT_EQ(2u, byName.size()) << "the objects carry the names a and b";
    for (auto const& entry : byName) {
      // The number is taken from the object's name and compared with the HLAfederateHandle value,
      // which ties the two ways of identifying a federate together.
      rti1516e::ObjectInstanceHandle const o = entry.second;
      std::wstring const objectName = manager.names[o];
      unsigned long const number = std::stoul(objectName.substr(12));
      SCOPED_TRACE(entry.first);
      EXPECT_EQ(momtest::hexOf(DtMomNetHandleParameter(number)), manager.latest(o, handles["HLAfederateHandle"]));
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter("Driver")), manager.latest(o, handles["HLAfederateType"]));
      // The children run on this same host, so the name looked up here in the parent is the one
      // they must report.
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(DtGetLocalHostName().c_str())),
                manager.latest(o, handles["HLAfederateHost"]));
      // The exact text is demanded, so this line has to change together with the RTI's version
      // string.
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter("QOR RTI 4.6.1 HLA 1516-2010")),
                manager.latest(o, handles["HLARTIversion"]));
      // The watched federates make no time management calls, so both flags must have stayed false.
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(false)), manager.latest(o, handles["HLAtimeConstrained"]));
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(false)), manager.latest(o, handles["HLAtimeRegulating"]));
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(DtMomFederateActive)), manager.latest(o, handles["HLAfederateState"]));
      // For these only the presence of a value is checked, because an attribute left out of the
      // answer would otherwise go unnoticed. The two counts that the test can predict are compared
      // exactly further down.
      for (char const* present : {"HLAtimeManagerState", "HLAlogicalTime", "HLAlookahead", "HLAGALT", "HLALITS",
                                  "HLAupdatesSent", "HLAreflectionsReceived", "HLAinteractionsSent",
                                  "HLAinteractionsReceived", "HLAobjectInstancesThatCanBeDeleted"})
        EXPECT_NE("absent", manager.latest(o, handles[present])) << present;
      // Nothing was updated or sent by the watched federates: their counts are 0.
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(0ul)), manager.latest(o, handles["HLAupdatesSent"]));
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(0ul)), manager.latest(o, handles["HLAinteractionsSent"]));
    }

    // Periodic updates: a every second, b none.
    std::size_t const aBefore = manager.reflectionsOf(byName["a"]);
    std::size_t const bBefore = manager.reflectionsOf(byName["b"]);
    evokeFor(*rti, 3.5);
    EXPECT_GE(manager.reflectionsOf(byName["a"]), aBefore + 2) << "a's interval is one second";
    EXPECT_EQ(bBefore, manager.reflectionsOf(byName["b"])) << "an interval of 0 sends no periodic update";

    // A resigned federate's object goes away.
    b.say('q');
    EXPECT_EQ(0, b.finish());
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return manager.removed.count(byName["b"]) == 1; }, 20.0));
    EXPECT_EQ(0u, manager.removed.count(byName["a"]));
    a.say('q');
    EXPECT_EQ(0, a.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    if (c.mode == Mode::Dorazad) daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    if (dorazad) dorazad->stop();
  });
}

// Records the HLAreportFederateLost interactions a managing federate receives.
class LostReports : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    // The interaction class is not looked at, since the test subscribes to one class only.
    // Subscribing to a second would mix its parameters into this list.
    reports.push_back(values);
  }
  std::vector<rti1516e::ParameterHandleValueMap> reports;
};

// Decodes the raw bytes through the MOM's own parameter type. A parameter that was not sent gives
// "absent", so a comparison fails with a readable value.
std::wstring textOf(rti1516e::ParameterHandleValueMap const& values, rti1516e::ParameterHandle p) {
  auto const found = values.find(p);
  std::wstring text = L"absent";
  // Without this check a missing parameter would mean dereferencing the map's end iterator.
  if (found != values.end())
    DtMomNetParameter(static_cast<char const*>(found->second.data()), static_cast<int>(found->second.size()), nullptr)
        .getValue(text);
  return text;
}

// The resignation comes first, while no federate has been lost, so an empty list is a clear
// result; after the kill it could not be. The absence is given one second of evoking to show
// itself. The witness stays joined throughout, so that a federate other than the manager is there
// to send the report.
TEST(MomManagerLostFederate, AKilledFederateIsReportedLostAndAResignedOneIsNot) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-lost");
    daztest::DorazadRun dorazad(dir, true, steady());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate leaving(watched(Mode::Dorazad, L"leaving", 0));
    ChildFederate killed(watched(Mode::Dorazad, L"killed", 0));
    // The report of another federate's MOM: the hubrelay hands no message back to its sender.
    ChildFederate witness(watched(Mode::Dorazad, L"witness", 0));

    LostReports manager;
    auto rti = connectIn(Mode::Dorazad, manager, momSettings(0));
    createAndJoin(*rti, L"manager", L"Manager");
    auto const lost = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportFederateLost");
    auto const name = rti->getParameterHandle(lost, L"HLAfederateName");
    auto const fault = rti->getParameterHandle(lost, L"HLAfaultDescription");
    rti->subscribeInteractionClass(lost);
    long long joined = 0;
    for (ChildFederate* f : {&leaving, &killed, &witness}) {
      // Here the children join one after another: the next is told only when the number of the one
      // before has been read. The manager evokes in between.
      f->say('j');
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return f->read(joined, 1); }, 30.0));
    }
    evokeFor(*rti, 0.5);

    // A resignation of the federate's own: no report.
    leaving.say('q');
    EXPECT_EQ(0, leaving.finish());
    evokeFor(*rti, 1.0);
    EXPECT_TRUE(manager.reports.empty()) << "a resigned federate is not lost";

    // A killed one: the federation executive resigns it once its connection to the hubrelay breaks.
    killed.kill();
    killed.finish();
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return !manager.reports.empty(); }, 20.0))
        << "HLAreportFederateLost";
    evokeFor(*rti, 0.5);
    for (auto const& report : manager.reports) {
      // The number of reports is left open, at least one. Whatever arrived must name the killed
      // federate, so a late report about the resigned one would fail here.
      EXPECT_EQ(L"killed", textOf(report, name));
      EXPECT_EQ(L"The reliable connection to the federate was lost.", textOf(report, fault));
    }
    witness.say('q');
    EXPECT_EQ(0, witness.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// Records the HLAreportMOMexception interactions a managing federate receives.
class MomExceptions : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    // Repeated reports are kept, not folded together, because the test demands exactly two and has
    // to notice a surplus answer.
    reports.push_back(values);
  }
  std::vector<rti1516e::ParameterHandleValueMap> reports;
};

// VariableLengthData takes its own copy of the bytes, so a temporary DtMomNetParameter can be
// passed straight in, as the sendInteraction calls do.
rti1516e::VariableLengthData valueOf(DtMomNetParameter const& value) {
  return rti1516e::VariableLengthData(value.bytes(), static_cast<std::size_t>(value.length()));
}

class MomFaultyInteraction : public ::testing::TestWithParam<Mode> {};

// Sends two faulty interactions back to back, each naming one federate, and expects one answer
// from each. The first carries only HLAfederate of its two parameters, hence "received 1 out of
// possibly 2"; the second is complete but has 2 where a boolean belongs. After the second report
// it evokes for one more second, so that an answer from a federate that was not named would be
// counted too.
TEST_P(MomFaultyInteraction, IsAnsweredWithAMomExceptionByTheFederateItNamesAlone) {
  Mode const mode = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-faulty");
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (mode == Mode::Dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir, true, steady());
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    ChildFederate t(watched(mode, L"t", 0));
    ChildFederate u(watched(mode, L"u", 0));
    long long tNumber = 0, uNumber = 0;
    t.say('j');
    u.say('j');
    ASSERT_TRUE(t.read(tNumber));
    ASSERT_TRUE(u.read(uNumber));

    MomExceptions manager;
    auto rti = connectIn(mode, manager, "");
    unsigned long const m =
        static_cast<unsigned long>(daztest::handleValue(createAndJoin(*rti, L"manager", L"Manager")) & 0xFFFF);
    auto const report = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportMOMexception");
    auto const federate = rti->getParameterHandle(report, L"HLAfederate");
    auto const service = rti->getParameterHandle(report, L"HLAservice");
    auto const exception = rti->getParameterHandle(report, L"HLAexception");
    auto const parameterError = rti->getParameterHandle(report, L"HLAparameterError");
    rti->subscribeInteractionClass(report);
    auto const moduleRequest =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLArequest.HLArequestFOMmoduleData");
    auto const saveComplete =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAservice.HLAfederateSaveComplete");
    rti->publishInteractionClass(moduleRequest);
    rti->publishInteractionClass(saveComplete);
    evokeFor(*rti, 0.5);

    // To t, without its module indicator; to u, with a success indicator that is no boolean.
    rti->sendInteraction(
        moduleRequest,
        {{rti->getParameterHandle(moduleRequest, L"HLAfederate"), valueOf(DtMomNetHandleParameter(tNumber))}},
        QorTest::steps::data(""));
    rti->sendInteraction(
        saveComplete,
        {{rti->getParameterHandle(saveComplete, L"HLAfederate"), valueOf(DtMomNetHandleParameter(uNumber))},
         {rti->getParameterHandle(saveComplete, L"HLAsuccessIndicator"), valueOf(DtMomNetParameter(2ul))}},
        QorTest::steps::data(""));
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return manager.reports.size() >= 2; }, 20.0))
        << manager.reports.size();
    evokeFor(*rti, 1.0);
    ASSERT_EQ(2u, manager.reports.size()) << "one answer per faulty interaction";
    std::map<std::string, rti1516e::ParameterHandleValueMap> byFederate;
    for (auto const& values : manager.reports) {
      // Every report has to say which federate it comes from; the assertion also keeps the line
      // after it from reading through the end iterator.
      auto const found = values.find(federate);
      ASSERT_NE(values.end(), found);
      // The two answers may arrive in either order, so they are filed under the encoded handle of
      // the federate that sent them. A second report from the same federate would replace the
      // first and leave the other key missing, which the count checks below catch.
      byFederate[momtest::hexOf(static_cast<char const*>(found->second.data()),
                                static_cast<int>(found->second.size()))] = values;
    }
    std::string const tKey = momtest::hexOf(DtMomNetHandleParameter(tNumber));
    std::string const uKey = momtest::hexOf(DtMomNetHandleParameter(uNumber));
    ASSERT_EQ(1u, byFederate.count(tKey)) << "t answers for itself";
    ASSERT_EQ(1u, byFederate.count(uKey)) << "u answers for itself";
    auto const& missing = byFederate[tKey];
    EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestFOMmoduleData",
              textOf(missing, service));
    EXPECT_EQ(L"Missing parameter(s): received 1 out of possibly 2 parameters sent from federate " +
                  std::to_wstring(m) + L" to federate " + std::to_wstring(tNumber),
              textOf(missing, exception));
    auto const flag = [&](rti1516e::ParameterHandleValueMap const& values) {
      // Gives HLAparameterError as hex, or "absent". The test expects true for the missing
      // parameter and false for the invalid value, so the two faults are told apart by this flag
      // as well as by their text.
      auto const found = values.find(parameterError);
      return found == values.end() ? std::string("absent")
                                   : momtest::hexOf(static_cast<char const*>(found->second.data()),
                                                    static_cast<int>(found->second.size()));
    };
    EXPECT_EQ(momtest::hexOf(DtMomNetParameter(true)), flag(missing));
    auto const& invalid = byFederate[uKey];
    EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAfederateSaveComplete",
              textOf(invalid, service));
    EXPECT_EQ(L"Invalid parameter value sent from federate " + std::to_wstring(m) + L" to federate " +
                  std::to_wstring(uNumber),
              textOf(invalid, exception));
    EXPECT_EQ(momtest::hexOf(DtMomNetParameter(false)), flag(invalid));

    for (ChildFederate* f : {&t, &u}) {
      // A result of 0 comes only from a child that was still joined and resigned normally, so this
      // also shows that the faulty interactions did not put t or u out of the federation.
      f->say('q');
      EXPECT_EQ(0, f->finish());
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    if (mode == Mode::Dorazad) daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    if (dorazad) dorazad->stop();
  });
}

// A federate that a managing federate may resign: joins on 'j' with the MOM on and reports its number; on 'q' it
// resigns itself, and ends with 5 when it was no longer joined.
int steered(ChildFederate& self, int model) {
  // Declared before the ambassador that calls back into it, so that it is destroyed after it.
  rti1516e::NullFederateAmbassador federate;
  if (self.awaitWord() != 'j') return 2;
  // momSettings ends in a newline, so the processing model can simply be added as one more line.
  auto rti = connectIn(Mode::Dorazad, federate,
                       momSettings(0) + "(setqb RTI_processingModel " + std::to_string(model) + ")\n");
  self.report(static_cast<long long>(daztest::handleValue(createAndJoin(*rti, L"steered", L"Driver")) & 0xFFFF));
  if (self.evokeUntilWord(*rti, 50.0) != 'q') return 3;
  int code = 0;
  try {
    // This resignation is the probe. If the MOM has already resigned the federate, the call throws
    // FederateNotExecutionMember and the child ends with 5; if it succeeds, the federate was still
    // joined and the child ends with 0.
    rti->resignFederationExecution(rti1516e::NO_ACTION);
  } catch (rti1516e::FederateNotExecutionMember const&) {
    code = 5;
  }
  // Has to follow the resignation, as an ambassador that is still joined may not disconnect. After
  // either outcome above the federate is no longer a member.
  rti->disconnect();
  return code;
}

// The parameter is the RTI_processingModel value given to the target; the managing federate keeps
// its default.
class MomManagerResign : public ::testing::TestWithParam<int> {};

// The manager first waits for the target's object, so that the later removal can be tied to it.
// The target hears 'q' only after that removal was seen; said earlier, its own resignation could
// come first and it would end with 0 instead of 5.
TEST_P(MomManagerResign, AFederateAskedToResignByTheMomResignsAtItsNextTick) {
  // Copied into a local so that the child's lambda can capture it by value.
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-resign");
    daztest::DorazadRun dorazad(dir, true, steady());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate target([model](ChildFederate& self) { return steered(self, model); });

    Manager manager;
    auto rti = connectIn(Mode::Dorazad, manager, "");
    createAndJoin(*rti, L"manager", L"Manager");
    auto const cls = rti->getObjectClassHandle(L"HLAmanager.HLAfederate");
    rti->subscribeObjectClassAttributes(cls, {rti->getAttributeHandle(cls, L"HLAfederateName")});
    auto const resign =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAservice.HLAresignFederationExecution");
    rti->publishInteractionClass(resign);
    long long number = 0;
    target.say('j');
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return target.read(number, 1); }, 30.0));
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return manager.objectOf(static_cast<unsigned long>(number)).isValid(); }, 20.0))
        << "the target's federate object";
    rti1516e::ObjectInstanceHandle const object = manager.objectOf(static_cast<unsigned long>(number));

    rti->sendInteraction(
        resign,
        {{rti->getParameterHandle(resign, L"HLAfederate"), valueOf(DtMomNetHandleParameter(number))},
         {rti->getParameterHandle(resign, L"HLAresignAction"), valueOf(DtMomNetParameter(rti1516e::DELETE_OBJECTS))}},
        QorTest::steps::data(""));
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return manager.removed.count(object) == 1; }, 20.0))
        << "the resigned federate's object goes away";
    target.say('q');
    EXPECT_EQ(5, target.finish()) << "the target was resigned before it asked itself";
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// The resignation must work the same whichever processing model the target runs with, so the one
// test is repeated for 0, 1 and 2.
INSTANTIATE_TEST_SUITE_P(ProcessingModels, MomManagerResign, ::testing::Values(0, 1, 2));

// A member that owns a vehicle when the MOM resigns it: joins on 'j', registers "car" with its speed and updates
// it, reports its number, and on 'q' resigns itself; ends with 5 when it was no longer joined.
int owningMember(ChildFederate& self) {
  rti1516e::NullFederateAmbassador federate;
  if (self.awaitWord() != 'j') return 2;
  auto rti = connectIn(Mode::Dorazad, federate, momSettings(0));
  rti1516e::FederateHandle const me = createAndJoin(*rti, L"member", L"Driver");
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  auto const speed = rti->getAttributeHandle(vehicle, L"speed");
  // Publishing must come before registering: an object of an unpublished class cannot be
  // registered. It also makes the member the owner of the speed attribute, and that ownership is
  // what the resign actions differ on.
  rti->publishObjectClassAttributes(vehicle, {speed});
  auto const car = rti->registerObjectInstance(vehicle);
  rti->updateAttributeValues(car, {{speed, QorTest::steps::data("1")}}, QorTest::steps::data(""));
  // Reported after the registration and the update, not straight after the join, so once the
  // parent has read the number the car already exists.
  self.report(static_cast<long long>(daztest::handleValue(me) & 0xFFFF));
  if (self.evokeUntilWord(*rti, 50.0) != 'q') return 3;
  int code = 0;
  try {
    // DELETE_OBJECTS rather than NO_ACTION, because in the cases where the MOM's request is
    // refused the member still owns the car, and a resignation with NO_ACTION would then be
    // refused as well. This way it succeeds and the child ends with 0.
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  } catch (rti1516e::FederateNotExecutionMember const&) {
    code = 5;
  }
  rti->disconnect();
  return code;
}

// The expected outcome of one action. deletes says that the car is removed, resigns that the
// member leaves: divesting is false and true, deleting is true and true, and the refused actions
// are false and false. name becomes the suffix of the test's name.
struct ResignCase {
  char const* name;
  rti1516e::ResignAction action;
  bool deletes;
  bool resigns;
};

class MomResignAction : public ::testing::TestWithParam<ResignCase> {};

// Each action of HLAresignFederationExecution as the member's own resignation with it: the divesting action leaves
// the object and gives its attribute up, the deleting ones remove it, and the two that neither delete nor divest
// are refused while the member owns the object.
TEST_P(MomResignAction, TheMemberResignsWithTheActionItIsSent) {
  ResignCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-resign-action");
    daztest::DorazadRun dorazad(dir, true, steady());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate member(owningMember);

    Manager manager;
    auto rti = connectIn(Mode::Dorazad, manager, "");
    createAndJoin(*rti, L"manager", L"Manager");
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    auto const speed = rti->getAttributeHandle(vehicle, L"speed");
    rti->subscribeObjectClassAttributes(vehicle, {speed});
    rti->publishObjectClassAttributes(vehicle, {speed});
    auto const resign =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAservice.HLAresignFederationExecution");
    rti->publishInteractionClass(resign);
    long long number = 0;
    member.say('j');
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return member.read(number, 1); }, 30.0));
    rti1516e::ObjectInstanceHandle car;
    ASSERT_TRUE(evokeUntil(
        *rti,
        [&] {
          // The predicate also stores what it finds. The member registers its car without choosing
          // a name, so the car is recognised as the object that is not named as a federate object.
          for (auto const& entry : manager.names)
            if (entry.second.compare(0, 12, L"HLA_Federate") != 0) car = entry.first;
          return car.isValid();
        },
        20.0))
        << "the member's vehicle";

    rti->sendInteraction(
        resign,
        {{rti->getParameterHandle(resign, L"HLAfederate"), valueOf(DtMomNetHandleParameter(number))},
         {rti->getParameterHandle(resign, L"HLAresignAction"), valueOf(DtMomNetParameter(c.action))}},
        QorTest::steps::data(""));
    if (c.deletes) {
      // A removal can be waited for and ends the wait as soon as it comes.
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return manager.removed.count(car) == 1; }, 20.0))
          << "the member's object was not deleted";
    } else {
      // That nothing was removed can only be shown by giving it time, so the manager evokes for
      // the full 3 seconds before it looks.
      evokeFor(*rti, 3.0);
      EXPECT_EQ(0u, manager.removed.count(car)) << "the member's object was deleted";
    }
    if (c.resigns && !c.deletes) {
      // The acquisition succeeds only for an attribute that nobody owns, so the notification
      // proves that the member gave its speed up. It works because the manager published speed
      // beforehand. Only the divesting case gets here: after a deletion there is no car, and after
      // a refusal the member still owns it.
      ASSERT_EQ("none", QorTest::steps::failureOf([&] { rti->attributeOwnershipAcquisitionIfAvailable(car, {speed}); }));
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return manager.acquired.count(car) == 1; }, 20.0))
          << "the member's attribute was not released";
    }
    member.say('q');
    EXPECT_EQ(c.resigns ? 5 : 0, member.finish());
    // The manager may own the attribute it took.
    rti->resignFederationExecution(rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// Two rows expect no effect. CANCEL_PENDING_OWNERSHIP_ACQUISITIONS and NO_ACTION say nothing about
// attributes still owned, so the member, which owns its car's speed, stays joined and later ends
// with 0. The other four must make it leave, and it ends with 5.
INSTANTIATE_TEST_SUITE_P(
    Actions, MomResignAction,
    ::testing::Values(ResignCase{"UnconditionallyDivestAttributes", rti1516e::UNCONDITIONALLY_DIVEST_ATTRIBUTES, false,
                                 true},
                      ResignCase{"DeleteObjects", rti1516e::DELETE_OBJECTS, true, true},
                      ResignCase{"CancelPendingOwnershipAcquisitions", rti1516e::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS,
                                 false, false},
                      ResignCase{"DeleteObjectsThenDivest", rti1516e::DELETE_OBJECTS_THEN_DIVEST, true, true},
                      ResignCase{"CancelThenDeleteThenDivest", rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST, true, true},
                      ResignCase{"NoAction", rti1516e::NO_ACTION, false, false}),
    [](::testing::TestParamInfo<ResignCase> const& info) { return std::string(info.param.name); });

// A subscriber of HLAmanager.HLAfederate reflects every federate object, its own included: asked for by class,
// the manager's own object carries its name, handle, type and times as the others do.
TEST(MomOwnFederateObject, TheManagerReflectsItsOwnFederateObjectAsTheOthers) {
  // The MOM is switched on in the manager itself as well, since its own federate object is the one
  // examined here.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-own-object");
    daztest::DorazadRun dorazad(dir, true, steady());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate a(watched(Mode::Dorazad, L"a", 0));
    long long joined = 0;
    a.say('j');
    ASSERT_TRUE(a.read(joined));

    Manager manager;
    auto rti = connectIn(Mode::Dorazad, manager, momSettings(0));
    rti1516e::FederateHandle const me = createAndJoin(*rti, L"manager", L"Manager");
    auto const cls = rti->getObjectClassHandle(L"HLAmanager.HLAfederate");
    std::map<std::string, rti1516e::AttributeHandle> handles;
    rti1516e::AttributeHandleSet all;
    for (char const* name : theAttributes) {
      std::string const n(name);
      // One handle goes into both containers: the set is subscribed and requested as a whole, the
      // map picks out single attributes for the checks.
      all.insert(handles[n] = rti->getAttributeHandle(cls, std::wstring(n.begin(), n.end())));
    }
    rti->subscribeObjectClassAttributes(cls, all);
    unsigned long const own = static_cast<unsigned long>(daztest::handleValue(me) & 0xFFFF);
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return manager.names.size() >= 2 && manager.objectOf(own).isValid(); }, 20.0))
        << manager.names.size();
    rti1516e::ObjectInstanceHandle const mine = manager.objectOf(own);

    rti->requestAttributeValueUpdate(cls, all, QorTest::steps::data(""));
    ASSERT_TRUE(evokeUntil(
        *rti,
        [&] {
          // Waits for all the objects, the manager's own included, whereas MomManagerFederation
          // leaves that one out. The comparisons below would otherwise meet "absent" simply
          // because the answer was still on its way.
          for (auto const& entry : manager.names)
            if (manager.latest(entry.first, handles["HLAupdatesSent"]) == "absent") return false;
          return true;
        },
        20.0))
        << "own object's reflections: " << manager.reflectionsOf(mine);
    EXPECT_EQ(momtest::hexOf(DtMomNetParameter("manager")), manager.latest(mine, handles["HLAfederateName"]));
    EXPECT_EQ(momtest::hexOf(DtMomNetHandleParameter(own)), manager.latest(mine, handles["HLAfederateHandle"]));
    EXPECT_EQ(momtest::hexOf(DtMomNetParameter("Manager")), manager.latest(mine, handles["HLAfederateType"]));
    for (char const* present : {"HLAlogicalTime", "HLAlookahead", "HLAGALT", "HLALITS", "HLAtimeManagerState"})
      EXPECT_NE("absent", manager.latest(mine, handles[present])) << present;
    // Asked for by object too.
    std::size_t const before = manager.reflectionsOf(mine);
    rti->requestAttributeValueUpdate(mine, {handles["HLAfederateType"]}, QorTest::steps::data(""));
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return manager.reflectionsOf(mine) > before; }, 20.0));

    a.say('q');
    EXPECT_EQ(0, a.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Roads");
    rti->disconnect();
    dorazad.stop();
  });
}

// Runs the faulty interactions over both networks. The lambda turns the mode into a readable
// suffix in place of the index that GoogleTest would use.
INSTANTIATE_TEST_SUITE_P(Modes, MomFaultyInteraction, ::testing::Values(Mode::Dorazad, Mode::NoDorazad),
                         [](::testing::TestParamInfo<Mode> const& info) {
                           return std::string(info.param == Mode::Dorazad ? "ThroughTheDorazad" : "WithoutTheDorazad");
                         });

// All four combinations of network and join order, written out one by one. A new field in Case
// needs its values here and a part in caseName, or two cases could end up with the same name.
INSTANTIATE_TEST_SUITE_P(Orders, MomManagerFederation,
                         ::testing::Values(Case{Mode::Dorazad, true}, Case{Mode::Dorazad, false},
                                           Case{Mode::NoDorazad, true}, Case{Mode::NoDorazad, false}),
                         caseName);

}  // namespace
