// Attributes a resigning federate gives away, and the save and restore status queries.

#include <QOR/qzutil/qzPrint.h>

#include <memory>
#include <utility>
#include <vector>

#include "connectMgr.h"
#include "fedExec.h"
#include "handleHelper.h"
#include "rtiMsgs.h"

// Turns a resigning federate's attributes over to another member and answers save and restore
// status queries. All of it works from the execution's federate table: the ownership handler picks
// a recipient there, and each query handler builds one status per member, then hands the list to
// its sender. The senders address the reply to the asking federate, but it goes out through
// sendToFederation() like the forwarded ownership message. Without a message from the connection
// manager no reply is sent.
void DtFedExec::processOwnership(DtRtiMsg const& raw) {
  if (!fromMember(raw)) return;
  auto const& msg = static_cast<DtOwnershipMsg const&>(raw);
  unsigned long sender = raw.federateHandle();
  if (msg.ownerMsgKind() != DtGiveToLRC || sender == 0 || msg.recipientFederate() != 0) return;
  QORRti::DtVerbose << "resigning federate is turning over attributes\n";
  unsigned long recipient = 0;
  // The first member in table order other than the sender gets the attributes; 0 stays as the mark
  // that nobody else is left.
  for (auto const& entry : myFederates) {
    if (entry.first == sender) continue;
    recipient = entry.first;
    break;
  }
  if (recipient == 0) {
    QORRti::DtWarn << "Unable to give away attributes no more federates in federation\n";
    return;
  }
  // The received message is const, so the recipient is written into a copy; release() then passes
  // that copy's ownership to the send.
  std::unique_ptr<DtRtiMsg> copy(raw.clone(true));
  if (!copy) return;
  static_cast<DtOwnershipMsg*>(copy.get())->setRecipientFederate(recipient);
  sendToFederation(copy.release());
}

void DtFedExec::processQuerySaveStatus(DtRtiMsg const& raw) {
  // Every execution answers with its own federates; the requester tells the answers apart.
  std::vector<std::pair<rti1516e::FederateHandle, rti1516e::SaveStatus>> statuses;
  for (auto const& entry : myFederates) {
    int const status = entry.second->saveStatus();
    // Only 1 to 3 are cast; 0, the value endSave() leaves behind, becomes NO_SAVE_IN_PROGRESS.
    statuses.emplace_back(rti1516e::makeFederateHandle(entry.first), status >= 1 && status <= 3
                                                                         ? static_cast<rti1516e::SaveStatus>(status)
                                                                         : rti1516e::NO_SAVE_IN_PROGRESS);
  }
  sendSaveStatus(raw.federateHandle(), statuses);
}

void DtFedExec::processQueryRestoreStatus(DtRtiMsg const& raw) {
  std::vector<rti1516e::FederateRestoreStatus> statuses;
  for (auto const& entry : myFederates) {
    int const status = entry.second->restoreStatus();
    rti1516e::RestoreStatus const restore =
        status >= 1 && status <= 5 ? static_cast<rti1516e::RestoreStatus>(status) : rti1516e::NO_RESTORE_IN_PROGRESS;
    // During a restore a federate becomes the saved federate it was paired with (0 before the pairing).
    unsigned long post = entry.first;
    if (restore != rti1516e::NO_RESTORE_IN_PROGRESS) {
      auto paired = myRestoreFederates.find(entry.first);
      // With federate 7 paired to saved federate 3, a running restore reports 7 becoming 3;
      // outside a restore 7 is reported as staying 7.
      post = paired == myRestoreFederates.end() ? 0 : paired->second->getHandle();
    }
    statuses.emplace_back(rti1516e::makeFederateHandle(entry.first), rti1516e::makeFederateHandle(post), restore);
  }
  sendRestoreStatus(raw.federateHandle(), statuses);
}

void DtFedExec::sendSaveStatus(unsigned long federate,
                               std::vector<std::pair<rti1516e::FederateHandle, rti1516e::SaveStatus>> const& statuses) {
  auto* msg = static_cast<DtSaveStatusMsg*>(myConnectionMgr->create(DtSaveStatusMsgKind));
  if (!msg) return;
  msg->set(federate, statuses);
  sendToFederation(msg);
}

void DtFedExec::sendRestoreStatus(unsigned long federate,
                                  std::vector<rti1516e::FederateRestoreStatus> const& statuses) {
  auto* msg = static_cast<DtRestoreStatusMsg*>(myConnectionMgr->create(DtRestoreStatusMsgKind));
  if (!msg) return;
  msg->set(federate, statuses);
  sendToFederation(msg);
}
