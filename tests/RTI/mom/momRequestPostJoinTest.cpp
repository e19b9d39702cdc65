// The MOM request handlers called as the manager's receive path calls them. A MOM manager that is not post-joined
// (before its set-up, or after its resign) drops every request without a trace: no handler writes its received
// line, asks the executive or sends a report. A joined federate's own manager writes its received line with the
// full class name before anything else, and answers for an object of its own on behalf of a federate that has not
// discovered it with a line of its own. A joined federate without the dorazad, in a private network namespace,
// and a second one in a process of its own.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "captureNotify.h"
#include "dorazadFederation.h"
#include "fedMgr.h"
#include "handleHelper.h"
#include "momManager.h"
#include "privateNetns.h"
#include "reqFedFomModData.h"
#include "reqFomModData.h"
#include "reqIntRec.h"
#include "reqIntSent.h"
#include "reqMimData.h"
#include "reqObjInfo.h"
#include "reqObjOwned.h"
#include "reqObjRef.h"
#include "reqObjUpd.h"
#include "reqPub.h"
#include "reqRefRec.h"
#include "reqSub.h"
#include "reqSyncPointStatus.h"
#include "reqSyncPoints.h"
#include "reqUpdSent.h"

namespace {

using Hand = std::function<void(DtMomMgr&, unsigned long federate)>;

template <class Request>
Hand handing(void (DtMomMgr::*handler)(Request const&)) {
  return [handler](DtMomMgr& mom, unsigned long federate) {
    Request request;
    request.setFederateHandle(federate);
    (mom.*handler)(request);
  };
}

// Each handler, with its request class's name after "HLAinteractionRoot.HLAmanager.".
struct Case {
  char const* request;
  Hand hand;
};

std::vector<Case> theHandlers() {
  using M = DtMomMgr;
  return {
      {"HLAfederate.HLArequest.HLArequestUpdatesSent", handing(&M::processRequestUpdatesSentInteraction)},
      {"HLAfederate.HLArequest.HLArequestPublications", handing(&M::processRequestPublicationsInteraction)},
      {"HLAfederate.HLArequest.HLArequestReflectionsReceived",
       handing(&M::processRequestReflectionsReceivedInteraction)},
      {"HLAfederate.HLArequest.HLArequestObjectInstancesThatCanBeDeleted",
       handing(&M::processRequestObjectsOwnedInteraction)},
      {"HLAfederate.HLArequest.HLArequestInteractionsSent", handing(&M::processRequestInteractionsSentInteraction)},
      {"HLAfederate.HLArequest.HLArequestObjectInstancesUpdated", handing(&M::processRequestObjectsUpdatedInteraction)},
      {"HLAfederate.HLArequest.HLArequestSubscriptions", handing(&M::processRequestSubscriptionsInteraction)},
      {"HLAfederate.HLArequest.HLArequestObjectInstanceInformation",
       handing(&M::processRequestObjectInformationInteraction)},
      {"HLAfederate.HLArequest.HLArequestInteractionsReceived",
       handing(&M::processRequestInteractionsReceivedInteraction)},
      {"HLAfederate.HLArequest.HLArequestObjectInstancesReflected",
       handing(&M::processRequestObjectsReflectedInteraction)},
      {"HLAfederation.HLArequest.HLArequestSynchronizationPointStatus",
       handing(&M::processRequestSyncPointStatusInteraction)},
      {"HLAfederation.HLArequest.HLArequestSynchronizationPoints", handing(&M::processRequestSyncPointsInteraction)},
      {"HLAfederate.HLArequest.HLArequestFOMmoduleData", handing(&M::processRequestFomModuleDataInteraction)},
      {"HLAfederation.HLArequest.HLArequestFOMmoduleData",
       handing(&M::processRequestFederationFomModuleDataInteraction)},
      {"HLAfederation.HLArequest.HLArequestMIMdata", handing(&M::processRequestMimDataInteraction)},
  };
}

TEST(MomRequestPostJoin, AManagerNotPostJoinedDropsEveryRequest) {
  DtMomMgr mom(nullptr);
  ASSERT_FALSE(mom.isPostJoined());
  for (Case const& c : theHandlers()) {
    SCOPED_TRACE(c.request);
    CaptureNotify verbose(QORRti::DtVerbose, 5);
    c.hand(mom, 3);
    EXPECT_EQ("", verbose.all());
  }
}

// ---- a joined federate's own manager -------------------------------------------------------------------------

// The federation's module and MIM reports carry the standard MIM's text, above 64 KiB: the large value form.
std::wstring settings() {
  return QorTest::steps::withoutDorazad(L"239.17.0.37", 27437) +
         L" (setqb RTI_enableFederateHeartbeat 0) (setqb RTI_momServiceAvailable 1)"
         L" (setqb RTI_momFederateUpdateInterval 0) (setqb RTI_use32BitsForValueSize 1)";
}

DtFederateMgr* engineOf(rti1516e::RTIambassador& rti) {
  return dynamic_cast<DtRTIambassador&>(rti).getImplementation()->nakedFedMgr();
}

unsigned long numberOf(rti1516e::FederateHandle const& handle) {
  return static_cast<unsigned long>(daztest::handleValue(handle) & 0xFFFF);
}

// A federate of the federation "Roads" that has joined with the MOM on and registered one Vehicle.
struct Joined {
  Joined() {
    rti = daztest::connectedWith(federate, settings());
    rti->createFederationExecution(L"Roads", daztest::theVehicles);
    me = numberOf(rti->joinFederationExecution(L"solo", L"Driver", L"Roads", {daztest::theVehicles}));
    mom = engineOf(*rti)->momMgr();
    auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti->publishObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")});
    car = static_cast<unsigned long>(rti1516e::makeObjectInstanceHandleImpl(rti->registerObjectInstance(vehicle)));
  }
  ~Joined() {
    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    rti->disconnect();
  }

  rti1516e::NullFederateAmbassador federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
  unsigned long me = 0;
  DtMomMgr* mom = nullptr;
  unsigned long car = 0;
};

TEST(MomRequestPostJoin, AJoinedManagerWritesTheRequestsFullClassNameFirst) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Joined f;
    ASSERT_NE(nullptr, f.mom);
    ASSERT_TRUE(f.mom->isPostJoined());
    for (Case const& c : theHandlers()) {
      SCOPED_TRACE(c.request);
      std::string const line = std::string("RTI MOM: Received HLAinteractionRoot.HLAmanager.") + c.request + "\n";
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      c.hand(*f.mom, f.me);
      std::string const all = verbose.all();
      EXPECT_EQ(line, all.substr(0, line.size())) << all;
    }
  });
}

// Joins "Roads" on 'j' and reports its number; subscribes nothing; resigns on 'q'.
int bystander(daztest::ChildFederate& self) {
  rti1516e::NullFederateAmbassador federate;
  if (self.awaitWord() != 'j') return 2;
  auto rti = daztest::connectedWith(federate, settings());
  self.report(static_cast<long long>(
      numberOf(rti->joinFederationExecution(L"u", L"Driver", L"Roads", {daztest::theVehicles}))));
  if (self.evokeUntilWord(*rti, 50.0) != 'q') return 3;
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

// The object information request that names another federate: the holder of the object's privilege to delete
// answers for a federate of the federation that has not discovered it, and says so; every other case is silent.
TEST(MomRequestPostJoin, TheOwnerAnswersOnBehalfOnlyForAFederateOfTheFederationWithoutTheObject) {
  QOR_RUN_IN_PRIVATE_NETNS({
    // Forked before this process runs a federate of its own.
    daztest::ChildFederate u(bystander);
    Joined f;
    ASSERT_NE(nullptr, f.mom);
    long long uNumber = 0;
    u.say('j');
    ASSERT_TRUE(u.read(uNumber));
    unsigned long const other = static_cast<unsigned long>(uNumber);
    ASSERT_TRUE(QorTest::steps::evokeUntil(
        *f.rti, [&] { return f.mom->knowsFederate(other); }, 20.0))
        << "u never became known to the MOM";
    struct Row {
      char const* what;
      unsigned long federate;
      unsigned long object;
      std::string line;
    } const rows[] = {
        {"u, which has not discovered the car", other, f.car,
         "RTI MOM: Processing HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest."
         "HLArequestObjectInstanceInformation for federate " +
             std::to_string(other) + "\n"},
        {"a federate not in the federation", other + 100, f.car, ""},
        {"an object nobody registered", other, f.car + 1000, ""},
    };
    for (Row const& row : rows) {
      SCOPED_TRACE(row.what);
      DtRequestObjectInformationInteraction request;
      request.setFederateHandle(row.federate);
      request.setObjectInstance(row.object);
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      f.mom->processRequestObjectInformationInteraction(request);
      std::string const all = verbose.all();
      EXPECT_EQ(row.line, all.substr(0, row.line.size())) << all;
      EXPECT_EQ(std::string::npos, all.find("RTI MOM: Received")) << all;
      if (row.line.empty()) EXPECT_EQ(std::string::npos, all.find("RTI MOM: Processing")) << all;
    }
    u.say('q');
    EXPECT_EQ(0, u.finish());
  });
}

}  // namespace
