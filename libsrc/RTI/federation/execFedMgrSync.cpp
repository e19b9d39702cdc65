// Synchronization points through the dorazad, the federate's side: the register and achieved services send
// one message each and never wait; the dorazad's answers, announcements and the synchronized message arrive
// through the kind-19 handler and become the federate's callbacks.

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>
#include <RTI/FederateAmbassador.h>

#include <memory>
#include <string>
#include <vector>

#include "DtToWString.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "fedHandleSet.h"
#include "lrcGeneration.h"
#include "rtiMsgs.h"
#include "syncPointTypes.h"

using QORRti::DtString;

void DtDorAzadFederateMgr::syncPointHandler(DtRtiMsg const& message, void* self) {
  static_cast<DtDorAzadFederateMgr*>(self)->processSyncPointMsg(static_cast<DtSyncPointMsg const&>(message));
}

void DtDorAzadFederateMgr::addSyncPointHandler() {
  myConnectMgr->addMsgCallback(DtSyncPointMsgKind, &DtDorAzadFederateMgr::syncPointHandler, this, false);
}

void DtDorAzadFederateMgr::removeSyncPointHandler() {
  myConnectMgr->removeMsgCallback(DtSyncPointMsgKind, &DtDorAzadFederateMgr::syncPointHandler, this, false);
  announcedLabels.clear();
  pendingLabelNotUnique.reset();
}

void DtDorAzadFederateMgr::registerFederationSynchronizationPoint(char const* label,
                                                                  QORApi::VariableLengthData const& tag) {
  registerSyncPoint(label, tag, nullptr);
}

void DtDorAzadFederateMgr::registerFederationSynchronizationPoint(char const* label,
                                                                  QORApi::VariableLengthData const& tag,
                                                                  DtFederateHandleSet const& federates) {
  registerSyncPoint(label, tag, &federates);
}

void DtDorAzadFederateMgr::registerSyncPoint(char const* label, QORApi::VariableLengthData const& tag,
                                             DtFederateHandleSet const* federates) {
  DtString const text(label ? label : "");
  // A label still announced here is certain to be refused: the refusal is told at the end of the next tick
  // without asking the dorazad.
  if (announcedLabels.count(text)) {
    pendingLabelNotUnique = std::make_unique<std::wstring>(QORRti::DtToWString(text));
    return;
  }
  sendSyncPointMsg(DtRegister, myFederateHandle, text.c_str(), &tag, federates);
}

void DtDorAzadFederateMgr::synchronizationPointAchieved(char const* label, bool success) {
  DtString const text(label ? label : "");
  if (!announcedLabels.count(text)) throw QORApi::SynchronizationPointLabelNotAnnounced(L"");
  sendSyncPointMsg(success ? DtAchieved : DtSyncAchievedUnsuccessfully, myFederateHandle, text.c_str(), nullptr,
                   nullptr);
}

void DtDorAzadFederateMgr::sendSyncPointMsg(unsigned int kind, unsigned long const& federateId, char const* label,
                                            QORApi::VariableLengthData const* tag,
                                            DtFederateHandleSet const* federates) {
  std::unique_ptr<DtSyncPointMsg> message(static_cast<DtSyncPointMsg*>(myConnectMgr->create(DtSyncPointMsgKind)));
  if (!message) throw QORApi::RTIinternalError(L"QOR RTI: no synchronization point message could be made.");
  try {
    message->set(static_cast<DtSyncMsgType>(kind), federateId, DtSyncStatusSucceeded, label,
                 tag && tag->size() ? tag : nullptr, federates, nullptr);
  } catch (QORRti::DtException const& e) {
    // The label, the tag and the set each have a one-byte size on the wire.
    throw QORApi::RTIinternalError(QORRti::DtToWString(DtString("QOR RTI: synchronization point \"") + label +
                                                       "\" cannot be sent: " + e.message()));
  }
  myConnectMgr->sendStampedAndDelete(message.release(), myConnectMgr->internalTransportType(),
                                     QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

void DtDorAzadFederateMgr::processSyncPointMsg(DtSyncPointMsg const& message) {
  if (!message.isForExec(myFedExName, static_cast<int>(myFedExHandle))) return;
  QORApi::FederateAmbassador* ambassador = myConnectMgr->fedAmb();
  DtString const label = message.syncPointName();
  unsigned long const fedEx = myConnectMgr->fedExHandle();
  switch (message.syncMsgKind()) {
    // What the federates send the dorazad passes here too (through the hubrelay); it is not for this federate.
    case DtRegister:
    case DtAchieved:
      return;
    case DtSynchronized: {
      DtFederateHandleSet federates(fedEx), failed(fedEx);
      message.getFederates(&federates);
      if (federates.size() != 0 && !federates.isMember(myFederateHandle)) return;
      announcedLabels.erase(label);
      message.getUnsuccessfulFederates(&failed);
#if defined(QOR_LRC_1516)
      (void)failed;  // the 1516-2000 callback names no failed federates
      if (ambassador) ambassador->federationSynchronized(QORRti::DtToWString(label));
#else
      if (ambassador) ambassador->federationSynchronized(QORRti::DtToWString(label), *failed.getImplementation());
#endif
      return;
    }
    case DtAnnouncePt: {
      DtFederateHandleSet federates(fedEx);
      message.getFederates(&federates);
      if (federates.size() != 0 && !federates.isMember(myFederateHandle)) return;
      // The dorazad announces again to each federate that joins; one announcement per label is enough.
      if (!announcedLabels.insert(label).second) return;
      QORApi::VariableLengthData const& tag = message.tag().size() ? message.tag() : DtRtiMsg::theDefaultTag;
      if (ambassador) ambassador->announceSynchronizationPoint(QORRti::DtToWString(label), tag);
      return;
    }
    case DtSyncPointRegSucceeded:
      if (message.federateId() == myFederateHandle && ambassador)
        ambassador->synchronizationPointRegistrationSucceeded(QORRti::DtToWString(label));
      return;
    case DtSyncPointRegFailed:
      if (message.federateId() == myFederateHandle && ambassador)
        ambassador->synchronizationPointRegistrationFailed(QORRti::DtToWString(label),
                                                           message.syncPointStatus() == DtSyncStatusFailMemberNotJoined
                                                               ? QORApi::SYNCHRONIZATION_SET_MEMBER_NOT_JOINED
                                                               : QORApi::SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE);
      return;
    default:
      QORRti::DtWarn << "Synchronization Point Message kind used is not defined.\n";
      return;
  }
}

void DtDorAzadFederateMgr::deliverPendingLabelNotUnique() {
  if (!pendingLabelNotUnique) return;
  // Taken first: a callback that throws must not see the failure again at the next tick.
  std::unique_ptr<std::wstring> const label = std::move(pendingLabelNotUnique);
  QORApi::FederateAmbassador* ambassador = myConnectMgr->fedAmb();
  if (ambassador)
    ambassador->synchronizationPointRegistrationFailed(*label, QORApi::SYNCHRONIZATION_POINT_LABEL_NOT_UNIQUE);
}
