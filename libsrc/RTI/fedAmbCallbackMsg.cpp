/*
 * Wraps one federate ambassador callback as an RTI message, so that it reaches its handler through
 * the connection manager like other messages. The message is created with a callback, is handed to
 * the handlers registered for its kind, and runs the callback when evokeCallback is given an
 * ambassador.
 */
#include "fedAmbCallbackMsg.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include "connectMgr.h"

namespace {

// Throws while the member is being initialized, so no message exists without a callback; printData
// and evokeCallback rely on this and do not check.
DtFedAmbCallback* requireCallback(std::unique_ptr<DtFedAmbCallback>& callback) {
  if (!callback) DT_THROW(QORRti::DtException, "Error instantiating a message callback: callback parameters is NULL!");
  return callback.release();
}

}  // namespace

DtFedAmbCallbackMsg::DtFedAmbCallbackMsg(std::unique_ptr<DtFedAmbCallback> callback)
    : myCallback(requireCallback(callback)) {
  setAllowedDuringSave(true);
  initDtRtiMsg(DtRtiMsgHeaderSize, DtCallbackMsgKind, nullptr);
}

DtFedAmbCallbackMsg::~DtFedAmbCallbackMsg() {}

DtRtiMsg* DtFedAmbCallbackMsg::clone(bool) const {
  // Throws whatever the argument, so code that copies messages must not be given this kind.
  DT_THROW(QORRti::DtException, "Error attempting to clone a message callback!");
}

void DtFedAmbCallbackMsg::printData(DtLogicalTimeFactory*) const {
  QORRti::DtVerbose << callbackKindToString(myCallback->callbackKind()) << "("
                    << static_cast<int>(myCallback->callbackKind()) << ")\n";
}

void DtFedAmbCallbackMsg::evokeCallback(rti1516e::FederateAmbassador* ambassador) const {
  if (!ambassador) {
    QORRti::DtWarn << "Error, could not evoke message callback: Federate Ambassador is null!";
    return;
  }
  myCallback->evokeCallback(ambassador);
}

// The connection manager's handlers take the base message; kind 108 only ever carries this class.
void DtFedAmbCallbackMsg::addCallback(DtConnectionMgr* manager, Handler handler, void* data) {
  manager->addMsgCallback(DtCallbackMsgKind, reinterpret_cast<DtConnectionMgr::Handler>(handler), data, false);
}

void DtFedAmbCallbackMsg::removeCallback(DtConnectionMgr* manager, Handler handler, void* data) {
  // Uses the same kind, cast and last argument as addCallback, so that both calls describe the
  // same registration.
  manager->removeMsgCallback(DtCallbackMsgKind, reinterpret_cast<DtConnectionMgr::Handler>(handler), data, false);
}
