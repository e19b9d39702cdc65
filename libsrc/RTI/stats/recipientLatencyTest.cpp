/*
 * Keeps, per test id, the times at which a test interaction passes each stage of being answered,
 * and returns them as metadata on the reply. The interaction's network receive opens an entry,
 * later stages add to it, and the reply's network send copies it into the message and erases it.
 * There is no lock here: DtTestManager holds its recipient lock around these calls.
 */
#include "recipientLatencyTest.h"

#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>

#include "managerHost.h"
#include "metadataFederateHostInformation.h"
#include "metadataTimeStamp.h"
#include "rtiMsg.h"
#include "testManager.h"

namespace {
// A message carrying a network-receive stamp is a reply on its way back to its initiator.
bool isReply(DtRtiMsg const& message) {
  double ignored = 0;
  return DtRtiMtdTimeStamp(DtMetadataNetworkReceive, const_cast<DtRtiMsg*>(&message)).get(ignored);
}
}  // namespace

void DtRecipientLatencyTest::addNetReceiveTimeStamp(unsigned int testId, DtRtiMsg const& message) {
  if (isReply(message)) return;
  // A second arrival with the same id changes nothing: the first receive time and transport type
  // stay.
  if (myStamps.count(testId)) return;
  myStamps[testId].emplace(DtMetadataNetworkReceive, time());
  addTransportTypeForTestID(testId, static_cast<QORRti::DtTransportType>(message.transportType()));
}

void DtRecipientLatencyTest::addAsyncQueueMsgTimeStamp(unsigned int testId, DtRtiMsg const& message) {
  if (isReply(message)) return;
  auto found = myStamps.find(testId);
  if (found == myStamps.end()) {
    QORRti::DtWarn << "DtRecipientLatencyTest::addAsyncQueueMsgTimeStamp : unknown testID " << testId << "\n";
    return;
  }
  found->second.emplace(DtMetadataAsyncQueue, time());
}

void DtRecipientLatencyTest::addReceiveInteractionTimeStamp(unsigned int testId, double t) {
  // An unknown id is passed over without a warning, unlike at the queue and send stages.
  auto found = myStamps.find(testId);
  if (found != myStamps.end()) found->second.emplace(DtMetadataReceiveInteraction, t);
}

void DtRecipientLatencyTest::addSendInteractionTimeStamp(unsigned int testId) {
  auto found = myStamps.find(testId);
  if (found == myStamps.end()) {
    QORRti::DtWarn << "DtRecipientLatencyTest::addSendInteractionTimeStamp : unknown testID " << testId << "\n";
    return;
  }
  found->second.emplace(DtMetadataReplySend, time());
}

void DtRecipientLatencyTest::addNetSendTimeStamp(unsigned int testId, DtRtiMsg& message) {
  auto found = myStamps.find(testId);
  if (found == myStamps.end()) {
    QORRti::DtWarn << "DtRecipientLatencyTest::addNetSendTimeStamp : unknown testID " << testId << "\n";
    return;
  }
  found->second.emplace(DtMetadataReplyNetworkSend, time());
  // The reply takes the network-receive stamp along with the others, and that stamp is what
  // isReply looks for.
  for (auto const& entry : found->second) DtRtiMtdTimeStamp(entry.first, &message).set(entry.second);
  DtRtiMtdFederateHostInformation::DtFederateHostInformation host;
  DtManagerHost* fedMgr = myOwner ? myOwner->fedMgr() : nullptr;
  if (fedMgr && fedMgr->params())
    host.myProcessingModel = static_cast<unsigned int>(fedMgr->params()->processingModel());
  if (fedMgr) host.myFederateType = fedMgr->fedType();
  host.myAverageTickPeriod = myOwner ? myOwner->averageTickPeriod() : -1.0f;
  DtRtiMtdFederateHostInformation(&message).set(host);
  // The id is forgotten once answered, so a later network receive with the same id opens a new
  // entry.
  myStamps.erase(found);
}
