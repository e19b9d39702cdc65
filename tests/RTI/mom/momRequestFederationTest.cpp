// The answers of the MOM to a managing federate's requests, seen through the standard API: the federate a
// request names answers with its reports (publications, subscriptions, objects it may delete, updates and
// interactions sent and received, its FOM modules), before and after it publishes, updates and sends; another
// federate of the federation stays silent; the federation-level requests are answered with the module and MIM
// texts the federates hold in memory, and the synchronization point requests by the federation executive.
// Federates in processes of their own, in a private network namespace, through a real dorazad and hubrelay and
// without the dorazad.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazadFederation.h"
#include "momNetParam.h"
#include "momTestUtil.h"
#include "privateNetns.h"

namespace {

using daztest::ChildFederate;
using QorTest::steps::evokeFor;
using QorTest::steps::evokeUntil;

enum class Mode { Dorazad, NoDorazad };

std::string settingsText(Mode mode, std::string const& extra) {
  if (mode == Mode::Dorazad) {
    std::wstring const wide = daztest::federateSettings(true, extra);
    return std::string(wide.begin(), wide.end());
  }
  std::wstring const plain = QorTest::steps::withoutDorazad(L"239.17.0.35", 27435);
  return std::string(plain.begin(), plain.end()) + " (setqb RTI_enableFederateHeartbeat 0)\n" + extra;
}

std::string const theMom = "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_momFederateUpdateInterval 0)\n";
// The module reports carry whole module texts, the standard MIM's among them (above 64 KiB): the large value form,
// which every member of the federation must share (the dorazad of these tests keeps the default form).
std::string const theLargeValues = "(setqb RTI_use32BitsForValueSize 1)\n";

std::unique_ptr<rti1516e::RTIambassador> connectIn(Mode mode, rti1516e::FederateAmbassador& federate, int model = 0,
                                                   bool largeValues = false) {
  std::string const text = settingsText(mode, theMom + (largeValues ? theLargeValues : std::string()) +
                                                  "(setqb RTI_processingModel " + std::to_string(model) + ")\n");
  return daztest::connectedWith(federate, std::wstring(text.begin(), text.end()));
}

rti1516e::FederateHandle createAndJoin(rti1516e::RTIambassador& rti, std::wstring const& module,
                                       std::wstring const& name) {
  try {
    rti.createFederationExecution(L"Requests", module);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  return rti.joinFederationExecution(name, L"Driver", L"Requests", {module});
}

unsigned long numberOf(rti1516e::FederateHandle const& handle) {
  return static_cast<unsigned long>(daztest::handleValue(handle) & 0xFFFF);
}

long const theUpdates = 3;
long const theFires = 2;

// A watched federate: joins on 'j' and reports its number; on 'p' publishes Vehicle and Fire, subscribes
// Vehicle.position and Fire, registers one Vehicle, updates it three times (speed best effort, position
// reliable) and sends Fire twice, then reports 1; resigns on 'q'.
std::function<int(ChildFederate&)> watched(Mode mode, std::wstring module, std::wstring name, int model = 0,
                                           bool largeValues = false) {
  return [mode, module, name, model, largeValues](ChildFederate& self) {
    rti1516e::NullFederateAmbassador federate;
    if (self.awaitWord() != 'j') return 2;
    auto rti = connectIn(mode, federate, model, largeValues);
    self.report(static_cast<long long>(numberOf(createAndJoin(*rti, module, name))));
    for (;;) {
      char const word = self.evokeUntilWord(*rti, 50.0);
      if (word == 'q') break;
      if (word != 'p') return 3;
      auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
      auto const speed = rti->getAttributeHandle(vehicle, L"speed");
      auto const position = rti->getAttributeHandle(vehicle, L"position");
      auto const fire = rti->getInteractionClassHandle(L"Fire");
      auto const target = rti->getParameterHandle(fire, L"target");
      rti->publishObjectClassAttributes(vehicle, {speed, position});
      rti->publishInteractionClass(fire);
      rti->subscribeObjectClassAttributes(vehicle, {position});
      rti->subscribeInteractionClass(fire);
      auto const object = rti->registerObjectInstance(vehicle);
      for (long i = 0; i < theUpdates; ++i)
        rti->updateAttributeValues(object,
                                   {{speed, QorTest::steps::data("fast")}, {position, QorTest::steps::data("here")}},
                                   QorTest::steps::data(""));
      for (long i = 0; i < theFires; ++i)
        rti->sendInteraction(fire, {{target, QorTest::steps::data("x")}}, QorTest::steps::data(""));
      self.report(1);
    }
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
    rti->disconnect();
    return 0;
  };
}

// ---- reading the reports -------------------------------------------------------------------------------------

using Bytes = std::string;

Bytes bytesOf(rti1516e::VariableLengthData const& value) {
  return Bytes(static_cast<char const*>(value.data()), value.size());
}

unsigned long word(Bytes const& b, std::size_t at) {
  if (at + 4 > b.size()) return 0xFFFFFFFFul;
  return (static_cast<unsigned long>(static_cast<unsigned char>(b[at])) << 24) |
         (static_cast<unsigned long>(static_cast<unsigned char>(b[at + 1])) << 16) |
         (static_cast<unsigned long>(static_cast<unsigned char>(b[at + 2])) << 8) |
         static_cast<unsigned long>(static_cast<unsigned char>(b[at + 3]));
}

// A tally list: handle to count.
std::map<unsigned long, long> tallyOf(Bytes const& b) {
  std::map<unsigned long, long> out;
  unsigned long const n = word(b, 0);
  for (unsigned long i = 0; i < n && 4 + 12 * (i + 1) <= b.size(); ++i)
    out[word(b, 4 + 12 * i + 4)] = static_cast<long>(word(b, 4 + 12 * i + 8));
  return out;
}

// A list of handles (a count, then per handle its length 4 and the handle).
std::vector<unsigned long> handlesOf(Bytes const& b) {
  std::vector<unsigned long> out;
  unsigned long const n = word(b, 0);
  for (unsigned long i = 0; i < n && 4 + 8 * (i + 1) <= b.size(); ++i) out.push_back(word(b, 4 + 8 * i + 4));
  return out;
}

unsigned long handleOf(Bytes const& b) { return word(b, 0) == 4 && b.size() == 8 ? word(b, 4) : 0xFFFFFFFFul; }

std::wstring textOf(Bytes const& b) {
  std::wstring text = L"undecodable";
  DtMomNetParameter(b.data(), static_cast<int>(b.size()), nullptr).getValue(text);
  return text;
}

// One received report: its class's name and its values by parameter name.
struct Report {
  std::wstring cls;
  std::map<std::wstring, Bytes> values;
  bool has(std::wstring const& p) const { return values.count(p) != 0; }
  Bytes const& at(std::wstring const& p) const {
    static Bytes const none;
    auto const found = values.find(p);
    return found == values.end() ? none : found->second;
  }
};

class Manager : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle c, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    Report r;
    r.cls = rti->getInteractionClassName(c);
    for (auto const& entry : values) r.values[rti->getParameterName(c, entry.first)] = bytesOf(entry.second);
    reports.push_back(r);
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    discovered.push_back(o);
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle o, rti1516e::ObjectClassHandle c, std::wstring const& n,
                              rti1516e::FederateHandle) override {
    discoverObjectInstance(o, c, n);
  }
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    announced.insert(label);
  }

  // The reports of the class (its last name), in their order.
  std::vector<Report> of(std::wstring const& shortName) const {
    std::vector<Report> out;
    for (Report const& r : reports)
      if (r.cls.size() >= shortName.size() &&
          r.cls.compare(r.cls.size() - shortName.size(), shortName.size(), shortName) == 0)
        out.push_back(r);
    return out;
  }

  rti1516e::RTIambassador* rti = nullptr;
  std::vector<Report> reports;
  std::set<std::wstring> announced;
  std::vector<rti1516e::ObjectInstanceHandle> discovered;
};

std::wstring const theFederateReport = L"HLAmanager.HLAfederate.HLAreport.";

char const* const theReports[] = {
    "HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassPublication",
    "HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassSubscription",
    "HLAmanager.HLAfederate.HLAreport.HLAreportInteractionPublication",
    "HLAmanager.HLAfederate.HLAreport.HLAreportInteractionSubscription",
    "HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesThatCanBeDeleted",
    "HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesUpdated",
    "HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesReflected",
    "HLAmanager.HLAfederate.HLAreport.HLAreportReflectionsReceived",
    "HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstanceInformation",
    "HLAmanager.HLAfederate.HLAreport.HLAreportUpdatesSent",
    "HLAmanager.HLAfederate.HLAreport.HLAreportInteractionsSent",
    "HLAmanager.HLAfederate.HLAreport.HLAreportInteractionsReceived",
    "HLAmanager.HLAfederate.HLAreport.HLAreportFOMmoduleData",
    "HLAmanager.HLAfederation.HLAreport.HLAreportFOMmoduleData",
    "HLAmanager.HLAfederation.HLAreport.HLAreportMIMdata",
    "HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPoints",
    "HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPointStatus",
};

std::wstring wide(char const* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// The mode, and the processing model of the watched federates, whose MOM managers answer on the thread that
// takes messages in.
struct Case {
  Mode mode;
  int model;
};

class MomRequestFederation : public ::testing::TestWithParam<Case> {};

TEST_P(MomRequestFederation, TheNamedFederateAnswersWithItsReportsBeforeAndAfterItPublishes) {
  Mode const mode = GetParam().mode;
  int const model = GetParam().model;
  bool const reliable = mode == Mode::Dorazad;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-request");
    // The module the federation uses, in a file that is changed once everybody has joined: the answers come
    // from what the federates read at their joins, never from a file opened for a request.
    std::string module;
    {
      std::ifstream in(QOR_TEST_DATA_DIR "/vehicles.xml", std::ios::binary);
      module.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(module.empty());
    std::string const path = dir.path() + "/vehicles.xml";
    std::ofstream(path, std::ios::binary) << module;
    std::wstring const modulePath(path.begin(), path.end());

    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (mode == Mode::Dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir, true);
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    ChildFederate t(watched(mode, modulePath, L"t", model, true));
    ChildFederate u(watched(mode, modulePath, L"u", model, true));
    long long tNumber = 0, uNumber = 0;
    t.say('j');
    ASSERT_TRUE(t.read(tNumber));
    u.say('j');
    ASSERT_TRUE(u.read(uNumber));

    Manager manager;
    auto rti = connectIn(mode, manager, 0, true);
    manager.rti = rti.get();
    createAndJoin(*rti, modulePath, L"manager");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "<not a module/>";
    for (char const* name : theReports) rti->subscribeInteractionClass(rti->getInteractionClassHandle(wide(name)));
    auto const request = [&](std::wstring const& shortName) {
      auto const cls = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLArequest." + shortName);
      rti->publishInteractionClass(cls);
      return cls;
    };
    auto const publications = request(L"HLArequestPublications");
    auto const subscriptions = request(L"HLArequestSubscriptions");
    auto const owned = request(L"HLArequestObjectInstancesThatCanBeDeleted");
    auto const updates = request(L"HLArequestUpdatesSent");
    auto const sent = request(L"HLArequestInteractionsSent");
    auto const received = request(L"HLArequestInteractionsReceived");
    auto const fomModule = request(L"HLArequestFOMmoduleData");
    auto const fire = rti->getInteractionClassHandle(L"Fire");
    rti->publishInteractionClass(fire);
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    unsigned long const vehicleNumber = rti1516e::makeObjectClassHandleImpl(vehicle);
    unsigned long const fireNumber = rti1516e::makeInteractionClassHandleImpl(fire);
    unsigned long const speedNumber = rti1516e::makeAttributeHandleImpl(rti->getAttributeHandle(vehicle, L"speed"));
    unsigned long const positionNumber =
        rti1516e::makeAttributeHandleImpl(rti->getAttributeHandle(vehicle, L"position"));
    evokeFor(*rti, 1.0);

    auto const ask = [&](rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap extra,
                         std::size_t expected) {
      manager.reports.clear();
      extra[rti->getParameterHandle(cls, L"HLAfederate")] =
          rti1516e::VariableLengthData(DtMomNetHandleParameter(static_cast<unsigned long>(tNumber)).bytes(), 8);
      rti->sendInteraction(cls, extra, QorTest::steps::data(""));
      bool const all = evokeUntil(
          *rti, [&] { return manager.reports.size() >= expected; }, 20.0);
      // Time for an answer that should not come.
      evokeFor(*rti, 0.5);
      EXPECT_TRUE(all) << manager.reports.size() << " of " << expected;
      EXPECT_EQ(expected, manager.reports.size());
      for (Report const& r : manager.reports) {
        // Every federate-level report is t's, none is u's.
        EXPECT_EQ(static_cast<unsigned long>(tNumber), handleOf(r.at(L"HLAfederate")));
      }
      return manager.reports;
    };

    // Before t publishes: nothing published, subscribed, owned, updated or sent.
    {
      SCOPED_TRACE("before");
      std::vector<Report> got = ask(publications, {}, 2);
      ASSERT_EQ(2u, got.size());
      EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassPublication", got[0].cls);
      EXPECT_EQ(0ul, word(got[0].at(L"HLAnumberOfClasses"), 0));
      EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionPublication", got[1].cls);
      EXPECT_TRUE(handlesOf(got[1].at(L"HLAinteractionClassList")).empty());

      got = ask(subscriptions, {}, 2);
      ASSERT_EQ(2u, got.size());
      EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassSubscription", got[0].cls);
      EXPECT_EQ(0ul, word(got[0].at(L"HLAnumberOfClasses"), 0));
      EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionSubscription", got[1].cls);

      got = ask(owned, {}, 1);
      ASSERT_EQ(1u, got.size());
      EXPECT_EQ(0u, tallyOf(got[0].at(L"HLAobjectInstanceCounts")).count(vehicleNumber));

      got = ask(updates, {}, 2);
      ASSERT_EQ(2u, got.size());
      for (Report const& r : got) EXPECT_EQ(0u, tallyOf(r.at(L"HLAupdateCounts")).count(vehicleNumber));

      got = ask(sent, {}, 2);
      ASSERT_EQ(2u, got.size());
      for (Report const& r : got) EXPECT_EQ(0u, tallyOf(r.at(L"HLAinteractionCounts")).count(fireNumber));
    }

    // t publishes, registers, updates and sends; the manager sends it Fire twice.
    t.say('p');
    long long done = 0;
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return t.read(done, 1); }, 20.0));
    auto const target = rti->getParameterHandle(fire, L"target");
    for (long i = 0; i < theFires; ++i)
      rti->sendInteraction(fire, {{target, QorTest::steps::data("y")}}, QorTest::steps::data(""));
    evokeFor(*rti, 1.0);

    {
      SCOPED_TRACE("after");
      std::vector<Report> got = ask(publications, {}, 2);
      ASSERT_EQ(2u, got.size());
      EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectClassPublication", got[0].cls);
      EXPECT_EQ(1ul, word(got[0].at(L"HLAnumberOfClasses"), 0));
      EXPECT_EQ(vehicleNumber, handleOf(got[0].at(L"HLAobjectClass")));
      std::vector<unsigned long> attributes = handlesOf(got[0].at(L"HLAattributeList"));
      // HLAprivilegeToDeleteObject (0) is published with the class.
      EXPECT_EQ((std::set<unsigned long>{0, speedNumber, positionNumber}),
                std::set<unsigned long>(attributes.begin(), attributes.end()));
      EXPECT_EQ(std::vector<unsigned long>{fireNumber}, handlesOf(got[1].at(L"HLAinteractionClassList")));

      got = ask(subscriptions, {}, 2);
      ASSERT_EQ(2u, got.size());
      // (class, active) entries.
      EXPECT_EQ((std::map<unsigned long, long>{{fireNumber, 1}}), tallyOf(got[1].at(L"HLAinteractionClassList")));
      // The object class subscriptions are read from the region sets data distribution management keeps,
      // which a federate without the dorazad does not run.
      if (mode == Mode::Dorazad) {
        EXPECT_EQ(1ul, word(got[0].at(L"HLAnumberOfClasses"), 0));
        EXPECT_EQ(vehicleNumber, handleOf(got[0].at(L"HLAobjectClass")));
        EXPECT_EQ(std::vector<unsigned long>{positionNumber}, handlesOf(got[0].at(L"HLAattributeList")));
        EXPECT_EQ(momtest::hexOf(DtMomNetParameter(true)),
                  momtest::hexOf(got[0].at(L"HLAactive").data(), static_cast<int>(got[0].at(L"HLAactive").size())));
      }

      got = ask(owned, {}, 1);
      ASSERT_EQ(1u, got.size());
      EXPECT_EQ(1l, tallyOf(got[0].at(L"HLAobjectInstanceCounts"))[vehicleNumber]);

      // Best effort (speed) first, then reliable (position).
      got = ask(updates, {}, 2);
      ASSERT_EQ(2u, got.size());
      EXPECT_EQ(L"HLAbestEffort", textOf(got[0].at(L"HLAtransportation")));
      EXPECT_EQ(L"HLAreliable", textOf(got[1].at(L"HLAtransportation")));
      // Without the dorazad every update goes best effort.
      EXPECT_EQ(reliable ? theUpdates : 2 * theUpdates, tallyOf(got[0].at(L"HLAupdateCounts"))[vehicleNumber]);
      EXPECT_EQ(reliable ? theUpdates : 0, tallyOf(got[1].at(L"HLAupdateCounts"))[vehicleNumber]);

      // Reliable first: Fire is reliable.
      got = ask(sent, {}, 2);
      ASSERT_EQ(2u, got.size());
      EXPECT_EQ(L"HLAreliable", textOf(got[0].at(L"HLAtransportation")));
      EXPECT_EQ(theFires, tallyOf(got[0].at(L"HLAinteractionCounts"))[fireNumber]);
      EXPECT_EQ(0u, tallyOf(got[1].at(L"HLAinteractionCounts")).count(fireNumber));

      // Counted by how they arrived: without the dorazad best effort.
      got = ask(received, {}, 2);
      ASSERT_EQ(2u, got.size());
      EXPECT_EQ(L"HLAreliable", textOf(got[0].at(L"HLAtransportation")));
      EXPECT_EQ(L"HLAbestEffort", textOf(got[1].at(L"HLAtransportation")));
      EXPECT_EQ(theFires, tallyOf(got[reliable ? 0 : 1].at(L"HLAinteractionCounts"))[fireNumber]);
      EXPECT_EQ(0u, tallyOf(got[reliable ? 1 : 0].at(L"HLAinteractionCounts")).count(fireNumber));
    }

    // t's module as it read it at its join, though the file now holds something else; a module it did not
    // give: the indicator, no text.
    {
      SCOPED_TRACE("modules");
      auto const indicator = rti->getParameterHandle(fomModule, L"HLAFOMmoduleIndicator");
      std::vector<Report> got =
          ask(fomModule, {{indicator, rti1516e::VariableLengthData(DtMomNetParameter(0ul).bytes(), 4)}}, 1);
      ASSERT_EQ(1u, got.size());
      EXPECT_EQ(0ul, word(got[0].at(L"HLAFOMmoduleIndicator"), 0));
      EXPECT_EQ(std::wstring(module.begin(), module.end()), textOf(got[0].at(L"HLAFOMmoduleData")));
      got = ask(fomModule, {{indicator, rti1516e::VariableLengthData(DtMomNetParameter(7ul).bytes(), 4)}}, 1);
      ASSERT_EQ(1u, got.size());
      EXPECT_EQ(7ul, word(got[0].at(L"HLAFOMmoduleIndicator"), 0));
      EXPECT_EQ(L"", textOf(got[0].at(L"HLAFOMmoduleData")));
    }

    // The federation-level requests name no federate: each other federate answers from the modules it holds.
    {
      SCOPED_TRACE("federation");
      auto const federationModule =
          rti->getInteractionClassHandle(L"HLAmanager.HLAfederation.HLArequest.HLArequestFOMmoduleData");
      auto const mim = rti->getInteractionClassHandle(L"HLAmanager.HLAfederation.HLArequest.HLArequestMIMdata");
      rti->publishInteractionClass(federationModule);
      rti->publishInteractionClass(mim);
      evokeFor(*rti, 0.5);
      // Without the dorazad every message is a datagram: a report larger than one (the standard MIM's text) is
      // not sent, with a warning, and the request goes unanswered.
      auto const askFederation = [&](rti1516e::InteractionClassHandle cls,
                                     rti1516e::ParameterHandleValueMap const& values, bool mayBeTooLarge = false) {
        manager.reports.clear();
        rti->sendInteraction(cls, values, QorTest::steps::data(""));
        bool const both = evokeUntil(
            *rti, [&] { return manager.reports.size() >= 2; }, mayBeTooLarge ? 3.0 : 20.0);
        evokeFor(*rti, 0.5);
        if (mayBeTooLarge && manager.reports.empty()) return manager.reports;
        EXPECT_TRUE(both) << manager.reports.size();
        // t and u; never the manager itself, also where the network hands its own messages back to it.
        EXPECT_EQ(2u, manager.reports.size());
        for (Report const& r : manager.reports) EXPECT_EQ(manager.reports.front().values, r.values);
        return manager.reports;
      };
      bool const datagrams = mode == Mode::NoDorazad;
      auto const indicator = rti->getParameterHandle(federationModule, L"HLAFOMmoduleIndicator");
      for (Report const& r : askFederation(
               federationModule, {{indicator, rti1516e::VariableLengthData(DtMomNetParameter(9ul).bytes(), 4)}})) {
        EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportFOMmoduleData", r.cls);
        EXPECT_EQ(9ul, word(r.at(L"HLAFOMmoduleIndicator"), 0));
        EXPECT_EQ(L"", textOf(r.at(L"HLAFOMmoduleData")));
        EXPECT_FALSE(r.has(L"HLAfederate"));
      }
      bool vehicles = false;
      for (unsigned long i = 0; i < 3; ++i) {
        for (Report const& r :
             askFederation(federationModule,
                           {{indicator, rti1516e::VariableLengthData(DtMomNetParameter(i).bytes(), 4)}}, datagrams)) {
          EXPECT_EQ(i, word(r.at(L"HLAFOMmoduleIndicator"), 0));
          vehicles = vehicles || textOf(r.at(L"HLAFOMmoduleData")) == std::wstring(module.begin(), module.end());
        }
      }
      EXPECT_TRUE(vehicles) << "the federation's module as read at the joins";
      // The standard MIM, read from beside the programs, comes whole.
      for (Report const& r : askFederation(mim, {}, datagrams)) {
        EXPECT_EQ(L"HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportMIMdata", r.cls);
        EXPECT_NE(std::wstring::npos, textOf(r.at(L"HLAMIMdata")).find(L"<name>HLAstandardMIM</name>"));
      }
    }

    for (ChildFederate* f : {&t, &u}) {
      f->say('q');
      EXPECT_EQ(0, f->finish());
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    if (mode == Mode::Dorazad) daztest::destroyOnceResigned(*rti, L"Requests");
    rti->disconnect();
    if (dorazad) dorazad->stop();
  });
}

// HLArequestObjectInstanceInformation reaches every federate: the federate named answers for an object it knows;
// for one it has not discovered, the federate holding the object's privilege to delete answers on its behalf
// with the registered class alone; for a federate that knows the object, or an object nobody has, nobody else
// answers. The object counts of the federate that registered and updated the object.
TEST_P(MomRequestFederation, ObjectInformationComesFromTheNamedFederateOrOnItsBehalfFromTheOwner) {
  Mode const mode = GetParam().mode;
  int const model = GetParam().model;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-request-object");
    std::wstring const modulePath(daztest::theVehicles);
    std::unique_ptr<daztest::DorazadRun> dorazad;
    if (mode == Mode::Dorazad) {
      dorazad = std::make_unique<daztest::DorazadRun>(dir, true);
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    ChildFederate t(watched(mode, modulePath, L"t", model));
    ChildFederate u(watched(mode, modulePath, L"u", model));
    long long tNumber = 0, uNumber = 0;
    t.say('j');
    ASSERT_TRUE(t.read(tNumber));
    u.say('j');
    ASSERT_TRUE(u.read(uNumber));

    Manager manager;
    auto rti = connectIn(mode, manager);
    manager.rti = rti.get();
    unsigned long const managerNumber = numberOf(createAndJoin(*rti, modulePath, L"manager"));
    for (char const* name : theReports) rti->subscribeInteractionClass(rti->getInteractionClassHandle(wide(name)));
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    auto const speed = rti->getAttributeHandle(vehicle, L"speed");
    auto const position = rti->getAttributeHandle(vehicle, L"position");
    rti->subscribeObjectClassAttributes(vehicle, {position});
    auto const requestOf = [&](std::wstring const& shortName) {
      auto const cls = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLArequest." + shortName);
      rti->publishInteractionClass(cls);
      return cls;
    };
    auto const information = requestOf(L"HLArequestObjectInstanceInformation");
    auto const updated = requestOf(L"HLArequestObjectInstancesUpdated");
    auto const reflected = requestOf(L"HLArequestObjectInstancesReflected");
    auto const reflections = requestOf(L"HLArequestReflectionsReceived");
    evokeFor(*rti, 0.5);

    // t registers and updates a Vehicle; u never subscribes to it.
    t.say('p');
    long long done = 0;
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return t.read(done, 1); }, 20.0));
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return !manager.discovered.empty(); }, 20.0));
    unsigned long const object = rti1516e::makeObjectInstanceHandleImpl(manager.discovered.front());
    unsigned long const vehicleNumber = rti1516e::makeObjectClassHandleImpl(vehicle);
    evokeFor(*rti, 0.5);

    auto const send = [&](rti1516e::InteractionClassHandle cls, unsigned long federate, bool withObject,
                          unsigned long instance) {
      rti1516e::ParameterHandleValueMap values;
      values[rti->getParameterHandle(cls, L"HLAfederate")] =
          rti1516e::VariableLengthData(DtMomNetHandleParameter(federate).bytes(), 8);
      if (withObject)
        values[rti->getParameterHandle(cls, L"HLAobjectInstance")] =
            rti1516e::VariableLengthData(DtMomNetHandleParameter(instance).bytes(), 8);
      rti->sendInteraction(cls, values, QorTest::steps::data(""));
    };
    auto const ask = [&](rti1516e::InteractionClassHandle cls, unsigned long federate, bool withObject) {
      manager.reports.clear();
      send(cls, federate, withObject, object);
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return !manager.reports.empty(); }, 20.0));
      evokeFor(*rti, 1.0);
      return manager.reports;
    };

    std::vector<Report> got = ask(information, static_cast<unsigned long>(tNumber), true);
    ASSERT_EQ(1u, got.size()) << "from t alone";
    EXPECT_EQ(static_cast<unsigned long>(tNumber), handleOf(got[0].at(L"HLAfederate")));
    EXPECT_EQ(object, handleOf(got[0].at(L"HLAobjectInstance")));
    EXPECT_EQ(vehicleNumber, handleOf(got[0].at(L"HLAregisteredClass")));
    EXPECT_EQ(vehicleNumber, handleOf(got[0].at(L"HLAknownClass")));
    std::vector<unsigned long> const ownedList = handlesOf(got[0].at(L"HLAownedInstanceAttributeList"));
    std::set<unsigned long> const owned(ownedList.begin(), ownedList.end());
    EXPECT_EQ(1u, owned.count(rti1516e::makeAttributeHandleImpl(speed)));
    EXPECT_EQ(1u, owned.count(rti1516e::makeAttributeHandleImpl(position)));

    // The owner answers only for a federate it knows to be in the federation, through the dorazad and without.
    {
      got = ask(information, static_cast<unsigned long>(uNumber), true);
      ASSERT_EQ(1u, got.size()) << "from t, for u";
      EXPECT_EQ(static_cast<unsigned long>(uNumber), handleOf(got[0].at(L"HLAfederate")));
      EXPECT_EQ(object, handleOf(got[0].at(L"HLAobjectInstance")));
      EXPECT_EQ(vehicleNumber, handleOf(got[0].at(L"HLAregisteredClass")));
      EXPECT_FALSE(got[0].has(L"HLAknownClass"));
      EXPECT_TRUE(handlesOf(got[0].at(L"HLAownedInstanceAttributeList")).empty());
    }

    // Nobody answers on behalf of a federate that knows the object, nor for an object nobody registered. The
    // reports t sends for a request to it afterwards mark the point by which a stray answer would have come.
    // Where the network hands the manager its own request back, its MOM answers it as the federate named.
    struct Silent {
      char const* what;
      unsigned long federate;
      unsigned long instance;
      std::size_t mostAnswers;
    } const silent[] = {{"the manager, which discovered the object", managerNumber, object, 1},
                        {"u, for an object nobody registered", static_cast<unsigned long>(uNumber), object + 1000, 0}};
    for (Silent const& row : silent) {
      SCOPED_TRACE(row.what);
      manager.reports.clear();
      send(information, row.federate, true, row.instance);
      send(reflections, static_cast<unsigned long>(tNumber), false, 0);
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return manager.of(L"HLAreportReflectionsReceived").size() >= 2; }, 20.0));
      evokeFor(*rti, 0.5);
      got = manager.of(L"HLAreportObjectInstanceInformation");
      EXPECT_LE(got.size(), row.mostAnswers);
      for (Report const& r : got) {
        EXPECT_EQ(row.federate, handleOf(r.at(L"HLAfederate")));
        EXPECT_TRUE(r.has(L"HLAknownClass")) << "an answer on the federate's behalf";
      }
    }

    got = ask(updated, static_cast<unsigned long>(tNumber), false);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(1l, tallyOf(got[0].at(L"HLAobjectInstanceCounts"))[vehicleNumber]);
    got = ask(reflected, static_cast<unsigned long>(tNumber), false);
    ASSERT_EQ(1u, got.size());
    EXPECT_EQ(0u, tallyOf(got[0].at(L"HLAobjectInstanceCounts")).count(vehicleNumber));
    got = ask(reflections, static_cast<unsigned long>(tNumber), false);
    ASSERT_EQ(2u, got.size());
    EXPECT_EQ(L"HLAreliable", textOf(got[0].at(L"HLAtransportation")));
    EXPECT_EQ(L"HLAbestEffort", textOf(got[1].at(L"HLAtransportation")));
    for (Report const& r : got) EXPECT_EQ(0u, tallyOf(r.at(L"HLAreflectCounts")).count(vehicleNumber));

    for (ChildFederate* f : {&t, &u}) {
      f->say('q');
      EXPECT_EQ(0, f->finish());
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    if (mode == Mode::Dorazad) daztest::destroyOnceResigned(*rti, L"Requests");
    rti->disconnect();
    if (dorazad) dorazad->stop();
  });
}

// The synchronization point requests are answered by the federation executive for the requester: its own MOM
// manager sends the query when the federate sends the request, once.
TEST(MomRequestSyncPointFederation, TheExecutiveReportsThePointsAndTheirStatus) {
  Mode const mode = Mode::Dorazad;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-request-sync");
    std::wstring const modulePath(daztest::theVehicles);
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate t(watched(mode, modulePath, L"t"));
    ChildFederate u(watched(mode, modulePath, L"u"));
    long long tNumber = 0, uNumber = 0;
    t.say('j');
    ASSERT_TRUE(t.read(tNumber));
    u.say('j');
    ASSERT_TRUE(u.read(uNumber));
    Manager manager;
    auto rti = connectIn(mode, manager);
    manager.rti = rti.get();
    unsigned long const m = numberOf(createAndJoin(*rti, modulePath, L"manager"));
    for (char const* name : theReports) rti->subscribeInteractionClass(rti->getInteractionClassHandle(wide(name)));
    // The synchronization point requests are answered by the federation executive.
    {
      rti->registerFederationSynchronizationPoint(L"alpha", QorTest::steps::data(""));
      ASSERT_TRUE(evokeUntil(
          *rti, [&] { return manager.announced.count(L"alpha") == 1; }, 20.0));
      auto const points =
          rti->getInteractionClassHandle(L"HLAmanager.HLAfederation.HLArequest.HLArequestSynchronizationPoints");
      auto const status =
          rti->getInteractionClassHandle(L"HLAmanager.HLAfederation.HLArequest.HLArequestSynchronizationPointStatus");
      rti->publishInteractionClass(points);
      rti->publishInteractionClass(status);
      evokeFor(*rti, 0.5);
      manager.reports.clear();
      rti->sendInteraction(points, {}, QorTest::steps::data(""));
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return !manager.of(L"HLAreportSynchronizationPoints").empty(); }, 20.0));
      evokeFor(*rti, 0.5);
      std::vector<Report> got = manager.of(L"HLAreportSynchronizationPoints");
      ASSERT_EQ(1u, got.size());
      std::vector<std::wstring> labels;
      DtMomNetParameter(got[0].at(L"HLAsyncPoints").data(), static_cast<int>(got[0].at(L"HLAsyncPoints").size()),
                        nullptr)
          .getValue(labels);
      EXPECT_EQ(std::vector<std::wstring>{L"alpha"}, labels);

      manager.reports.clear();
      rti->sendInteraction(status, {}, QorTest::steps::data(""));
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return !manager.of(L"HLAreportSynchronizationPointStatus").empty(); }, 20.0));
      evokeFor(*rti, 0.5);
      got = manager.of(L"HLAreportSynchronizationPointStatus");
      ASSERT_EQ(1u, got.size());
      EXPECT_EQ(L"alpha", textOf(got[0].at(L"HLAsyncPointName")));
      // Nobody has achieved it: every federate is moving to it (2).
      EXPECT_EQ((std::map<unsigned long, long>{
                    {m, 2}, {static_cast<unsigned long>(tNumber), 2}, {static_cast<unsigned long>(uNumber), 2}}),
                tallyOf(got[0].at(L"HLAsyncPointFederates")));
    }

    for (ChildFederate* f : {&t, &u}) {
      f->say('q');
      EXPECT_EQ(0, f->finish());
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    daztest::destroyOnceResigned(*rti, L"Requests");
    rti->disconnect();
    dorazad.stop();
  });
}

// Without the dorazad the requester's MOM sends its query all the same, and nobody answers: no report and no
// MOM exception, from the requester or any other federate. A request for t's publications, sent after it and
// answered by t, marks the point by which anything the synchronization point request caused would have come.
TEST(MomRequestSyncPointFederation, WithoutTheExecutiveTheQueryGoesOutAndNobodyAnswers) {
  Mode const mode = Mode::NoDorazad;
  QOR_RUN_IN_PRIVATE_NETNS({
    std::wstring const modulePath(daztest::theVehicles);
    ChildFederate t(watched(mode, modulePath, L"t"));
    long long tNumber = 0;
    t.say('j');
    ASSERT_TRUE(t.read(tNumber));
    Manager manager;
    auto rti = connectIn(mode, manager);
    manager.rti = rti.get();
    createAndJoin(*rti, modulePath, L"manager");
    rti->subscribeInteractionClass(
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportMOMexception"));
    for (char const* name : theReports) rti->subscribeInteractionClass(rti->getInteractionClassHandle(wide(name)));
    auto const publications =
        rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLArequest.HLArequestPublications");
    rti->publishInteractionClass(publications);
    rti1516e::ParameterHandleValueMap toT;
    toT[rti->getParameterHandle(publications, L"HLAfederate")] =
        rti1516e::VariableLengthData(DtMomNetHandleParameter(static_cast<unsigned long>(tNumber)).bytes(), 8);
    for (std::wstring const request : {L"HLArequestSynchronizationPoints", L"HLArequestSynchronizationPointStatus"}) {
      std::string const requestName(request.begin(), request.end());
      auto const cls = rti->getInteractionClassHandle(L"HLAmanager.HLAfederation.HLArequest." + request);
      rti->publishInteractionClass(cls);
      evokeFor(*rti, 0.5);
      manager.reports.clear();
      {
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        rti->sendInteraction(cls, {}, QorTest::steps::data(""));
        EXPECT_TRUE(verbose.contains("RTI MOM: Received HLAinteractionRoot.HLAmanager.HLAfederation.HLArequest." +
                                     requestName + "\n"))
            << requestName << ": " << verbose.text();
      }
      rti->sendInteraction(publications, toT, QorTest::steps::data(""));
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return !manager.of(L"HLAreportInteractionPublication").empty(); }, 20.0))
          << requestName;
      EXPECT_TRUE(manager.of(L"HLAreportMOMexception").empty()) << requestName;
      EXPECT_TRUE(manager.of(L"HLAreportSynchronizationPoints").empty()) << requestName;
      EXPECT_TRUE(manager.of(L"HLAreportSynchronizationPointStatus").empty()) << requestName;
    }
    t.say('q');
    EXPECT_EQ(0, t.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, MomRequestFederation,
                         ::testing::Values(Case{Mode::Dorazad, 0}, Case{Mode::NoDorazad, 0}, Case{Mode::Dorazad, 2},
                                           Case{Mode::NoDorazad, 3}),
                         [](::testing::TestParamInfo<Case> const& info) {
                           return std::string(info.param.mode == Mode::Dorazad ? "ThroughTheDorazad"
                                                                               : "WithoutTheDorazad") +
                                  "Model" + std::to_string(info.param.model);
                         });

}  // namespace
