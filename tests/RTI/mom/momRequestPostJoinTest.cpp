// A MOM manager that is not post-joined (before its set-up, or after its resign) drops every request without a
// trace: no handler writes its received line, asks the executive or sends a report.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "momManager.h"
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

template <class Request>
std::function<void(DtMomMgr&)> handing(void (DtMomMgr::*handler)(Request const&)) {
  return [handler](DtMomMgr& mom) {
    Request request;
    request.setFederateHandle(3);
    (mom.*handler)(request);
  };
}

TEST(MomRequestPostJoin, AManagerNotPostJoinedDropsEveryRequest) {
  using M = DtMomMgr;
  struct Case {
    char const* request;
    std::function<void(DtMomMgr&)> hand;
  };
  Case const cases[] = {
      {"UpdatesSent", handing(&M::processRequestUpdatesSentInteraction)},
      {"Publications", handing(&M::processRequestPublicationsInteraction)},
      {"ReflectionsReceived", handing(&M::processRequestReflectionsReceivedInteraction)},
      {"ObjectInstancesThatCanBeDeleted", handing(&M::processRequestObjectsOwnedInteraction)},
      {"InteractionsSent", handing(&M::processRequestInteractionsSentInteraction)},
      {"ObjectInstancesUpdated", handing(&M::processRequestObjectsUpdatedInteraction)},
      {"Subscriptions", handing(&M::processRequestSubscriptionsInteraction)},
      {"ObjectInstanceInformation", handing(&M::processRequestObjectInformationInteraction)},
      {"InteractionsReceived", handing(&M::processRequestInteractionsReceivedInteraction)},
      {"ObjectInstancesReflected", handing(&M::processRequestObjectsReflectedInteraction)},
      {"SynchronizationPointStatus", handing(&M::processRequestSyncPointStatusInteraction)},
      {"SynchronizationPoints", handing(&M::processRequestSyncPointsInteraction)},
      {"FOMmoduleData (federate)", handing(&M::processRequestFomModuleDataInteraction)},
      {"FOMmoduleData (federation)", handing(&M::processRequestFederationFomModuleDataInteraction)},
      {"MIMdata", handing(&M::processRequestMimDataInteraction)},
  };
  DtMomMgr mom(nullptr);
  ASSERT_FALSE(mom.isPostJoined());
  for (Case const& c : cases) {
    SCOPED_TRACE(c.request);
    CaptureNotify verbose(QORRti::DtVerbose, 5);
    c.hand(mom);
    EXPECT_EQ("", verbose.all());
  }
}

}  // namespace
