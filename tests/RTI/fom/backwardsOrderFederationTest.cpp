// A federation whose object model keeps the file order (RTI_enableFomBackwardsCompatibility 1 without the 1.3
// interoperation, RTI_extend13and1516interop 0) through the real dorazad: the dorazad reads it at the create, each
// federate at its join, and both federates get the same class handles in the file's order, the roots at 0 and the
// reserved handles (object class 2, interaction classes 2 and 3) naming no class; with those handles they discover each
// other's objects, reflect their updates and receive their interactions. Two standard-API federates in processes of
// their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

std::wstring const theFederation = L"FileOrder";
double const theBound = 60.0;

class Member : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle cls,
                              std::wstring const&) override {
    discoveredClass = static_cast<long long>(rti1516e::makeObjectClassHandleImpl(cls));
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::ObjectClassHandle cls,
                              std::wstring const& name, rti1516e::FederateHandle) override {
    discoverObjectInstance(object, cls, name);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    for (auto const& value : values)
      reflected.push_back(std::to_string(rti1516e::makeAttributeHandleImpl(value.first)) + "=" + text(value.second));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle cls, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    for (auto const& value : values)
      received.push_back(std::to_string(rti1516e::makeInteractionClassHandleImpl(cls)) + ":" +
                         std::to_string(rti1516e::makeParameterHandleImpl(value.first)) + "=" + text(value.second));
  }

  long long discoveredClass = -1;
  std::vector<std::string> reflected, received;
};

// 1 when the handle names no object class (a reserved handle), 0 when it names one.
long long noObjectClass(rti1516e::RTIambassador& rti, unsigned long handle) {
  try {
    rti.getObjectClassName(rti1516e::makeObjectClassHandle(handle));
    return 0;
  } catch (rti1516e::InvalidObjectClassHandle const&) {
    return 1;
  }
}

long long noInteractionClass(rti1516e::RTIambassador& rti, unsigned long handle) {
  try {
    rti.getInteractionClassName(rti1516e::makeInteractionClassHandle(handle));
    return 0;
  } catch (rti1516e::InvalidInteractionClassHandle const&) {
    return 1;
  }
}

bool has(std::vector<std::string> const& list, std::string const& item) {
  for (std::string const& s : list)
    if (s == item) return true;
  return false;
}

// One member ('c' creates): it reports its handles (the two roots, Vehicle, position, Fire, target) and whether
// the reserved handles name nothing; once told 'g' it registers an object and sends its update and interaction
// again and again until it has discovered the other's object and has its update and interaction, reporting the
// class it discovered and 1 for each of the two; it leaves on 'q'.
int member(ChildFederate& self, std::wstring const& settings, bool create) {
  Member federate;
  auto rti = daztest::connectedWith(federate, settings);
  if (create) rti->createFederationExecution(theFederation, daztest::theVehicles);
  rti->joinFederationExecution(create ? L"c" : L"j", L"Ordered", theFederation, {daztest::theVehicles});
  rti1516e::ObjectClassHandle const root = rti->getObjectClassHandle(L"HLAobjectRoot");
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti1516e::InteractionClassHandle const interactionRoot = rti->getInteractionClassHandle(L"HLAinteractionRoot");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
  rti1516e::ParameterHandle const target = rti->getParameterHandle(fire, L"target");
  for (unsigned long value :
       {rti1516e::makeObjectClassHandleImpl(root), rti1516e::makeObjectClassHandleImpl(vehicle),
        rti1516e::makeAttributeHandleImpl(position), rti1516e::makeInteractionClassHandleImpl(interactionRoot),
        rti1516e::makeInteractionClassHandleImpl(fire), rti1516e::makeParameterHandleImpl(target)})
    self.report(static_cast<long long>(value));
  // The RTI's own interaction class comes after the file's, past the two reserved handles.
  self.report(noObjectClass(*rti, 2) && noInteractionClass(*rti, 2) && noInteractionClass(*rti, 3) &&
                      !noInteractionClass(*rti, 4)
                  ? 1
                  : 0);
  rti->publishObjectClassAttributes(vehicle, {position});
  rti->subscribeObjectClassAttributes(vehicle, {position});
  rti->publishInteractionClass(fire);
  rti->subscribeInteractionClass(fire);
  if (self.evokeUntilWord(*rti, theBound) != 'g') return 3;

  std::string const me = create ? "c" : "j", other = create ? "j" : "c";
  rti1516e::ObjectInstanceHandle const mine = rti->registerObjectInstance(vehicle);
  std::string const reflectedOther =
      std::to_string(rti1516e::makeAttributeHandleImpl(position)) + "=" + other + "-north";
  std::string const receivedOther = std::to_string(rti1516e::makeInteractionClassHandleImpl(fire)) + ":" +
                                    std::to_string(rti1516e::makeParameterHandleImpl(target)) + "=" + other + "-bang";
  bool reported = false;
  auto lastSend = std::chrono::steady_clock::now() - std::chrono::seconds(1);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(static_cast<int>(theBound));
  while (std::chrono::steady_clock::now() < deadline) {
    if (char const word = self.awaitWord(1)) {
      if (word == 'q') break;
      return 4;
    }
    // Sent again until the other federate has had them: the first may go before its subscription arrived.
    if (std::chrono::steady_clock::now() - lastSend > std::chrono::milliseconds(300)) {
      rti->updateAttributeValues(mine, {{position, data(me + "-north")}}, data("u"));
      rti->sendInteraction(fire, {{target, data(me + "-bang")}}, data("i"));
      lastSend = std::chrono::steady_clock::now();
    }
    rti->evokeMultipleCallbacks(0.01, 0.05);
    if (!reported && federate.discoveredClass >= 0 && has(federate.reflected, reflectedOther) &&
        has(federate.received, receivedOther)) {
      self.report(federate.discoveredClass);
      self.report(1);
      self.report(1);
      reported = true;
    }
  }
  if (!reported) {
    std::fprintf(stderr, "%s: discovered class %lld, %zu reflected, %zu received\n", me.c_str(),
                 federate.discoveredClass, federate.reflected.size(), federate.received.size());
    self.report(federate.discoveredClass);
    self.report(has(federate.reflected, reflectedOther) ? 1 : 0);
    self.report(has(federate.received, receivedOther) ? 1 : 0);
  }
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  if (create) daztest::destroyOnceResigned(*rti, theFederation, 100);
  rti->disconnect();
  return 0;
}

std::vector<long long> reports(ChildFederate& federate, int n, int millis) {
  std::vector<long long> out;
  long long value = -99;
  for (int i = 0; i < n && federate.read(value, millis); ++i) out.push_back(value);
  return out;
}

TEST(BackwardsOrderFederation, FederatesCreateJoinAndExchangeWithTheClassHandlesOfTheFileOrder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("backwards-order");
    daztest::Network const net = daztest::patientNetwork(
        "(setqb RTI_enableFomBackwardsCompatibility 1)\n(setqb RTI_extend13and1516interop 0)\n");
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.startedWithin(theBound)) << "the dorazad did not start\n" << dorazad.log();
    std::wstring const settings = daztest::federateSettings(false, std::string(), net);
    int const millis = static_cast<int>(theBound * 1000) + 5000;
    ChildFederate creator([settings](ChildFederate& self) { return member(self, settings, true); }, 250);
    std::vector<long long> const created = reports(creator, 7, millis);
    ASSERT_EQ(7u, created.size()) << "the creator did not create and join\n" << dorazad.log();
    ChildFederate joiner([settings](ChildFederate& self) { return member(self, settings, false); }, 250);
    std::vector<long long> const joined = reports(joiner, 7, millis);
    ASSERT_EQ(7u, joined.size()) << "the second federate did not join\n" << dorazad.log();

    // The file's order (sorted, Fire would follow the RTI's own "---testLatency"), the reserved handles skipped,
    // and one numbering in every federate.
    EXPECT_EQ(0, created[0]) << "HLAobjectRoot";
    EXPECT_EQ(1, created[1]) << "Vehicle";
    EXPECT_EQ(0, created[3]) << "HLAinteractionRoot";
    EXPECT_EQ(1, created[4]) << "Fire";
    EXPECT_EQ(1, created[6]) << "object class 2, interaction classes 2 and 3 reserved; interaction class 4 in use";
    EXPECT_EQ(created, joined);

    creator.say('g');
    joiner.say('g');
    // Each discovered the other's object as a Vehicle, and has its update and its interaction.
    std::vector<long long> const expected{created[1], 1, 1};
    EXPECT_EQ(expected, reports(creator, 3, millis)) << "the creator: discovered class, reflected, received";
    EXPECT_EQ(expected, reports(joiner, 3, millis)) << "the second federate: discovered class, reflected, received";
    joiner.say('q');
    EXPECT_EQ(0, joiner.finish(theBound));
    creator.say('q');
    EXPECT_EQ(0, creator.finish(theBound));
  });
}

}  // namespace
