// The MOM of a real 1516-2000 federation through a real dorazad and the hubrelay it starts, inside a private
// network namespace: a managing federate written to the 1516-2000 API watches a managed federate in a process of
// its own. It sees the federate and federation objects published with their 1516-2000 attributes, switches the
// federate's service reporting on with an adjust interaction, reads the service-invocation reports of the
// federate's services and callbacks with their 1516-2000 names and argument texts, has a service performed
// through a service interaction, and has a request answered by the 1516-2000 form of its report.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RTIambassadorImpl1516.h"
#include "ahvps.h"
#include "ambImp1516.h"
#include "attributeHandleSet.h"
#include "captureNotify.h"
#include "childReport.h"
#include "connectMgr.h"
#include "ddmMgr.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "federatePub.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "federationPub.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "momManager.h"
#include "momNetParam.h"
#include "momSR.h"
#include "privateNetns.h"
#include "tempDir.h"
#include "testInteraction.h"
#include "testManager.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;
using QorTest::readReport;

std::wstring const theFederation = L"Mom2000";
std::wstring const theMomFdd = L"mom2000.xml";
std::wstring const theFederate = L"HLAobjectRoot.HLAmanager.HLAfederate";
std::wstring const theFederationObject = L"HLAobjectRoot.HLAmanager.HLAfederation";
std::wstring const theFederateInteraction = L"HLAinteractionRoot.HLAmanager.HLAfederate.";

// The MOM on for the dorazad and the federates; the FDD is read from the working directory, where each
// federate finds it by the base name the dorazad gives.
daztest::Network const theNet =
    daztest::networkWith("(setqb RTI_momServiceAvailable 1)\n(setqb RTI_momFederateUpdateInterval 1)\n");

// The managed federate's evoke services are reported only when it asks for it.
std::wstring settings(bool managed) {
  return daztest::federateSettings(false, managed ? "(setqb RTI_momEvokeCallbackObserverEnabled 1)\n" : "", theNet);
}

// The federation made by the first federate that gets through to the dorazad.
void createOnce(rti1516::RTIambassador& rti) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    try {
      rti.createFederationExecution(theFederation, theMomFdd);
      return;
    } catch (rti1516::FederationExecutionAlreadyExists const&) {
      return;
    } catch (rti1516::RTIinternalError const&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// The federation made from the FDD once the dorazad accepts the creation.
void createWhenAccepted(rti1516::RTIambassador& rti, std::wstring const& federation, std::wstring const& fdd) {
  for (int attempt = 0; attempt < 40; ++attempt) {
    try {
      rti.createFederationExecution(federation, fdd);
      return;
    } catch (rti1516::RTIinternalError const&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

rti1516::VariableLengthData bytesOf(DtMomNetParameter const& value) {
  return rti1516::VariableLengthData(value.bytes(), static_cast<unsigned long>(value.length()));
}

template <class T>
bool decode(rti1516::VariableLengthData const& data, T& value) {
  DtMomNetParameter const parameter(static_cast<char const*>(data.data()), static_cast<int>(data.size()), nullptr);
  return parameter.getValue(value);
}

// A federate handle's full number as the API encodes it: four bytes in network order.
unsigned long fullNumber(rti1516::FederateHandle const& handle) {
  rti1516::VariableLengthData const encoded = handle.encode();
  auto const* b = static_cast<unsigned char const*>(encoded.data());
  return encoded.size() != 4 ? 0 : (0ul + b[0]) << 24 | (0ul + b[1]) << 16 | (0ul + b[2]) << 8 | b[3];
}

// The handle of the federate of that number in the federation of a handle given.
rti1516::FederateHandle sameFederation(rti1516::RTIambassador& rti, rti1516::FederateHandle const& known,
                                       unsigned long number) {
  unsigned long const full = (fullNumber(known) & 0xFFFF0000ul) | (number & 0xFFFFul);
  unsigned char const bytes[4] = {static_cast<unsigned char>(full >> 24), static_cast<unsigned char>(full >> 16),
                                  static_cast<unsigned char>(full >> 8), static_cast<unsigned char>(full)};
  return rti.decodeFederateHandle(rti1516::VariableLengthData(bytes, sizeof bytes));
}

bool decodeHandle(rti1516::VariableLengthData const& data, unsigned long& value) {
  DtMomNetHandleParameter const parameter(static_cast<char const*>(data.data()), static_cast<int>(data.size()),
                                          nullptr);
  return parameter.getValue(value);
}

// One HLAreportServiceInvocation as the managing federate decoded it.
struct Invocation {
  unsigned long federate = 0;
  std::wstring service;
  bool success = false;
  std::vector<std::wstring> supplied;
};

// What the managing federate hears of the MOM: the MOM objects it discovered with their latest values, the
// service-invocation reports and the other MOM interactions by class.
class Watcher : public rti1516::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::ObjectClassHandle cls,
                              std::wstring const&) override {
    classes[object] = cls;
  }
  // Every overload: which one the LRC picks depends on the regions and times, not on what is watched here.
  void reflected(rti1516::ObjectInstanceHandle object, rti1516::AttributeHandleValueMap const& values) {
    for (auto const& [attribute, value] : values) objects[object][attribute] = value;
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle o, rti1516::AttributeHandleValueMap const& v,
                              rti1516::VariableLengthData const&, rti1516::OrderType,
                              rti1516::TransportationType) override {
    reflected(o, v);
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle o, rti1516::AttributeHandleValueMap const& v,
                              rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::RegionHandleSet const&) override {
    reflected(o, v);
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle o, rti1516::AttributeHandleValueMap const& v,
                              rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::LogicalTime const&, rti1516::OrderType) override {
    reflected(o, v);
  }
  void reflectAttributeValues(rti1516::ObjectInstanceHandle o, rti1516::AttributeHandleValueMap const& v,
                              rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                              rti1516::LogicalTime const&, rti1516::OrderType,
                              rti1516::RegionHandleSet const&) override {
    reflected(o, v);
  }
  void receiveInteraction(rti1516::InteractionClassHandle cls, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const&, rti1516::OrderType,
                          rti1516::TransportationType) override {
    interactions.push_back({cls, values});
  }
  void receiveInteraction(rti1516::InteractionClassHandle cls, rti1516::ParameterHandleValueMap const& values,
                          rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::RegionHandleSet const&) override {
    interactions.push_back({cls, values});
  }

  void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const&,
                            rti1516::OrderType) override {
    removed.insert(object);
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const&,
                            rti1516::OrderType, rti1516::LogicalTime const&, rti1516::OrderType) override {
    removed.insert(object);
  }
  void removeObjectInstance(rti1516::ObjectInstanceHandle object, rti1516::VariableLengthData const&,
                            rti1516::OrderType, rti1516::LogicalTime const&, rti1516::OrderType,
                            rti1516::MessageRetractionHandle) override {
    removed.insert(object);
  }
  void announceSynchronizationPoint(std::wstring const& label, rti1516::VariableLengthData const&) override {
    announced.insert(label);
  }
  void attributeOwnershipAcquisitionNotification(rti1516::ObjectInstanceHandle object,
                                                 rti1516::AttributeHandleSet const&,
                                                 rti1516::VariableLengthData const&) override {
    acquired.insert(object);
  }

  std::map<rti1516::ObjectInstanceHandle, rti1516::ObjectClassHandle> classes;
  std::set<rti1516::ObjectInstanceHandle> removed, acquired;
  std::set<std::wstring> announced;
  std::map<rti1516::ObjectInstanceHandle, std::map<rti1516::AttributeHandle, rti1516::VariableLengthData>> objects;
  std::vector<std::pair<rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap>> interactions;
};

std::string readData(char const* name) {
  std::ifstream in(std::string(QOR_TEST_DATA_DIR "/") + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The managed federate: subscribes vehicle speeds, publishes and subscribes fire, and evokes until told to go.
// The managed federate's own ambassador: counts the interactions it is given.
struct Heard : rti1516::NullFederateAmbassador {
  int count = 0;
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const&, rti1516::OrderType,
                          rti1516::TransportationType) override {
    ++count;
  }
  void receiveInteraction(rti1516::InteractionClassHandle, rti1516::ParameterHandleValueMap const&,
                          rti1516::VariableLengthData const&, rti1516::OrderType, rti1516::TransportationType,
                          rti1516::RegionHandleSet const&) override {
    ++count;
  }
};

std::string runManaged(int up, int down) {
  std::string failures;
  auto check = QorTest::checkInto(failures);
  Heard federate;
  auto rti = ambassador(settings(true), 20);
  createOnce(*rti);
  rti1516::FederateHandle const me = rti->joinFederationExecution(L"car", theFederation, federate);
  // With the MOM on, a federate's own handle is that of a joined federate, though no Alive of its own reaches it.
  try {
    check(rti->normalizeFederateHandle(me) == fullNumber(me), "the own handle normalized to another number");
  } catch (rti1516::Exception const& e) {
    check(false, "the own handle did not normalize: " + narrow(e.what()));
  }
  rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
  rti->publishInteractionClass(fire);
  rti->subscribeInteractionClass(fire);
  say(up, 'j');
  // The MOM's log of the service interactions it performs, at the verbose level.
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  bool told = false;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(80);
  while (!told && std::chrono::steady_clock::now() < deadline) {
    rti->evokeMultipleCallbacks(0.02, 0.05);
    told = hear(down, 0) == 'q';
  }
  check(told, "never told to go");
  check(verbose.contains("RTI MOM: Recieved Manager.Federate.Service.ChangeInteractionTransportationType\n"),
        "no log line of the transportation change");
  check(federate.count == 1, "the fire interaction reached the federate " + std::to_string(federate.count) + " times");
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  return failures;
}

class Manager {
 public:
  Manager() : rti(ambassador(settings(false), 20)) {
    createOnce(*rti);
    self = rti->joinFederationExecution(L"manager", theFederation, watcher);
    federateClass = rti->getObjectClassHandle(theFederate);
    federationClass = rti->getObjectClassHandle(theFederationObject);
    for (wchar_t const* name :
         {L"HLAfederateHandle", L"HLAfederateType", L"HLARTIversion", L"HLAFDDID", L"HLAconveyRegionDesignatorSets"})
      federateAttributes[name] = rti->getAttributeHandle(federateClass, name);
    for (wchar_t const* name : {L"HLAfederationName", L"HLAFDDID", L"HLAfederatesInFederation"})
      federationAttributes[name] = rti->getAttributeHandle(federationClass, name);
    for (auto const& entry : federateAttributes) federateSet.insert(entry.second);
    for (auto const& entry : federationAttributes) federationSet.insert(entry.second);
    rti->subscribeObjectClassAttributes(federateClass, federateSet);
    rti->subscribeObjectClassAttributes(federationClass, federationSet);
    invocation = rti->getInteractionClassHandle(theFederateInteraction + L"HLAreport.HLAreportServiceInvocation");
    subscriptionReport =
        rti->getInteractionClassHandle(theFederateInteraction + L"HLAreport.HLAreportObjectClassSubscription");
    rti->subscribeInteractionClass(invocation);
    rti->subscribeInteractionClass(subscriptionReport);
    fire = rti->getInteractionClassHandle(L"Fire");
    target = rti->getParameterHandle(fire, L"target");
    strength = rti->getParameterHandle(fire, L"strength");
    vehicle = rti->getObjectClassHandle(L"Vehicle");
    speed = rti->getAttributeHandle(vehicle, L"speed");
    rti->publishInteractionClass(fire);
    rti->subscribeInteractionClass(fire);
  }
  ~Manager() {
    try {
      rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
      destroyOnceResigned(*rti, theFederation);
    } catch (rti1516::Exception const&) {
    }
  }

  rti1516::InteractionClassHandle momClass(std::wstring const& tail) {
    rti1516::InteractionClassHandle const cls = rti->getInteractionClassHandle(theFederateInteraction + tail);
    rti->publishInteractionClass(cls);
    evokeFor(*rti, 0.3);
    return cls;
  }
  rti1516::ParameterHandle parameter(rti1516::InteractionClassHandle cls, wchar_t const* name) {
    return rti->getParameterHandle(cls, name);
  }

  // The managed federate's object: the one whose federate type is "car".
  bool findCar() {
    for (auto const& [object, values] : watcher.objects) {
      if (watcher.classes[object] != federateClass) continue;
      auto type = values.find(federateAttributes[L"HLAfederateType"]);
      auto handle = values.find(federateAttributes[L"HLAfederateHandle"]);
      std::wstring name;
      if (type == values.end() || handle == values.end() || !decode(type->second, name) || name != L"car") continue;
      carObject = object;
      carHandleBytes = handle->second;
      return decodeHandle(carHandleBytes, carHandle);
    }
    return false;
  }

  // The service-invocation reports of the managed federate, in their order.
  std::vector<Invocation> invocations() {
    std::vector<Invocation> out;
    for (auto const& [cls, values] : watcher.interactions) {
      if (cls != invocation) continue;
      Invocation i;
      for (auto const& [handle, value] : values) {
        std::wstring const name = rti->getParameterName(invocation, handle);
        if (name == L"HLAfederate") decodeHandle(value, i.federate);
        if (name == L"HLAservice") decode(value, i.service);
        if (name == L"HLAsuccessIndicator") decode(value, i.success);
        if (name == L"HLAsuppliedArguments") decode(value, i.supplied);
      }
      if (i.federate == carHandle) out.push_back(i);
    }
    return out;
  }
  bool reported(std::wstring const& service) {
    for (auto const& i : invocations())
      if (i.service == service) return true;
    return false;
  }
  Invocation invocationOf(std::wstring const& service) {
    for (auto const& i : invocations())
      if (i.service == service) return i;
    return {};
  }

  Watcher watcher;
  std::unique_ptr<rti1516::RTIambassador> rti;
  rti1516::ObjectClassHandle federateClass, federationClass, vehicle;
  rti1516::AttributeHandle speed;
  std::map<std::wstring, rti1516::AttributeHandle> federateAttributes, federationAttributes;
  rti1516::AttributeHandleSet federateSet, federationSet;
  rti1516::InteractionClassHandle invocation, subscriptionReport, fire;
  rti1516::ParameterHandle target, strength;
  rti1516::ObjectInstanceHandle carObject;
  rti1516::VariableLengthData carHandleBytes;
  unsigned long carHandle = 0;
  rti1516::FederateHandle self;
};

}  // namespace

// The managing federate's view of one managed federate, step by step: each step is a MOM exchange whose answer
// the federate's own LRC gives.
TEST(Mom1516Federation, AManagerSeesTheObjectsReportsAndServicesOfA2000Federate) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    dir.file("mom2000.xml", readData("mom2000.xml"));
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    daztest::DorazadRun dorazad(dir, false, theNet);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    // The managed federate is forked before this process has an ambassador: a child of a process that runs the
    // Java virtual machine of the time library may find one of its locks taken for good. It joins once told.
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 90, [](int up, int down) {
      if (!hear(down, 'g', 60000)) return std::string("never told to join");
      return runManaged(up, down);
    }));
    QorTest::ForkedReaper reaper{forked, forked};
    Manager manager;
    say(forked.down[1], 'g');
    ASSERT_EQ('j', hear(forked.up[0], 30000)) << readReport(forked.result[0], "managed federate", 10000);
    rti1516::RTIambassador& rti = *manager.rti;

    // The federate object of the managed federate is published with its static attributes: the FDD and the
    // 1516-2000 version among them.
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return manager.findCar(); }, 20))
        << "no federate object of the car";
    // Both the own handle and the other federate's, learnt from its Alive, are those of joined federates; a
    // federate number the federation never had is not.
    EXPECT_EQ(fullNumber(manager.self), rti.normalizeFederateHandle(manager.self));
    rti1516::FederateHandle const carFederate = sameFederation(rti, manager.self, manager.carHandle);
    EXPECT_EQ(fullNumber(carFederate), rti.normalizeFederateHandle(carFederate));
    EXPECT_THROW(rti.normalizeFederateHandle(sameFederation(rti, manager.self, 4000)), rti1516::InvalidFederateHandle);
    auto const& car = manager.watcher.objects[manager.carObject];
    ASSERT_TRUE(car.count(manager.federateAttributes[L"HLAFDDID"]));
    std::wstring fdd;
    ASSERT_TRUE(decode(car.at(manager.federateAttributes[L"HLAFDDID"]), fdd));
    EXPECT_NE(std::wstring::npos, fdd.find(L"mom2000.xml")) << narrow(fdd);
    std::wstring version;
    ASSERT_TRUE(decode(car.at(manager.federateAttributes[L"HLARTIversion"]), version));
    EXPECT_EQ(L"QOR RTI 4.6.1 HLA 1516-2000", version);
    // The federation object, published by the federate the dorazad designated, names the federation and its FDD.
    rti.requestAttributeValueUpdate(manager.federationClass, manager.federationSet, rti1516::VariableLengthData());
    std::map<rti1516::AttributeHandle, rti1516::VariableLengthData> federation;
    ASSERT_TRUE(evokeUntil(
        rti,
        [&] {
          for (auto const& [object, values] : manager.watcher.objects) {
            auto name = values.find(manager.federationAttributes[L"HLAfederationName"]);
            std::wstring text;
            if (name != values.end() && decode(name->second, text) && text == theFederation) federation = values;
          }
          return !federation.empty();
        },
        20))
        << "no federation object" << manager.watcher.classes.size() << "/" << manager.watcher.objects.size();
    std::wstring federationFdd;
    ASSERT_TRUE(federation.count(manager.federationAttributes[L"HLAFDDID"]));
    ASSERT_TRUE(decode(federation.at(manager.federationAttributes[L"HLAFDDID"]), federationFdd));
    EXPECT_NE(std::wstring::npos, federationFdd.find(L"mom2000.xml")) << narrow(federationFdd);

    // Service reporting switched on by the adjust interaction: the evoke service is reported under its name
    // without the final letter, with its two seconds values.
    rti1516::InteractionClassHandle const setReporting = manager.momClass(L"HLAadjust.HLAsetServiceReporting");
    rti.sendInteraction(setReporting,
                        {{manager.parameter(setReporting, L"HLAfederate"), manager.carHandleBytes},
                         {manager.parameter(setReporting, L"HLAreportingState"), bytesOf(DtMomNetParameter(true))}},
                        rti1516::VariableLengthData());
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return manager.reported(L"evokeMultipleCallback"); }, 20))
        << "no report of the car's evoke service";
    Invocation const evoke = manager.invocationOf(L"evokeMultipleCallback");
    EXPECT_TRUE(evoke.success);
    ASSERT_EQ(2u, evoke.supplied.size());
    EXPECT_FALSE(manager.reported(L"evokeMultipleCallbacks"));

    // A callback of the car is reported by its wrapper in the plain forms: the parameter values as handle and
    // size, the tag by its size, the order and the transportation by their names.
    bool const lowerIsTarget = manager.target < manager.strength;
    rti.sendInteraction(manager.fire,
                        {{lowerIsTarget ? manager.target : manager.strength, data("abc")},
                         {lowerIsTarget ? manager.strength : manager.target, rti1516::VariableLengthData()}},
                        rti1516::VariableLengthData());
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return manager.reported(L"receiveInteraction"); }, 20))
        << "no report of the car's callback";
    // The map gives its entries in handle order: the value of 3 bytes goes to the parameter with the lower handle.
    bool const targetFirst = manager.target < manager.strength;
    rti1516::ParameterHandle const first = targetFirst ? manager.target : manager.strength;
    rti1516::ParameterHandle const second = targetFirst ? manager.strength : manager.target;
    std::vector<std::wstring> const expected = {
        manager.fire.toString(), L"ParameterHandleValueMap{" + first.toString() + L"-3, " + second.toString() + L"-0}",
        L"VariableLengthData(0)", L"RECEIVE", L"HLAreliable"};
    EXPECT_EQ(expected, manager.invocationOf(L"receiveInteraction").supplied);

    // A service interaction is performed by the car's own ambassador, which reports the call in turn.
    rti1516::InteractionClassHandle const change =
        manager.momClass(L"HLAservice.HLAchangeInteractionTransportationType");
    rti.sendInteraction(
        change,
        {{manager.parameter(change, L"HLAfederate"), manager.carHandleBytes},
         {manager.parameter(change, L"HLAinteractionClass"),
          bytesOf(DtMomNetHandleParameter(rti1516::makeInteractionClassHandleImpl(manager.fire)))},
         {manager.parameter(change, L"HLAtransportation"), bytesOf(DtMomNetParameter(QORRti::DtBestEffort))}},
        rti1516::VariableLengthData());
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return manager.reported(L"changeInteractionTransportationType"); }, 20))
        << "the service interaction was not performed";
    Invocation const changed = manager.invocationOf(L"changeInteractionTransportationType");
    EXPECT_TRUE(changed.success);
    EXPECT_EQ(
        (std::vector<std::wstring>{L"InteractionClassHandle{" + manager.fire.toString() + L"}", L"HLAbestEffort"}),
        changed.supplied);

    // The subscriptions request is answered in the 1516-2000 form: the class, its attributes and the active
    // flag, without an update rate.
    rti1516::InteractionClassHandle const request = manager.momClass(L"HLArequest.HLArequestSubscriptions");
    rti.sendInteraction(request, {{manager.parameter(request, L"HLAfederate"), manager.carHandleBytes}},
                        rti1516::VariableLengthData());
    rti1516::ParameterHandleValueMap answer;
    ASSERT_TRUE(evokeUntil(
        rti,
        [&] {
          for (auto const& [cls, values] : manager.watcher.interactions) {
            if (cls != manager.subscriptionReport) continue;
            unsigned long from = 0;
            for (auto const& [handle, value] : values)
              if (rti.getParameterName(cls, handle) == L"HLAfederate") decodeHandle(value, from);
            if (from == manager.carHandle) answer = values;
          }
          return !answer.empty();
        },
        20))
        << "no subscriptions report";
    std::map<std::wstring, rti1516::VariableLengthData> byName;
    for (auto const& [handle, value] : answer) byName[rti.getParameterName(manager.subscriptionReport, handle)] = value;
    EXPECT_EQ(5u, byName.size());
    long count = 0;
    unsigned long cls = 0;
    bool active = false;
    EXPECT_TRUE(decode(byName[L"HLAnumberOfClasses"], count));
    EXPECT_EQ(1, count);
    EXPECT_TRUE(decodeHandle(byName[L"HLAobjectClass"], cls));
    EXPECT_EQ(rti1516::makeObjectClassHandleImpl(manager.vehicle), cls);
    EXPECT_TRUE(decode(byName[L"HLAactive"], active));
    EXPECT_TRUE(active);
    DtAttributeHandleSet attributes;
    EXPECT_TRUE(decode(byName[L"HLAattributeList"], attributes));
    ASSERT_EQ(1u, attributes.size());
    EXPECT_EQ(rti1516::makeAttributeHandleImpl(manager.speed), attributes.getHandle(0));

    say(forked.down[1], 'q');
    EXPECT_EQ("", readReport(forked.result[0], "managed federate", 20000));
  });
}

// The 1516-2000 MOM files the synchronization point requests and reports among the federate's: a request sent
// under HLAmanager.HLAfederate.HLArequest makes the requester's MOM ask the dorazad, whose answer comes in the
// report of HLAmanager.HLAfederate.HLAreport.
TEST(Mom1516Federation, TheSynchronizationPointRequestsAreTheFederatesAndTheDorazadAnswersThem) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    dir.file("mom2000.xml", readData("mom2000.xml"));
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    daztest::DorazadRun dorazad(dir, false, theNet);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    Manager manager;
    rti1516::RTIambassador& rti = *manager.rti;
    rti.registerFederationSynchronizationPoint(L"ready", rti1516::VariableLengthData());
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return manager.watcher.announced.count(L"ready") == 1; }, 20))
        << "the point was not announced";
    rti1516::VariableLengthData const self(DtMomNetHandleParameter(fullNumber(manager.self)).bytes(), 8);

    struct Case {
      wchar_t const* request;
      wchar_t const* report;
      wchar_t const* answer;
    };
    for (Case const& c :
         {Case{L"HLArequestSynchronizationPoints", L"HLAreportSynchronizationPoints", L"HLAsyncPoints"},
          Case{L"HLArequestSynchronizationPointStatus", L"HLAreportSynchronizationPointStatus", L"HLAsyncPointName"}}) {
      std::string const name = narrow(c.request);
      rti1516::InteractionClassHandle const report =
          rti.getInteractionClassHandle(theFederateInteraction + L"HLAreport." + c.report);
      rti.subscribeInteractionClass(report);
      rti1516::InteractionClassHandle const request = manager.momClass(std::wstring(L"HLArequest.") + c.request);
      rti1516::ParameterHandleValueMap values{{manager.parameter(request, L"HLAfederate"), self}};
      if (std::wstring(c.request) == L"HLArequestSynchronizationPointStatus")
        values[manager.parameter(request, L"HLAsyncPointName")] = bytesOf(DtMomNetParameter(std::wstring(L"ready")));
      manager.watcher.interactions.clear();
      rti.sendInteraction(request, values, rti1516::VariableLengthData());
      rti1516::ParameterHandleValueMap answer;
      ASSERT_TRUE(evokeUntil(
          rti,
          [&] {
            for (auto const& [cls, got] : manager.watcher.interactions)
              if (cls == report) answer = got;
            return !answer.empty();
          },
          20))
          << "no " << narrow(c.report) << " for " << name;
      std::map<std::wstring, rti1516::VariableLengthData> byName;
      for (auto const& [handle, value] : answer) byName[rti.getParameterName(report, handle)] = value;
      ASSERT_TRUE(byName.count(c.answer)) << name;
      if (std::wstring(c.answer) == L"HLAsyncPoints") {
        std::vector<std::wstring> labels;
        EXPECT_TRUE(decode(byName[c.answer], labels)) << name;
        EXPECT_EQ(std::vector<std::wstring>{L"ready"}, labels) << name;
      } else {
        std::wstring label;
        EXPECT_TRUE(decode(byName[c.answer], label)) << name;
        EXPECT_EQ(L"ready", label) << name;
      }
    }
  });
}

// The MOM of the federate, made by its federate manager and linked into the callback chain by the post-join, with
// service reporting on; it keeps the relevance advisories of interaction classes it is handed to report.
class AdvisoryMom : public DtMomMgr {
 public:
  explicit AdvisoryMom(DtManagerHost* federates) : DtMomMgr(federates) {}
  bool needObserve() override { return true; }
  void observe(char const* name, std::vector<DtMomArgument> const& supplied, DtServiceGroup group,
               std::vector<DtMomArgument> const&, rti1516::Exception*) override {
    std::string advisory = name;
    if (advisory != "turnInteractionsOn" && advisory != "turnInteractionsOff") return;
    advisory += "|" + std::to_string(group);
    for (DtMomArgument const& argument : supplied) advisory += "|" + narrow(argument);
    advisories().push_back(advisory);
  }
  static std::vector<std::string>& advisories() {
    static std::vector<std::string> seen;
    return seen;
  }
};

// The latency tests' class is turned on for a 1516-2000 federate when another federate's test manager subscribes
// it and off when that federate leaves: the federate's MOM reports both, as it reports every callback, though the
// test manager keeps them from the federate.
TEST(Mom1516Federation, TheLatencyTestClassAdvisoriesReachTheFederatesMom) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    dir.file("mom2000.xml", readData("mom2000.xml"));
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    daztest::DorazadRun dorazad(dir, false, theNet);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 90, [](int up, int down) {
      if (!hear(down, 'g', 60000)) return std::string("never told to join");
      rti1516::NullFederateAmbassador federate;
      auto rti = ambassador(settings(false), 20);
      rti->joinFederationExecution(L"tester", theFederation, federate);
      say(up, 'j');
      if (heard(*rti, down, 60) != 'q') return std::string("never told to go");
      rti->resignFederationExecution(rti1516::NO_ACTION);
      return std::string();
    }));
    QorTest::ForkedReaper reaper{forked, forked};
    struct Installed {
      Installed() {
        AdvisoryMom::advisories().clear();
        DtMomMgr::setCreatorFunction([](DtManagerHost* federates) -> DtMomMgr* { return new AdvisoryMom(federates); });
      }
      ~Installed() { DtMomMgr::setCreatorFunction(nullptr); }
    } installed;
    rti1516::NullFederateAmbassador federate;
    auto rti = ambassador(settings(false), 20);
    createOnce(*rti);
    rti->joinFederationExecution(L"watched", theFederation, federate);
    auto* amb = dynamic_cast<DtRTIambassador*>(rti.get());
    ASSERT_NE(nullptr, amb);
    DtFederateMgr* engine = amb->getImplementation()->nakedFedMgr();
    ASSERT_NE(nullptr, dynamic_cast<AdvisoryMom*>(engine->momMgr())) << "the federate manager made the MOM";
    ASSERT_NE(nullptr, engine->testMgr()) << "network testing is on by default";
    DtInteractionClassInfo const* testClass =
        engine->fom()->interactionByName(DtLatencyTestInteraction::theInteractionName.c_str());
    ASSERT_NE(nullptr, testClass) << "the test manager added its class";
    std::string const test = narrow(rti1516::makeInteractionClassHandle(testClass->handle()).toString());
    auto seen = [](std::string const& advisory) {
      auto const& all = AdvisoryMom::advisories();
      return std::find(all.begin(), all.end(), advisory) != all.end();
    };
    say(forked.down[1], 'g');
    ASSERT_EQ('j', heard(*rti, forked.up[0], 60)) << readReport(forked.result[0], "tester", 10000);
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return seen("turnInteractionsOn|1|" + test); }, 20))
        << "the class came into relevance, unreported";
    say(forked.down[1], 'q');
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return seen("turnInteractionsOff|1|" + test); }, 20))
        << "the class went out of relevance, unreported";
    EXPECT_EQ("", readReport(forked.result[0], "tester", 30000));
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, theFederation);
    rti.reset();
    dorazad.stop();
  });
}

// The federate's MOM regions with data distribution management on: none when the FDD lacks the MOM dimensions
// "Federate" and "ServiceGroup" (the MOM then works without regions, as above); with them one region over
// Federate [h, h+1) and one per service group g over Federate [h, h+1) and ServiceGroup [g, g+1).
TEST(Mom1516Federation, TheMomRegionsFollowTheFddsDimensions) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    std::string const plain = readData("mom2000.xml");
    std::string withDimensions = plain;
    std::string const end = "</interactions>";
    withDimensions.insert(withDimensions.find(end) + end.size(),
                          "\n  <dimensions>\n"
                          "    <dimension name=\"Federate\" normalization=\"Normalize Federate Handle service\" "
                          "value=\"excluded\"/>\n"
                          "    <dimension name=\"ServiceGroup\" upperBound=\"7\" "
                          "normalization=\"Normalize Service Group service\" value=\"excluded\"/>\n"
                          "  </dimensions>");
    dir.file("mom2000.xml", plain);
    dir.file("momRegions2000.xml", withDimensions);
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    daztest::DorazadRun dorazad(dir, false, theNet);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    struct Case {
      wchar_t const* fdd;
      bool regions;
    };
    for (Case const& c : {Case{L"mom2000.xml", false}, Case{L"momRegions2000.xml", true}}) {
      SCOPED_TRACE(narrow(c.fdd));
      std::wstring const federation = c.regions ? L"Regions2000" : L"Plain2000";
      rti1516::NullFederateAmbassador federate;
      auto rti = ambassador(daztest::federateSettings(false, "(setqb RTI_dataDistMgmt 1)\n", theNet), 20);
      createWhenAccepted(*rti, federation, c.fdd);
      rti->joinFederationExecution(L"zoned", federation, federate);
      auto* amb = dynamic_cast<DtRTIambassador*>(rti.get());
      ASSERT_NE(nullptr, amb);
      DtFederateMgr* engine = amb->getImplementation()->nakedFedMgr();
      DtMomMgr* mom = engine->momMgr();
      ASSERT_NE(nullptr, mom);
      ASSERT_TRUE(mom->isPostJoined());
      if (!c.regions) {
        EXPECT_TRUE(mom->federateRegion().empty());
        for (int g = 0; g < 7; ++g) EXPECT_TRUE(mom->federateServiceRegion(g).empty()) << g;
      } else {
        DtDataDistMgr* ddm = engine->ddmMgr();
        ASSERT_NE(nullptr, ddm);
        rti1516::DimensionHandle const federateDim = rti->getDimensionHandle(L"Federate");
        rti1516::DimensionHandle const groupDim = rti->getDimensionHandle(L"ServiceGroup");
        std::uint64_t const h = engine->connectMgr()->fedHandle();
        auto bounds = [&](std::set<rti1516::RegionHandle> const& set, rti1516::DimensionHandle d) {
          DtDimBounds const b =
              ddm->getRangeBounds(rti1516::makeRegionHandleImpl(*set.begin()), 0, rti1516::makeDimensionHandleImpl(d));
          return std::make_pair(static_cast<std::uint64_t>(b.getLowerBound()),
                                static_cast<std::uint64_t>(b.getUpperBound()));
        };
        std::set<rti1516::RegionHandle> all;
        ASSERT_EQ(1u, mom->federateRegion().size());
        all.insert(*mom->federateRegion().begin());
        EXPECT_EQ(std::make_pair(h, h + 1), bounds(mom->federateRegion(), federateDim));
        for (int g = 0; g < 7; ++g) {
          SCOPED_TRACE(g);
          std::set<rti1516::RegionHandle> const& group = mom->federateServiceRegion(g);
          ASSERT_EQ(1u, group.size());
          all.insert(*group.begin());
          EXPECT_EQ(std::make_pair(h, h + 1), bounds(group, federateDim));
          std::uint64_t const gu = static_cast<std::uint64_t>(g);
          EXPECT_EQ(std::make_pair(gu, gu + 1), bounds(group, groupDim));
        }
        EXPECT_EQ(8u, all.size()) << "eight regions of their own";
      }
      rti->resignFederationExecution(rti1516::NO_ACTION);
      destroyOnceResigned(*rti, federation);
    }
  });
}

// A federate class that lacks HLAFDDID: the federate object binds the four attributes before it, and the MOM says
// once that not all of them were found; the federate still joins and its MOM works.
TEST(Mom1516Federation, AFederateClassWithoutTheFddAttributeBindsTheAttributesBeforeIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    std::string fdd = readData("mom2000.xml");
    std::string const line = "<attribute name=\"HLAFDDID\" transportation=\"HLAreliable\" order=\"Receive\"/>";
    std::size_t const first = fdd.find(line);
    ASSERT_NE(std::string::npos, first);
    fdd.erase(first, line.size());
    ASSERT_NE(std::string::npos, fdd.find(line)) << "the federation class keeps its own";
    dir.file("noFddId2000.xml", fdd);
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    daztest::DorazadRun dorazad(dir, false, theNet);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    rti1516::NullFederateAmbassador federate;
    auto rti = ambassador(settings(false), 20);
    createWhenAccepted(*rti, L"NoFddId2000", L"noFddId2000.xml");
    std::string warnings;
    {
      CaptureNotify warn(QORRti::DtWarn);
      rti->joinFederationExecution(L"plain", L"NoFddId2000", federate);
      warnings = warn.text();
    }
    std::string const warning = "Not all Manager.Federate attributes found in fom\n";
    std::size_t const at = warnings.find(warning);
    ASSERT_NE(std::string::npos, at) << warnings;
    EXPECT_EQ(std::string::npos, warnings.find(warning, at + 1)) << "written once";
    auto* amb = dynamic_cast<DtRTIambassador*>(rti.get());
    ASSERT_NE(nullptr, amb);
    DtMomMgr* mom = amb->getImplementation()->nakedFedMgr()->momMgr();
    ASSERT_NE(nullptr, mom);
    ASSERT_NE(nullptr, mom->federatePublisher());
    DtMomSR* record = mom->federatePublisher()->record();
    ASSERT_NE(nullptr, record);
    rti1516::ObjectClassHandle const cls = rti->getObjectClassHandle(theFederate);
    std::set<std::wstring> bound;
    DtAttributeHandleSet const& attributes = record->updateAttributes();
    for (unsigned long i = 0; i < attributes.size(); ++i)
      bound.insert(rti->getAttributeName(cls, rti1516::makeAttributeHandle(attributes.getHandle(i))));
    EXPECT_EQ((std::set<std::wstring>{L"HLAfederateHandle", L"HLAfederateType", L"HLAfederateHost", L"HLARTIversion"}),
              bound);
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"NoFddId2000");
  });
}

namespace {

// A 1516-2010 module whose federation gets its MOM from the standard MIM, as the 1516-2010 MOM names it; the
// module adds the MOM dimensions under their 1516-2010 names.
std::string const the2010Module =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
    "<modelIdentification><name>Roads2010</name><type>FOM</type><version>1.0</version></modelIdentification>\n"
    "<objects><objectClass><name>HLAobjectRoot</name>\n"
    "<objectClass><name>Vehicle</name><sharing>PublishSubscribe</sharing>\n"
    "<attribute><name>speed</name><dataType>HLAinteger32BE</dataType><transportation>HLAreliable</transportation>"
    "<order>Receive</order></attribute>\n"
    "</objectClass></objectClass></objects>\n"
    "<dimensions>\n"
    "<dimension><name>HLAfederate</name><dataType>HLAfederateHandle</dataType>"
    "<normalization>Normalize Federate Handle service</normalization><value>Excluded</value></dimension>\n"
    "<dimension><name>HLAserviceGroup</name><dataType>HLAserviceGroupName</dataType><upperBound>7</upperBound>"
    "<normalization>Normalize Service Group service</normalization><value>Excluded</value></dimension>\n"
    "</dimensions>\n"
    "</objectModel>\n";

// The names of the attributes a MOM record binds.
std::set<std::wstring> boundNames(rti1516::RTIambassador& rti, DtMomSR const& record, std::wstring const& cls) {
  rti1516::ObjectClassHandle const handle = rti.getObjectClassHandle(cls);
  std::set<std::wstring> bound;
  DtAttributeHandleSet const& attributes = record.updateAttributes();
  for (unsigned long i = 0; i < attributes.size(); ++i)
    bound.insert(rti.getAttributeName(handle, rti1516::makeAttributeHandle(attributes.getHandle(i))));
  return bound;
}

}  // namespace

// A 1516-2000 federate in a federation of a 1516-2010 module, whose MOM classes are the standard MIM's: its MOM
// looks for the 1516-2000 names only. The federate object binds the four attributes before HLAFDDID, the
// federation object the three before it, each saying so once; the MOM dimensions under their 1516-2010 names
// give no regions, and a 1516-2000 service class the MIM names otherwise is not found.
TEST(Mom1516Federation, OnA2010ObjectModelTheMomLooksForThe2000NamesOnly) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    std::string const module = dir.file("roads2010.xml", the2010Module);
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    daztest::DorazadRun dorazad(dir, true, theNet);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    rti1516::NullFederateAmbassador federate;
    auto rti = ambassador(daztest::federateSettings(true, "(setqb RTI_dataDistMgmt 1)\n", theNet), 20);
    createWhenAccepted(*rti, L"Roads2010", std::wstring(module.begin(), module.end()));
    std::string warnings;
    {
      CaptureNotify warn(QORRti::DtWarn);
      rti->joinFederationExecution(L"modern", L"Roads2010", federate);
      warnings = warn.text();
    }
    for (std::string const warning :
         {"Not all Manager.Federate attributes found in fom\n", "Not all HLmanager.HLAfederation attributes found in fom\n"}) {
      std::size_t const at = warnings.find(warning);
      ASSERT_NE(std::string::npos, at) << warnings;
      EXPECT_EQ(std::string::npos, warnings.find(warning, at + 1)) << "written once: " << warning;
    }
    auto* amb = dynamic_cast<DtRTIambassador*>(rti.get());
    ASSERT_NE(nullptr, amb);
    DtMomMgr* mom = amb->getImplementation()->nakedFedMgr()->momMgr();
    ASSERT_NE(nullptr, mom);
    ASSERT_TRUE(mom->isPostJoined());
    ASSERT_NE(nullptr, mom->federatePublisher());
    ASSERT_NE(nullptr, mom->federationPublisher());
    DtMomSR* federateRecord = mom->federatePublisher()->record();
    DtMomSR* federationRecord = mom->federationPublisher()->record();
    ASSERT_NE(nullptr, federateRecord);
    ASSERT_NE(nullptr, federationRecord);
    EXPECT_EQ((std::set<std::wstring>{L"HLAfederateHandle", L"HLAfederateType", L"HLAfederateHost", L"HLARTIversion"}),
              boundNames(*rti, *federateRecord, theFederate));
    EXPECT_EQ((std::set<std::wstring>{L"HLAfederationName", L"HLAfederatesInFederation", L"HLARTIversion"}),
              boundNames(*rti, *federationRecord, theFederationObject));
    EXPECT_TRUE(mom->federateRegion().empty()) << "no region on the 1516-2010 MOM dimensions";
    for (int g = 0; g < 7; ++g) EXPECT_TRUE(mom->federateServiceRegion(g).empty()) << g;
    for (wchar_t const* name : {L"HLAchangeAttributeTransportationType", L"HLAchangeInteractionTransportationType"}) {
      EXPECT_THROW(rti->getInteractionClassHandle(theFederateInteraction + L"HLAservice." + name),
                   rti1516::NameNotFound)
          << narrow(name);
    }
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"Roads2010");
  });
}

namespace {

// The member a manager resigns: joins as a "car", registers a vehicle with its speed owned and updates it, says
// 'j', and evokes until 'q'; then it resigns itself. Its report is "still joined" when that resignation was not
// refused, otherwise empty or what went wrong.
std::string runResignedMember(int up, int down) {
  rti1516::NullFederateAmbassador federate;
  auto rti = ambassador(settings(false), 20);
  createOnce(*rti);
  rti->joinFederationExecution(L"car", theFederation, federate);
  rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti->publishObjectClassAttributes(vehicle, {speed});
  rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  rti->updateAttributeValues(car, {{speed, data("1")}}, rti1516::VariableLengthData());
  say(up, 'j');
  if (heard(*rti, down, 80) != 'q') return "never told to go";
  try {
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  } catch (rti1516::FederateNotExecutionMember const&) {
    return "";
  }
  return "still joined";
}

struct ResignCase {
  char const* name;
  int action;
  bool deletes;
  bool resigns;
};

class Mom1516Resign : public ::testing::TestWithParam<ResignCase> {};

}  // namespace

// The 1516-2000 MOM numbers the resign actions as the API does, 0 to 5: a manager's HLAresignFederationExecution
// makes the member resign with exactly that action. It owns an object when it is asked: the divesting action
// leaves the object and gives its attribute up, the deleting ones remove it, and the two that neither delete nor
// divest are refused while it owns the object, so it is still joined when it resigns itself.
TEST_P(Mom1516Resign, TheMemberResignsWithTheActionItIsSent) {
  ResignCase const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    dir.file("mom2000.xml", readData("mom2000.xml"));
    ASSERT_EQ(0, ::chdir(dir.path().c_str()));
    daztest::DorazadRun dorazad(dir, false, theNet);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    // Forked before this process has an ambassador, as above.
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 90, [](int up, int down) {
      if (!hear(down, 'g', 60000)) return std::string("never told to join");
      return runResignedMember(up, down);
    }));
    QorTest::ForkedReaper reaper{forked, forked};
    Manager manager;
    rti1516::RTIambassador& rti = *manager.rti;
    rti.subscribeObjectClassAttributes(manager.vehicle, {manager.speed});
    rti.publishObjectClassAttributes(manager.vehicle, {manager.speed});
    rti1516::InteractionClassHandle const resign = manager.momClass(L"HLAservice.HLAresignFederationExecution");
    say(forked.down[1], 'g');
    ASSERT_EQ('j', hear(forked.up[0], 30000)) << readReport(forked.result[0], "member", 10000);
    rti1516::ObjectInstanceHandle car;
    ASSERT_TRUE(evokeUntil(
        rti,
        [&] {
          for (auto const& [object, cls] : manager.watcher.classes)
            if (cls == manager.vehicle) car = object;
          return car.isValid() && manager.findCar();
        },
        20))
        << "the member's federate object or its vehicle was not discovered";

    unsigned char const action[4] = {0, 0, 0, static_cast<unsigned char>(c.action)};
    rti.sendInteraction(resign,
                        {{manager.parameter(resign, L"HLAfederate"), manager.carHandleBytes},
                         {manager.parameter(resign, L"HLAresignAction"), rti1516::VariableLengthData(action, 4)}},
                        rti1516::VariableLengthData());
    if (c.deletes) {
      EXPECT_TRUE(evokeUntil(
          rti, [&] { return manager.watcher.removed.count(car) != 0; }, 20))
          << "the member's object was not deleted";
    } else {
      evokeFor(rti, 3.0);
      EXPECT_EQ(0u, manager.watcher.removed.count(car)) << "the member's object was deleted";
    }
    if (c.resigns && !c.deletes) {
      // The attribute was given up: the manager takes it as nobody owns it.
      rti.attributeOwnershipAcquisitionIfAvailable(car, {manager.speed});
      EXPECT_TRUE(evokeUntil(
          rti, [&] { return manager.watcher.acquired.count(car) != 0; }, 20))
          << "the member's attribute was not released";
    }
    say(forked.down[1], 'q');
    EXPECT_EQ(c.resigns ? "" : "still joined", readReport(forked.result[0], "member", 30000));
  });
}

INSTANTIATE_TEST_SUITE_P(Actions, Mom1516Resign,
                         ::testing::Values(ResignCase{"UnconditionallyDivestAttributes", 0, false, true},
                                           ResignCase{"DeleteObjects", 1, true, true},
                                           ResignCase{"CancelPendingOwnershipAcquisitions", 2, false, false},
                                           ResignCase{"DeleteObjectsThenDivest", 3, true, true},
                                           ResignCase{"CancelThenDeleteThenDivest", 4, true, true},
                                           ResignCase{"NoAction", 5, false, false},
                                           // One past NO_ACTION names no action: the request is not carried out.
                                           ResignCase{"BeyondNoAction", 6, false, false}),
                         [](::testing::TestParamInfo<ResignCase> const& info) { return std::string(info.param.name); });
