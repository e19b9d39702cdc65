// Time-stamp order between the object and interaction managers and the time manager, on one federate whose
// connection manager keeps what it sends: what goes out in time-stamp order carries the class's or attributes'
// order and a serial number, and what other federates send (here the federate's own messages handed back under
// another federate's handle) reaches the federate in time order at the grant, never when retracted.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ahvps.h"
#include "captureNotify.h"
#include "exceptionText.h"
#include "interactionMgr.h"
#include "objectMgr.h"
#include "objectModelTestUtil.h"
#include "pHandValSet.h"
#include "parsedFomCache.h"
#include "rtiHandMsgs.h"
#include "timeTestUtil.h"
#include "valueMsgs.h"

using namespace timetest;
using Lines = std::vector<std::wstring>;

namespace {

std::wstring orderName(rti1516e::OrderType order) { return order == rti1516e::TIMESTAMP ? L"tso" : L"ro"; }

// One line per callback: the kind, the sent order, the time and the received order.
class Federate : public rti1516e::NullFederateAmbassador {
 public:
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType sent, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    lines.push_back(L"interaction " + orderName(sent));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType sent, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::SupplementalReceiveInfo) override {
    lines.push_back(L"interaction " + orderName(sent) + L" " + time.toString() + L" " + orderName(received));
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType sent, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                          rti1516e::MessageRetractionHandle handle, rti1516e::SupplementalReceiveInfo) override {
    lines.push_back(L"interaction " + orderName(sent) + L" " + time.toString() + L" " + orderName(received));
    handles.push_back(handle);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType sent,
                              rti1516e::TransportationType, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType received, rti1516e::SupplementalReflectInfo) override {
    lines.push_back(L"reflect " + orderName(sent) + L" " + time.toString() + L" " + orderName(received) + L" " +
                    std::to_wstring(values.size()));
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType sent,
                              rti1516e::TransportationType, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType received, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo) override {
    lines.push_back(L"reflect " + orderName(sent) + L" " + time.toString() + L" " + orderName(received) + L" " +
                    std::to_wstring(values.size()));
  }
  void removeObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::VariableLengthData const&,
                            rti1516e::OrderType sent, rti1516e::LogicalTime const& time, rti1516e::OrderType received,
                            rti1516e::MessageRetractionHandle, rti1516e::SupplementalRemoveInfo) override {
    lines.push_back(L"remove " + orderName(sent) + L" " + time.toString() + L" " + orderName(received));
  }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { lines.push_back(L"grant " + time.toString()); }

  Lines lines;
  std::vector<rti1516e::MessageRetractionHandle> handles;
};

class TsoFederateMgr : public FakeFederateMgr {
 public:
  DtFomClassMgr* fom() const override { return model.get(); }
  DtObjectMgr* objMgr() const override { return objects.get(); }
  DtInteractionMgr* interMgr() const override { return interactions.get(); }
  DtTimeMgr* timeMgr() const override { return time.get(); }
  DtMessageClock* messageClock() const override { return time.get(); }
  DtTimeOrderedObjects* timeOrderedObjects() const override { return objects.get(); }
  std::unique_ptr<DtFomClassMgr> model;
  std::unique_ptr<DtInteractionMgr> interactions;
  std::unique_ptr<DtObjectMgr> objects;
  std::unique_ptr<DtTimeMgr> time;
};

class TsoExchange : public ::testing::Test {
 public:
  TsoExchange() : factory(std::make_unique<rti1516e::HLAfloat64TimeFactory>(), "HLAfloat64Time") {
    params.setUseDorAzad(false);
    params.setDataDistMgmt(0);
    params.setTimeMgmt(1);
    params.setSmartForwardingLevel(0);
    params.setNextEventRequestAndRetractServiceEnabled(1);
    params.setNotifyLevel(1);
    connection = std::make_unique<RecordingConnMgr>(&params);
    connection->addLogicalTimeFactory(0, &factory);
    connection->setFederateHandle(theSelf);
    connection->setFederateAmbassador(&federate);
    DtParsedFomCache cache(&params);
    cache.readFedFile(omtest::ownData("vehicles.xml").c_str(), "Vehicles");
    federation.model = cache.takeFom();
    federation.manager = connection.get();
    federation.interactions = std::make_unique<DtInteractionMgr>(&federation);
    federation.objects = std::make_unique<DtObjectMgr>(&federation);
    federation.objects->postJoinInit();
    federation.time = std::make_unique<DtTimeMgr>(&federation);
    fire = federation.model->interactionHandle("Fire", true);
    vehicle = federation.model->classByName("Vehicle")->handle();
    speed = federation.model->attrHandle("speed", vehicle);
    position = federation.model->attrHandle("position", vehicle);
  }
  ~TsoExchange() override {
    federation.time.reset();
    federation.objects.reset();
    federation.interactions.reset();
  }

  DtTimeMgr& tm() { return *federation.time; }
  DtInteractionMgr& interactions() { return *federation.interactions; }
  DtObjectMgr& objects() { return *federation.objects; }

  template <class Msg>
  std::unique_ptr<Msg> create(DtRtiMsgKind kind) {
    return std::unique_ptr<Msg>(static_cast<Msg*>(connection->create(kind)));
  }
  // Regulating with lookahead 1 and constrained, both at time 0, with GALT at the bound.
  void regulateAndConstrain(double bound) {
    tm().enableTimeRegulation(L(1));
    auto regulation = create<DtRegulationEnabledMsg>(DtRegulationEnabledMsgKind);
    regulation->setRequestingFederate(theSelf);
    regulation->setTime(T(0));
    connection->processMsg(*regulation);
    tm().enableTimeConstrained();
    auto constrained = create<DtConstrainedEnabledMsg>(DtConstrainedEnabledMsgKind);
    constrained->setRequestingFederate(theSelf);
    constrained->setTime(T(0));
    constrained->setLbts(T(bound));
    connection->processMsg(*constrained);
    federate.lines.clear();
    connection->clearSent();
  }
  void lbts(double bound) {
    auto m = create<DtLbtsMsg>(DtLbtsMsgKind);
    m->setLaggardFederate(0);
    m->setTime(T(bound));
    m->setLagLbts(finalTime());
    connection->processMsg(*m);
  }
  // The sent messages of these kinds, handed back as another federate's, as the network would bring them.
  void echo(std::vector<DtRtiMsgKind> const& kinds) {
    std::vector<std::unique_ptr<DtRtiMsg>> copies;
    for (auto const& m : connection->sent)
      for (DtRtiMsgKind kind : kinds)
        if (m->msgKind() == kind) copies.emplace_back(m->clone(true));
    connection->clearSent();
    for (auto const& copy : copies) {
      copy->setFederateHandle(theOther);
      connection->handleMsg(*copy);
    }
  }
  unsigned long sendFire(double* time) {
    DtPhvps::Map map;
    DtPhvps values(&map);
    std::unique_ptr<rti1516e::LogicalTime> stamp;
    if (time) stamp = std::make_unique<rti1516e::HLAfloat64Time>(*time);
    return interactions().send(fire, values, stamp.get(), rti1516e::VariableLengthData(), 0, false);
  }

  DtRIDParameters params;
  DtLogicalTimeFactory factory;
  Federate federate;
  std::unique_ptr<RecordingConnMgr> connection;
  TsoFederateMgr federation;
  unsigned long fire = 0, vehicle = 0, speed = 0, position = 0;
};

}  // namespace

// The class's order and a fresh serial number go with each timed interaction of a regulating federate; the
// receiver gets them in time order at the grant, each with its retraction handle, a retracted one never, and a
// receive-ordered one during the advance at once.
TEST_F(TsoExchange, TimedInteractionsArriveInTimeOrderAtTheGrantAndARetractedOneNever) {
  interactions().publish(fire);
  interactions().subscribe(fire, true);
  interactions().setOrder(fire, QORRti::DtTimeStamp);
  regulateAndConstrain(0);
  double at3 = 3, at2 = 2, at4 = 4;
  unsigned long const first = sendFire(&at3);
  unsigned long const second = sendFire(&at2);
  unsigned long const retracted = sendFire(&at4);
  EXPECT_NE(0u, first);
  EXPECT_EQ(first + 1, second);
  EXPECT_EQ(second + 1, retracted);
  auto sent = connection->sentOf<DtInteractionTsoMsg>(DtInteractionTsoMsg::kindNow());
  ASSERT_EQ(3u, sent.size());
  EXPECT_EQ(1u, sent[0]->orderType());
  EXPECT_EQ(first, sent[0]->serialNumber());
  tm().retract(DtMessageRetractionHandle_s{retracted, theSelf});
  echo({DtInteractionTsoMsg::kindNow(), DtRetractMsgKind});
  EXPECT_TRUE(federate.lines.empty()) << "held until the grant";

  tm().timeAdvanceRequest(T(10));
  sendFire(nullptr);
  echo({DtInteractionRoMsg::kindNow()});
  EXPECT_EQ((Lines{L"interaction ro"}), federate.lines) << "receive order goes at once during an advance";
  lbts(11);
  EXPECT_EQ((Lines{L"interaction ro", L"interaction tso 2 tso", L"interaction tso 3 tso", L"grant 10"}),
            federate.lines);
  ASSERT_EQ(2u, federate.handles.size());
  EXPECT_EQ(rti1516e::makeMessageRetractionHandle(theOther, second), federate.handles[0]);
}

// Receive order by class, or a federate that does not regulate, send the stamp in receive order without a
// serial number; the receiver gets it timed, in receive order, without a retraction handle.
TEST_F(TsoExchange, ATimedInteractionInReceiveOrderCarriesNoSerialNumber) {
  interactions().publish(fire);
  interactions().subscribe(fire, true);
  struct Case {
    bool regulating;
    QORRti::DtOrderType order;
  };
  for (Case const c : {Case{false, QORRti::DtTimeStamp}, Case{true, QORRti::DtReceive}}) {
    // The old manager goes first: both would register the same wrapper and handlers.
    federation.time.reset();
    federation.time = std::make_unique<DtTimeMgr>(&federation);
    interactions().setOrder(fire, c.order);
    if (c.regulating) regulateAndConstrain(0);
    connection->clearSent();
    federate.lines.clear();
    double at5 = 5;
    EXPECT_EQ(0u, sendFire(&at5)) << c.regulating;
    auto sent = connection->sentOf<DtInteractionTsoMsg>(DtInteractionTsoMsg::kindNow());
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(0u, sent[0]->orderType());
    EXPECT_EQ(0u, sent[0]->serialNumber());
    echo({DtInteractionTsoMsg::kindNow()});
    if (c.regulating) {
      tm().timeAdvanceRequest(T(1));
      lbts(2);
    }
    ASSERT_FALSE(federate.lines.empty()) << c.regulating;
    EXPECT_EQ(L"interaction ro 5 ro", federate.lines[0]) << c.regulating;
    EXPECT_TRUE(federate.handles.empty());
  }
}

// An update takes one serial number, carried by its time-stamp-ordered group; the attribute changed to
// receive order goes in its own message with order 0. Received (as the other federate's updates of an object of
// its own), the time-stamped part is reflected at the grant.
TEST_F(TsoExchange, ATimedUpdateGroupsByOrderAndTheTimeStampedPartIsReflectedAtTheGrant) {
  objects().publish(vehicle, omtest::setOf({speed, position}));
  objects().subscribe(vehicle, omtest::setOf({speed, position}), true);
  std::uint64_t const object = objects().registerObj(vehicle);
  objects().setAttributeOrderType(object, omtest::setOf({speed}), QORRti::DtTimeStamp);
  objects().setAttributeOrderType(object, omtest::setOf({position}), QORRti::DtReceive);
  regulateAndConstrain(0);
  rti1516e::AttributeHandleValueMap map;
  map[rti1516e::makeAttributeHandle(speed)] = rti1516e::VariableLengthData("12", 2);
  map[rti1516e::makeAttributeHandle(position)] = rti1516e::VariableLengthData("34", 2);
  DtAhvps values(&map);
  rti1516e::HLAfloat64Time const at3(3);
  std::uint64_t const serial = objects().sendUpdate(object, values, &at3, rti1516e::VariableLengthData());
  EXPECT_NE(0u, serial);
  auto sent = connection->sentOf<DtUpdateMsg>(DtUpdateTsoMsg::kindNow());
  ASSERT_EQ(2u, sent.size());
  std::vector<std::pair<unsigned long, unsigned long>> orders;
  for (auto const* m : sent) orders.emplace_back(m->orderType(), m->serialNumber());
  EXPECT_TRUE(std::find(orders.begin(), orders.end(), std::make_pair(1ul, serial)) != orders.end());
  // The attributes this federate owns are never reflected to it, whoever an update names.
  std::uint64_t const theirs = object + 1;
  ASSERT_NE(nullptr,
            objects().processNewObj(theirs, vehicle, "theirs", omtest::setOf({0, speed, position}), 0, theOther));
  std::vector<std::unique_ptr<DtRtiMsg>> copies;
  for (auto const* m : sent) copies.emplace_back(m->clone(true));
  connection->clearSent();
  for (auto const& copy : copies) {
    static_cast<DtUpdateMsg&>(*copy).setObjHandle(theirs);
    copy->setFederateHandle(theOther);
    connection->handleMsg(*copy);
  }
  tm().timeAdvanceRequest(T(5));
  lbts(6);
  EXPECT_EQ((Lines{L"reflect ro 3 ro 1", L"reflect tso 3 tso 1", L"grant 5"}), federate.lines);
}

// A time-stamped deletion of an own object waits until GALT reaches its time; a later second one is refused,
// and a retracted one is never carried out.
TEST_F(TsoExchange, AnOwnTimedDeletionWaitsForGaltAndARetractedOneIsNotCarriedOut) {
  objects().publish(vehicle, omtest::setOf({speed}));
  std::uint64_t const kept = objects().registerObj(vehicle);
  std::uint64_t const gone = objects().registerObj(vehicle);
  for (std::uint64_t o : {kept, gone}) objects().setAttributeOrderType(o, omtest::setOf({0}), QORRti::DtTimeStamp);
  regulateAndConstrain(0);
  rti1516e::HLAfloat64Time const at4(4), at6(6);
  std::uint64_t const withdrawn = objects().deleteObj(kept, &at4, rti1516e::VariableLengthData());
  EXPECT_NE(0u, objects().deleteObj(gone, &at4, rti1516e::VariableLengthData()));
  EXPECT_NE(0u, withdrawn);
  EXPECT_EQ(L"InvalidLogicalTime  ", whatOf([&] { objects().deleteObj(gone, &at6, rti1516e::VariableLengthData()); }));
  rti1516e::HLAfloat64Time const belowBound(0.5);
  EXPECT_EQ(L"InvalidLogicalTime  Unable to process deleteObjectInstance.",
            whatOf([&] { objects().deleteObj(gone, &belowBound, rti1516e::VariableLengthData()); }));
  EXPECT_TRUE(objects().tsoDeletionPending(gone));
  rti1516e::AttributeHandleValueMap map;
  map[rti1516e::makeAttributeHandle(speed)] = rti1516e::VariableLengthData("12", 2);
  DtAhvps values(&map);
  EXPECT_NO_THROW(objects().sendUpdate(gone, values, &at4, rti1516e::VariableLengthData())) << "at the deletion";
  EXPECT_EQ(L"InvalidLogicalTime  ",
            whatOf([&] { objects().sendUpdate(gone, values, &at6, rti1516e::VariableLengthData()); }))
      << "after it";
  tm().retract(DtMessageRetractionHandle_s{withdrawn, theSelf});
  EXPECT_FALSE(objects().tsoDeletionPending(kept));
  lbts(3);
  EXPECT_NO_THROW(objects().objectName(gone)) << "GALT 3 has not reached the deletion at 4";
  tm().timeAdvanceRequest(T(2));
  lbts(5);
  EXPECT_THROW(objects().objectName(gone), rti1516e::ObjectInstanceNotKnown);
  EXPECT_NO_THROW(objects().objectName(kept));
}

// Another federate's time-stamped deletion is reported at the grant in time order with its time.
TEST_F(TsoExchange, AReceivedTimedDeletionIsReportedAtTheGrant) {
  objects().subscribe(vehicle, omtest::setOf({speed}), true);
  std::uint64_t const object = (theOther << 23) + 1;
  DtRegObjMsg registration;
  registration.setFederateHandle(theOther);
  registration.setObjHandle(object);
  registration.setObjName("far");
  registration.setClassHandle(vehicle);
  registration.setAttrHandles(omtest::setOf({0, speed}));
  connection->processMsg(registration);
  objects().postTick();
  regulateAndConstrain(0);
  auto deletion = create<DtDeleteTsoMsg>(DtDeleteTsoMsgKind);
  deletion->setId(static_cast<std::uint32_t>(object));
  deletion->setTime(T(2));
  deletion->setSerialNumber(7);
  deletion->setOrderType(1);
  deletion->setFederateHandle(theOther);
  connection->handleMsg(*deletion);
  EXPECT_NO_THROW(objects().objectName(object));
  tm().timeAdvanceRequest(T(3));
  lbts(4);
  EXPECT_EQ((Lines{L"remove tso 2 tso", L"grant 3"}), federate.lines);
  EXPECT_THROW(objects().objectName(object), rti1516e::ObjectInstanceNotKnown);
}

// The time manager's queue asks the managers whether a constrained message is wanted: an interaction of a
// subscribed class is held, one of a class nobody here subscribes is taken and dropped, and an update of an
// object this federate does not know is dropped too.
TEST_F(TsoExchange, TheManagersDecideWhatTheQueueKeeps) {
  interactions().publish(fire);
  interactions().setOrder(fire, QORRti::DtTimeStamp);
  objects().publish(vehicle, omtest::setOf({speed}));
  std::uint64_t const object = objects().registerObj(vehicle);
  objects().setAttributeOrderType(object, omtest::setOf({speed}), QORRti::DtTimeStamp);
  regulateAndConstrain(0);
  DtRtiMsgQueue& queue = *tm().msgQueue();
  double at3 = 3;
  sendFire(&at3);
  auto sent = connection->sentOf<DtInteractionTsoMsg>(DtInteractionTsoMsg::kindNow());
  ASSERT_EQ(1u, sent.size());
  std::unique_ptr<DtRtiMsg> interaction(sent[0]->clone(true));
  interaction->setFederateHandle(theOther);
  EXPECT_TRUE(queue.queueMsg(*interaction)) << "not subscribed: taken and dropped";
  EXPECT_EQ(0u, queue.count());
  interactions().subscribe(fire, true);
  EXPECT_TRUE(queue.queueMsg(*interaction));
  EXPECT_EQ(1u, queue.count());

  rti1516e::AttributeHandleValueMap map;
  map[rti1516e::makeAttributeHandle(speed)] = rti1516e::VariableLengthData("12", 2);
  DtAhvps values(&map);
  rti1516e::HLAfloat64Time const at4(4);
  connection->clearSent();
  objects().sendUpdate(object, values, &at4, rti1516e::VariableLengthData());
  auto updates = connection->sentOf<DtUpdateMsg>(DtUpdateTsoMsg::kindNow());
  ASSERT_EQ(1u, updates.size());
  std::unique_ptr<DtRtiMsg> update(updates[0]->clone(true));
  update->setFederateHandle(theOther);
  EXPECT_TRUE(queue.queueMsg(*update)) << "a known object's update is wanted";
  EXPECT_EQ(2u, queue.count());
  objects().deleteObj(object, nullptr, rti1516e::VariableLengthData());
  EXPECT_THROW(objects().objectName(object), rti1516e::ObjectInstanceNotKnown);
  EXPECT_TRUE(queue.queueMsg(*update)) << "an unknown object's update is taken and dropped";
  EXPECT_EQ(2u, queue.count());
}

// When regulation ends, own deletions still waiting for GALT are carried out.
TEST_F(TsoExchange, EndingRegulationCarriesOutTheWaitingDeletions) {
  objects().publish(vehicle, omtest::setOf({speed}));
  std::uint64_t const object = objects().registerObj(vehicle);
  objects().setAttributeOrderType(object, omtest::setOf({0}), QORRti::DtTimeStamp);
  regulateAndConstrain(0);
  rti1516e::HLAfloat64Time const at8(8);
  objects().deleteObj(object, &at8, rti1516e::VariableLengthData());
  EXPECT_NO_THROW(objects().objectName(object));
  tm().disableTimeRegulation();
  EXPECT_FALSE(objects().tsoDeletionPending(object));
  EXPECT_THROW(objects().objectName(object), rti1516e::ObjectInstanceNotKnown);
}

// Above notify level 2, a message the queue holds is traced with the queue's own clock: its logical time, whether
// time is available to it, and its GALT, before and during an advance.
TEST_F(TsoExchange, AHeldMessageIsTracedWithTheQueuesTimes) {
  interactions().publish(fire);
  interactions().subscribe(fire, true);
  interactions().setOrder(fire, QORRti::DtTimeStamp);
  regulateAndConstrain(2);
  DtRtiMsgQueue& queue = *tm().msgQueue();
  struct Step {
    double at;
    bool advancing;
  };
  for (Step const step : {Step{5, false}, Step{7, true}}) {
    SCOPED_TRACE(step.at);
    if (step.advancing) {
      tm().timeAdvanceRequest(T(10));
      lbts(4);
    }
    double at = step.at;
    sendFire(&at);
    QORRti::DtString ltime, gtime;
    setPrintableString(queue.timestamp(), ltime);
    setPrintableString(queue.galt(), gtime);
    std::string const times = std::string(" ltime ") + ltime.string() + "(" + (queue.timeAvailable() ? "T" : "F") +
                              ") gtime " + gtime.string() + " during tick ";
    CaptureNotify verbose(QORRti::DtVerbose, 3);
    echo({DtInteractionTsoMsg::kindNow()});
    std::string const text = verbose.all();
    std::size_t const line = text.find("Inserted message ");
    ASSERT_NE(std::string::npos, line) << text;
    std::string const inserted = text.substr(line, text.find('\n', line) - line);
    std::size_t const when = inserted.find(" at time ");
    EXPECT_NE(std::string::npos, when) << inserted;
    EXPECT_NE(std::string::npos, inserted.find(times, when)) << inserted;
  }
  EXPECT_EQ(2u, queue.count());
}
