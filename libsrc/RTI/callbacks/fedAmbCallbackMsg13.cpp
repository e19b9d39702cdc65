/*
 * Holds one HLA 1.3 callback record as a header-only internal message until it is evoked on the
 * ambassador passed in. The record is checked once, at construction, and the later methods rely on
 * that.
 */
#include "fedAmbCallbackMsg13.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

namespace {

// Called from the member initialiser: it either throws or hands over a non-null pointer that
// myCallback then owns, which is why printData and evokeCallback make no test of it.
DtFedAmbCallback13* requireCallback(std::unique_ptr<DtFedAmbCallback13>& callback) {
  if (!callback) DT_THROW(QORRti::DtException, "Error instantiating a message callback: callback parameters is NULL!");
  return callback.release();
}

}  // namespace

DtFedAmbCallbackMsg13::DtFedAmbCallbackMsg13(std::unique_ptr<DtFedAmbCallback13> callback)
    : myCallback(requireCallback(callback)) {
  setAllowedDuringSave(true);
  initDtRtiMsg(DtRtiMsgHeaderSize, DtCallbackMsgKind, nullptr);
}

DtFedAmbCallbackMsg13::~DtFedAmbCallbackMsg13() {}

DtRtiMsg* DtFedAmbCallbackMsg13::clone(bool) const {
  DT_THROW(QORRti::DtException, "Error attempting to clone a message callback!");
}

void DtFedAmbCallbackMsg13::printData(DtLogicalTimeFactory*) const {
  QORRti::DtVerbose << callbackKindToString(myCallback->callbackKind()) << "("
                    << static_cast<int>(myCallback->callbackKind()) << ")\n";
}

void DtFedAmbCallbackMsg13::evokeCallback(RTI::FederateAmbassador* ambassador) const {
  if (!ambassador) {
    QORRti::DtWarn << "Error, could not evoke message callback: Federate Ambassador is null!\n";
    return;
  }
  myCallback->evokeCallback(ambassador);
}
