// The answer to HLArequestSubscriptions of a federate that subscribes one object class both actively and
// passively, and interaction classes of both kinds: one object class subscription report per kind, each counting
// both, the active one first, then one interaction subscription report whose two lists keep the kinds apart.
// Federates in processes of their own, in a private network namespace, through a real dorazad and hubrelay (the
// object class subscriptions are read from the region sets that data distribution management keeps there).
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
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

std::unique_ptr<rti1516e::RTIambassador> connectIn(rti1516e::FederateAmbassador& federate) {
  return daztest::connected(federate, true,
                            "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_momFederateUpdateInterval 0)\n");
}

rti1516e::FederateHandle createAndJoin(rti1516e::RTIambassador& rti, std::wstring const& name) {
  try {
    rti.createFederationExecution(L"Subscriptions", daztest::theVehicles);
  } catch (rti1516e::FederationExecutionAlreadyExists const&) {
  }
  return rti.joinFederationExecution(name, L"Driver", L"Subscriptions", {daztest::theVehicles});
}

unsigned long numberOf(rti1516e::FederateHandle const& handle) {
  return static_cast<unsigned long>(daztest::handleValue(handle) & 0xFFFF);
}

std::wstring const theSentReport = L"HLAmanager.HLAfederate.HLAreport.HLAreportInteractionsSent";

// Joins on 'j' and reports its number; on 's' subscribes Vehicle.position actively and Vehicle.speed passively,
// the interactions-sent report actively and Fire passively, then reports 1; resigns on 'q'.
int watched(ChildFederate& self) {
  rti1516e::NullFederateAmbassador federate;
  if (self.awaitWord() != 'j') return 2;
  auto rti = connectIn(federate);
  self.report(static_cast<long long>(numberOf(createAndJoin(*rti, L"t"))));
  if (self.evokeUntilWord(*rti, 50.0) != 's') return 3;
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")}, true);
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")}, false);
  rti->subscribeInteractionClass(rti->getInteractionClassHandle(theSentReport), true);
  rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"Fire"), false);
  self.report(1);
  if (self.evokeUntilWord(*rti, 50.0) != 'q') return 4;
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

using Bytes = std::string;

unsigned long word(Bytes const& b, std::size_t at) {
  if (at + 4 > b.size()) return 0xFFFFFFFFul;
  unsigned long value = 0;
  for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(b[at + i]);
  return value;
}

unsigned long handleOf(Bytes const& b) { return word(b, 0) == 4 && b.size() == 8 ? word(b, 4) : 0xFFFFFFFFul; }

// A list of handles: a count, then per handle its length 4 and the handle.
std::vector<unsigned long> handlesOf(Bytes const& b) {
  std::vector<unsigned long> out;
  unsigned long const n = word(b, 0);
  for (unsigned long i = 0; i < n && 4 + 8 * (i + 1) <= b.size(); ++i) out.push_back(word(b, 4 + 8 * i + 4));
  return out;
}

// The interaction subscription list: a count, then per class its length 4, the handle and the active flag.
std::vector<std::pair<unsigned long, unsigned long>> entriesOf(Bytes const& b) {
  std::vector<std::pair<unsigned long, unsigned long>> out;
  unsigned long const n = word(b, 0);
  for (unsigned long i = 0; i < n && 4 + 12 * (i + 1) <= b.size(); ++i)
    out.emplace_back(word(b, 4 + 12 * i + 4), word(b, 4 + 12 * i + 8));
  return out;
}

struct Report {
  std::wstring cls;
  std::map<std::wstring, Bytes> values;
  Bytes at(std::wstring const& p) const {
    auto const found = values.find(p);
    return found == values.end() ? Bytes() : found->second;
  }
};

class Manager : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle c, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    Report r;
    r.cls = rti->getInteractionClassName(c);
    for (auto const& entry : values)
      r.values[rti->getParameterName(c, entry.first)] =
          Bytes(static_cast<char const*>(entry.second.data()), entry.second.size());
    reports.push_back(r);
  }
  rti1516e::RTIambassador* rti = nullptr;
  std::vector<Report> reports;
};

TEST(MomRequestSubscriptions, ActiveAndPassiveSubscriptionsAreReportedApartActiveFirst) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("mom-request-subscriptions");
    daztest::DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate t(watched);
    long long tNumber = 0;
    t.say('j');
    ASSERT_TRUE(t.read(tNumber));

    Manager manager;
    auto rti = connectIn(manager);
    manager.rti = rti.get();
    createAndJoin(*rti, L"manager");
    std::wstring const prefix = L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.";
    auto const objectReport = rti->getInteractionClassHandle(prefix + L"HLAreportObjectClassSubscription");
    auto const interactionReport = rti->getInteractionClassHandle(prefix + L"HLAreportInteractionSubscription");
    rti->subscribeInteractionClass(objectReport);
    rti->subscribeInteractionClass(interactionReport);
    auto const request = rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLArequest.HLArequestSubscriptions");
    rti->publishInteractionClass(request);
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    unsigned long const vehicleNumber = rti1516e::makeObjectClassHandleImpl(vehicle);
    unsigned long const speed = rti1516e::makeAttributeHandleImpl(rti->getAttributeHandle(vehicle, L"speed"));
    unsigned long const position = rti1516e::makeAttributeHandleImpl(rti->getAttributeHandle(vehicle, L"position"));
    unsigned long const sent = rti1516e::makeInteractionClassHandleImpl(rti->getInteractionClassHandle(theSentReport));
    unsigned long const fire = rti1516e::makeInteractionClassHandleImpl(rti->getInteractionClassHandle(L"Fire"));
    evokeFor(*rti, 0.5);

    t.say('s');
    long long done = 0;
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return t.read(done, 1); }, 20.0));
    evokeFor(*rti, 0.5);

    rti1516e::ParameterHandleValueMap values;
    values[rti->getParameterHandle(request, L"HLAfederate")] =
        rti1516e::VariableLengthData(DtMomNetHandleParameter(static_cast<unsigned long>(tNumber)).bytes(), 8);
    rti->sendInteraction(request, values, QorTest::steps::data(""));
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return manager.reports.size() >= 3; }, 20.0));
    evokeFor(*rti, 1.0);

    std::vector<Report> const& got = manager.reports;
    ASSERT_EQ(3u, got.size());
    struct Expected {
      bool active;
      unsigned long attribute;
    };
    Expected const kinds[] = {{true, position}, {false, speed}};
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(i);
      Report const& r = got[i];
      EXPECT_EQ(prefix + L"HLAreportObjectClassSubscription", r.cls);
      EXPECT_EQ(static_cast<unsigned long>(tNumber), handleOf(r.at(L"HLAfederate")));
      EXPECT_EQ(2ul, word(r.at(L"HLAnumberOfClasses"), 0)) << "both kinds count";
      EXPECT_EQ(vehicleNumber, handleOf(r.at(L"HLAobjectClass")));
      Bytes const active = r.at(L"HLAactive");
      EXPECT_EQ(momtest::hexOf(DtMomNetParameter(kinds[i].active)),
                momtest::hexOf(active.data(), static_cast<int>(active.size())));
      EXPECT_EQ(std::vector<unsigned long>{kinds[i].attribute}, handlesOf(r.at(L"HLAattributeList")));
    }
    EXPECT_EQ(prefix + L"HLAreportInteractionSubscription", got[2].cls);
    EXPECT_EQ(static_cast<unsigned long>(tNumber), handleOf(got[2].at(L"HLAfederate")));
    // The active classes first, then the passive ones; the passive list holds the passive class alone.
    EXPECT_EQ((std::vector<std::pair<unsigned long, unsigned long>>{{sent, 1}, {fire, 0}}),
              entriesOf(got[2].at(L"HLAinteractionClassList")));

    t.say('q');
    EXPECT_EQ(0, t.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
  });
}

}  // namespace
