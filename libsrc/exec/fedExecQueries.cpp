// Attributes a resigning federate gives away, and the save and restore status queries.

#include <QOR/qzutil/qzPrint.h>

#include <memory>

#include "connectMgr.h"
#include "fedExec.h"
#include "rtiMsgs.h"

namespace {

// Owner-message kind of attributes a resigning federate turns over to the federation.
unsigned long const theGiveToLrc = 13;

unsigned int saveStatusOnWire(int status) { return status >= 1 && status <= 3 ? static_cast<unsigned int>(status) : 0; }
unsigned int restoreStatusOnWire(int status) {
  return status >= 1 && status <= 5 ? static_cast<unsigned int>(status) : 0;
}

}  // namespace

void DtFedExec::processOwnership(DtRtiMsg const& raw) {
  if (!fromMember(raw)) return;
  auto const& msg = static_cast<DtOwnershipMsg const&>(raw);
  unsigned long sender = raw.federateHandle();
  if (msg.ownerMsgKind() != theGiveToLrc || sender == 0 || msg.recipientFederate() != 0) return;
  QORRti::DtVerbose << "resigning federate is turning over attributes\n";
  unsigned long recipient = 0;
  for (auto const& entry : myFederates) {
    if (entry.first == sender) continue;
    recipient = entry.first;
    break;
  }
  if (recipient == 0) {
    QORRti::DtWarn << "Unable to give away attributes no more federates in federation\n";
    return;
  }
  std::unique_ptr<DtRtiMsg> copy(raw.clone(true));
  if (!copy) return;
  static_cast<DtOwnershipMsg*>(copy.get())->setRecipientFederate(recipient);
  sendToFederation(copy.release());
}

void DtFedExec::processQuerySaveStatus(DtRtiMsg const& raw) {
  // Every execution answers with its own federates; the requester tells the answers apart.
  std::vector<DtMsgFederateStatus> list;
  for (auto const& entry : myFederates) list.push_back({entry.first, 0, saveStatusOnWire(entry.second->saveStatus())});
  auto* msg = static_cast<DtSaveStatusMsg*>(myConnMgr->create(DtSaveStatusMsgKind));
  if (!msg) return;
  msg->set(raw.federateHandle(), list);
  sendToFederation(msg);
}

void DtFedExec::processQueryRestoreStatus(DtRtiMsg const& raw) {
  std::vector<DtMsgFederateStatus> list;
  for (auto const& entry : myFederates) {
    unsigned int status = restoreStatusOnWire(entry.second->restoreStatus());
    // During a restore a federate becomes the saved federate it was paired with (0 before the pairing).
    unsigned long post = entry.first;
    if (status != 0) {
      auto paired = myRestoreFederates.find(entry.first);
      post = paired == myRestoreFederates.end() ? 0 : paired->second->getHandle();
    }
    list.push_back({entry.first, post, status});
  }
  auto* msg = static_cast<DtRestoreStatusMsg*>(myConnMgr->create(DtRestoreStatusMsgKind));
  if (!msg) return;
  msg->set(raw.federateHandle(), list);
  sendToFederation(msg);
}
