// The service performer and the adjust handlers of a real joined federate's own MOM manager, called directly as
// the manager's receive path calls them: what reaches the federate's ambassador, what is refused before it, and
// which switches a refused request leaves as they were. One federate without the dorazad, in a private network
// namespace.
#include <QOR/wix/HLAstandardMIM.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "attributeHandleSet.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "momManager.h"
#include "momServices.h"
#include "objectMgr.h"
#include "pHandValSet.h"
#include "privateNetns.h"
#include "rtiObject.h"
#include "serChAttOrd.h"
#include "serChIntOrd.h"
#include "serDelObj.h"
#include "serFedResComp.h"
#include "serFedSavComp.h"
#include "setFederateSwitches.h"
#include "setSerRep.h"
#include "setSwitches.h"
#include "tempDir.h"

namespace {

std::wstring const theVehicles = daztest::theVehicles;

DtFederateMgr* engineOf(rti1516e::RTIambassador& rti) {
  return dynamic_cast<DtRTIambassador&>(rti).getImplementation()->nakedFedMgr();
}

std::string what(rti1516e::Exception const& e) {
  std::wstring const text = e.what();
  return std::string(text.begin(), text.end());
}

// A joined federate with the MOM on, a Vehicle published and one registered; the federation is made with the
// given MIM, or the standard one when none is given.
struct Joined {
  explicit Joined(std::wstring const& mim = std::wstring()) {
    std::wstring const text = QorTest::steps::withoutDorazad(L"239.17.0.36", 27436) +
                              L" (setqb RTI_enableFederateHeartbeat 0) (setqb RTI_momServiceAvailable 1)";
    rti = daztest::connectedWith(federate, text);
    if (mim.empty())
      rti->createFederationExecution(L"Roads", theVehicles);
    else
      rti->createFederationExecutionWithMIM(L"Roads", {theVehicles}, mim);
    me = rti->joinFederationExecution(L"solo", L"Driver", L"Roads", {theVehicles});
    mom = engineOf(*rti)->momMgr();
    vehicle = rti->getObjectClassHandle(L"Vehicle");
    position = rti->getAttributeHandle(vehicle, L"position");
    rti->publishObjectClassAttributes(vehicle, {position});
    car = rti->registerObjectInstance(vehicle);
  }
  ~Joined() {
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    rti->disconnect();
  }
  unsigned long own() const { return static_cast<unsigned long>(daztest::handleValue(me) & 0xFFFF); }

  rti1516e::NullFederateAmbassador federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  rti1516e::FederateHandle me;
  DtMomMgr* mom = nullptr;
  rti1516e::ObjectClassHandle vehicle;
  rti1516e::AttributeHandle position;
  rti1516e::ObjectInstanceHandle car;
};

TEST(MomServicesFederate, AnyOrderButReceiveIsTimeStampedAndOnlyAStrayIndicatorIsRefused) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Joined f;
    ASSERT_NE(nullptr, f.mom);
    DtMomServices* performer = f.mom->serviceManager();
    ASSERT_NE(nullptr, performer) << "made at post-join";
    DtObjectMgr* objects = engineOf(*f.rti)->objMgr();
    auto const orderOfCar = [&] {
      DtRtiObject* car = objects->knownObj(rti1516e::makeObjectInstanceHandleImpl(f.car));
      return car ? static_cast<int>(car->attrOrder(rti1516e::makeAttributeHandleImpl(f.position))) : -1;
    };

    // The order word is taken as it came: receive for 0, time stamp for anything else.
    DtChangeAttributeOrderTypeInteraction order;
    order.setInstance(static_cast<unsigned long>(rti1516e::makeObjectInstanceHandleImpl(f.car)));
    DtAttributeHandleSet attributes;
    attributes.add(rti1516e::makeAttributeHandleImpl(f.position));
    order.setAttributeList(attributes);
    struct {
      int word;
      int engineOrder;
    } const orders[] = {{5, QORRti::DtTimeStamp},
                        {0, QORRti::DtReceive},
                        {-7, QORRti::DtTimeStamp},
                        {0, QORRti::DtReceive},
                        {1, QORRti::DtTimeStamp}};
    for (auto const& row : orders) {
      order.setOrder(static_cast<QORRti::DtOrderType>(row.word));
      EXPECT_EQ("none", QorTest::steps::failureOf([&] { performer->changeAttributeOrderTypeInteraction(order); }))
          << row.word;
      EXPECT_EQ(row.engineOrder, orderOfCar()) << row.word;
    }
    auto const fire = f.rti->getInteractionClassHandle(L"Fire");
    f.rti->publishInteractionClass(fire);
    DtChangeInteractionOrderTypeInteraction interactionOrder;
    interactionOrder.setInteractionHandle(static_cast<unsigned long>(rti1516e::makeInteractionClassHandleImpl(fire)));
    interactionOrder.setOrder(static_cast<QORRti::DtOrderType>(-7));
    EXPECT_EQ("none",
              QorTest::steps::failureOf([&] { performer->changeInteractionOrderTypeInteraction(interactionOrder); }));

    // A success indicator other than 0 and 1.
    for (int indicator : {2, 7}) {
      DtFederateSaveCompleteInteraction save;
      save.setSuccessIndicator(static_cast<unsigned long>(indicator));
      EXPECT_EQ("CouldNotDecode  Invalid success indicator",
                QorTest::steps::failureOf([&] { performer->federateSaveCompleteInteraction(save); }));
      DtFederateRestoreCompleteInteraction restore;
      restore.setSuccessIndicator(static_cast<unsigned long>(indicator));
      EXPECT_EQ("CouldNotDecode  Invalid success indicator",
                QorTest::steps::failureOf([&] { performer->federateRestoreCompleteInteraction(restore); }));
    }
  });
}

TEST(MomServicesFederate, ADeletionWithoutADecodableTimeStampIsDoneInReceiveOrder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // With no time stamp, with one of four bytes where the federation's time takes eight, and with one whose
    // length word announces more bytes than it carries.
    std::string const fourBytes("\0\0\0\4\1\2\3\4", 8);
    std::string const misframed("\0\0\0\x08\x40\x04\0\0\0\0", 10);
    for (std::string const* time : {static_cast<std::string const*>(nullptr), &fourBytes, &misframed}) {
      bool const withTime = time != nullptr;
      Joined f;
      DtMomServices* performer = f.mom->serviceManager();
      ASSERT_NE(nullptr, performer);
      // Received as a managing federate sends it: a tag and, after the first round, a time stamp.
      DtDeleteObjectInstanceInteraction deletion;
      deletion.setHandleMapper(engineOf(*f.rti)->fom());
      deletion.setFederateHandle(f.own());
      deletion.setInstance(static_cast<unsigned long>(rti1516e::makeObjectInstanceHandleImpl(f.car)));
      deletion.setTag(rti1516e::VariableLengthData("t", 1));
      auto const cls = f.rti->getInteractionClassHandle(
          L"HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAdeleteObjectInstance");
      rti1516e::ParameterHandleValueMap values(*deletion.phvps()->getImplementation());
      if (withTime)
        values[f.rti->getParameterHandle(cls, L"HLAtimeStamp")] =
            rti1516e::VariableLengthData(time->data(), time->size());
      DtDeleteObjectInstanceInteraction received;
      received.setHandleMapper(engineOf(*f.rti)->fom());
      DtPhvps set(&values);
      ASSERT_TRUE(received.setFromPhvps(set)) << withTime;
      ASSERT_EQ(withTime, received.fedTimeReceived());
      EXPECT_EQ("none", QorTest::steps::failureOf([&] { performer->deleteObjectInstanceInteraction(received); }))
          << withTime;
      EXPECT_TRUE(QorTest::steps::raises<rti1516e::ObjectInstanceNotKnown>([&] {
        f.rti->isAttributeOwnedByFederate(f.car, f.position);
      })) << "deleted at once, with a time stamp or not: "
          << withTime;
    }
  });
}

TEST(MomServicesFederate, ARefusedServiceReportingSwitchLeavesReportingAsItWas) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Joined f;
    DtSetServiceReportingInteraction on;
    on.setFederateHandle(f.own());
    on.setReportingState(true);
    f.mom->processSetServiceReportingInteraction(on);
    EXPECT_TRUE(f.mom->needObserve());
    // Off, the federate subscribes to its own reports and asks again: refused, and reporting stays off; on,
    // the subscription itself is refused and reporting stays on.
    auto const report =
        f.rti->getInteractionClassHandle(L"HLAmanager.HLAfederate.HLAreport.HLAreportServiceInvocation");
    f.mom->processSetServiceReportingInteraction(DtSetServiceReportingInteraction());  // off
    f.rti->subscribeInteractionClass(report);
    f.mom->processSetServiceReportingInteraction(on);
    EXPECT_FALSE(f.mom->needObserve()) << "refused while subscribed: stays off";
    f.rti->unsubscribeInteractionClass(report);
    f.mom->processSetServiceReportingInteraction(on);
    EXPECT_TRUE(f.mom->needObserve());
    EXPECT_TRUE(QorTest::steps::raises<rti1516e::FederateServiceInvocationsAreBeingReportedViaMOM>(
        [&] { f.rti->subscribeInteractionClass(report); }));
    f.mom->processSetServiceReportingInteraction(on);
    EXPECT_TRUE(f.mom->needObserve()) << "stays on";
  });
}

// Without the report class in the object model the switch still goes on, as asked, and the request is refused
// with the class's absence, which the receive path reports.
TEST(MomServicesFederate, ServiceReportingWithoutTheReportClassIsSwitchedOnAndRefused) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("momnoreport");
    std::string mim(reinterpret_cast<char const*>(HLAstandardMIM_xml), HLAstandardMIM_xml_len);
    std::size_t const name = mim.find("<name>HLAreportServiceInvocation</name>");
    ASSERT_NE(std::string::npos, name);
    std::size_t const begin = mim.rfind("<interactionClass>", name);
    std::size_t const end = mim.find("</interactionClass>", name) + std::string("</interactionClass>").size();
    mim.erase(begin, end - begin);
    std::string const path = dir.file("noServiceReport.xml", mim);
    Joined f(std::wstring(path.begin(), path.end()));
    EXPECT_FALSE(f.mom->needObserve());
    DtSetServiceReportingInteraction on;
    on.setFederateHandle(f.own());
    on.setReportingState(true);
    try {
      f.mom->processSetServiceReportingInteraction(on);
      ADD_FAILURE() << "no exception";
    } catch (rti1516e::InteractionClassNotDefined const& e) {
      EXPECT_EQ("InteractionClassNotDefined  MOM SetServiceReporting", what(e));
    }
    EXPECT_TRUE(f.mom->needObserve()) << "switched on before the class was looked up";
    f.mom->processSetServiceReportingInteraction(DtSetServiceReportingInteraction());  // off
    EXPECT_FALSE(f.mom->needObserve());
  });
}

// As the receive path hands them on: encoded, then decoded into a fresh instance.
template <class Interaction>
Interaction received(Interaction& sent, DtFomClassMgr* fom, unsigned long federate) {
  sent.setHandleMapper(fom);
  sent.setFederateHandle(federate);
  rti1516e::ParameterHandleValueMap values(*sent.phvps()->getImplementation());
  DtPhvps set(&values);
  Interaction out;
  out.setHandleMapper(fom);
  out.setFromPhvps(set);
  return out;
}

TEST(MomServicesFederate, TheSwitchInteractionsSetTheFomSwitches) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Joined f;
    DtFomClassMgr* fom = engineOf(*f.rti)->fom();
    for (bool const value : {true, false}) {
      SCOPED_TRACE(value);
      DtSetFederateSwitchesInteraction federate;
      federate.setConveyRegions(value);
      federate.setConveyProducingFederate(value);
      f.mom->processSetFederateSwitchesInteraction(received(federate, fom, f.own()));
      // The RID's switch table, when preferred, keeps the region switch as the RID set it.
      if (!fom->preferRidSwitches()) {
        EXPECT_EQ(value, fom->conveyRegionDesignatorSets());
      }
      EXPECT_EQ(value, fom->conveyProducingFederate());
      DtSetFederationSwitchesInteraction federation;
      federation.setAutoProvide(value);
      f.mom->processSetFederationSwitchesInteraction(received(federation, fom, 0));
      EXPECT_EQ(value, fom->autoProvide());
    }
  });
}

// A performer of the test's own, installed as the creator.
DtMomServices* made = nullptr;
DtMomServices* makeOwn(DtMomMgr* mgr) { return made = new DtMomServices(mgr); }

TEST(MomServicesFederate, TheInstalledCreatorMakesThePerformerAndCreateItselfIsIgnored) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DtMomServices::setCreatorFunction(&makeOwn);
    DtMomServices::setCreatorFunction(&DtMomServices::create);
    {
      Joined f;
      EXPECT_EQ(made, f.mom->serviceManager());
    }
    DtMomServices::setCreatorFunction(nullptr);
    made = nullptr;
    {
      Joined f;
      EXPECT_NE(nullptr, f.mom->serviceManager());
      EXPECT_EQ(nullptr, made);
    }
  });
}

}  // namespace
