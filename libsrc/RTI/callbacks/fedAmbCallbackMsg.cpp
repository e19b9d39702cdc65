/*
 * Wraps one callback record as an internal message and replays it on the ambassador given later.
 * The constructor takes over the record and refuses an empty one, so the other methods dereference
 * it without a check. The query methods let the holder of a message learn what it is about, by the
 * record's dynamic type or its kind, without evoking it. Replaying does not use the record up: it
 * stays owned by the message until the message is destroyed.
 */
#include "fedAmbCallbackMsg.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#if defined(QOR_LRC_1516)
#include "fedAmbCallback1516.h"
#else
#include "fedAmbCallback1516e.h"
#endif
#include "handleHelper.h"

namespace {

// Runs in the member initialiser, so an empty record throws before the constructor's body and no
// message ever exists with a null myCallback. The released pointer goes straight into the member,
// which becomes its sole owner.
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
  DT_THROW(QORRti::DtException, "Error attempting to clone a message callback!");
}

void DtFedAmbCallbackMsg::printData(DtLogicalTimeFactory*) const {
  QORRti::DtVerbose << callbackKindToString(myCallback->callbackKind()) << "("
                    << static_cast<int>(myCallback->callbackKind()) << ")\n";
}

void DtFedAmbCallbackMsg::evokeCallback(QORApi::FederateAmbassador* ambassador) const {
  if (!ambassador) {
    QORRti::DtWarn << "Error, could not evoke message callback: Federate Ambassador is null!";
    return;
  }
  myCallback->evokeCallback(ambassador);
}

bool DtFedAmbCallbackMsg::reflectionOf(std::uint64_t& object) const {
  auto const* reflection = dynamic_cast<DtCbReflectAttributeValues const*>(myCallback.get());
  if (!reflection) return false;
  // The encoded handle is turned into a plain number, so that callers can compare objects without
  // knowing the API generation. When the answer is false, object is left as the caller set it.
  object = QORApi::makeObjectInstanceHandleImpl(reflection->handle());
  return true;
}

bool DtFedAmbCallbackMsg::discoveryOf(std::uint64_t& object) const {
  auto const* discovery = dynamic_cast<DtCbDiscoverObjectInstance const*>(myCallback.get());
  if (!discovery) return false;
  object = QORApi::makeObjectInstanceHandleImpl(discovery->object());
  return true;
}

bool DtFedAmbCallbackMsg::removalOf(std::uint64_t& object) const {
  auto const* removal = dynamic_cast<DtCbRemoveObjectInstance const*>(myCallback.get());
  if (!removal) return false;
  object = QORApi::makeObjectInstanceHandleImpl(removal->object());
  return true;
}

// Changes the record although the method is const, as constness does not reach through the
// unique_ptr. The filter sees plain attribute numbers. Any callback other than a reflection gives
// 0 and keep is not called.
std::size_t DtFedAmbCallbackMsg::keepReflected(std::function<bool(std::uint64_t)> const& keep) const {
  auto* const reflection = dynamic_cast<DtCbReflectAttributeValues*>(myCallback.get());
  if (!reflection) return 0;
  return reflection->keepValues(
      [&keep](QORApi::AttributeHandle const& a) { return keep(QORApi::makeAttributeHandleImpl(a)); });
}

bool DtFedAmbCallbackMsg::carriesTime() const {
#if defined(QOR_LRC_1516)
  // Every callback that carries a logical time, the receive-ordered ones too.
  switch (myCallback->callbackKind()) {
    case DtFedAmbCall_reflectAttributeValues_hvuotmo:
    case DtFedAmbCall_reflectAttributeValues_hvuotmor:
    case DtFedAmbCall_reflectAttributeValues_hvuotmoc:
    case DtFedAmbCall_reflectAttributeValues_hvuotmocr:
    case DtFedAmbCall_receiveInteraction_hvuotmo:
    case DtFedAmbCall_receiveInteraction_hvuotmor:
    case DtFedAmbCall_receiveInteraction_hvuotmoc:
    case DtFedAmbCall_receiveInteraction_hvuotmocr:
    case DtFedAmbCall_removeObjectInstance_huomo:
    case DtFedAmbCall_removeObjectInstance_huomoc:
      return true;
    default:
      return false;
  }
#else
  // A kind missing from this list counts as untimed, so a new timed kind has to be added here for
  // its API generation.
  switch (myCallback->callbackKind()) {
    case DtFedAmbCall_reflectAttributeValues_hvuotlos:
    case DtFedAmbCall_reflectAttributeValues_hvuotloms:
    case DtFedAmbCall_receiveInteraction_hvuolos:
    case DtFedAmbCall_receiveInteraction_hvuoloms:
    case DtFedAmbCall_removeObjectInstance_huomo:
    case DtFedAmbCall_removeObjectInstance_huomoc:
      return true;
    default:
      return false;
  }
#endif
}
