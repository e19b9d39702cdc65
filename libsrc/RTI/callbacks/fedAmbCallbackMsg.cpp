#include "fedAmbCallbackMsg.h"

#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <map>
#include <mutex>
#include <tuple>

#include "connectMgr.h"
#if defined(QOR_LRC_1516)
#include "fedAmbCallback1516.h"
#else
#include "fedAmbCallback1516e.h"
#endif

namespace {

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

namespace {

// The connection manager's handlers take the base message; each registration is bound to a trampoline
// that hands the callback message on with the handler's own type.
struct Binding {
  DtFedAmbCallbackMsg::Handler handler;
  void* data;
};

std::mutex& bindingsMutex() {
  static std::mutex theMutex;
  return theMutex;
}

std::map<std::tuple<DtConnectionMgr*, DtFedAmbCallbackMsg::Handler, void*>, std::unique_ptr<Binding>>& bindings() {
  static std::map<std::tuple<DtConnectionMgr*, DtFedAmbCallbackMsg::Handler, void*>, std::unique_ptr<Binding>> theMap;
  return theMap;
}

void trampoline(DtRtiMsg const& message, void* data) {
  // Kind 108 only ever carries this class; anything else is dropped rather than misread.
  if (auto const* callback = dynamic_cast<DtFedAmbCallbackMsg const*>(&message)) {
    auto const* binding = static_cast<Binding const*>(data);
    binding->handler(*callback, binding->data);
  }
}

}  // namespace

void DtFedAmbCallbackMsg::addCallback(DtConnectionMgr* manager, Handler handler, void* data) {
  Binding* binding = nullptr;
  {
    std::lock_guard<std::mutex> lock(bindingsMutex());
    auto& slot = bindings()[std::make_tuple(manager, handler, data)];
    if (slot) return;
    slot = std::make_unique<Binding>(Binding{handler, data});
    binding = slot.get();
  }
  manager->addMsgCallback(DtCallbackMsgKind, &trampoline, binding, false);
}

void DtFedAmbCallbackMsg::removeCallback(DtConnectionMgr* manager, Handler handler, void* data) {
  std::unique_ptr<Binding> binding;
  {
    std::lock_guard<std::mutex> lock(bindingsMutex());
    auto it = bindings().find(std::make_tuple(manager, handler, data));
    if (it == bindings().end()) return;
    binding = std::move(it->second);
    bindings().erase(it);
  }
  manager->removeMsgCallback(DtCallbackMsgKind, &trampoline, binding.get(), false);
}

bool DtFedAmbCallbackMsg::carriesTime() const {
#if defined(QOR_LRC_1516)
  // Events sent in time-stamp order come through the overloads with a retraction handle; the timed ones
  // without it carry receive-ordered events.
  switch (myCallback->callbackKind()) {
    case DtFedAmbCall_reflectAttributeValues_hvuotmoc:
    case DtFedAmbCall_reflectAttributeValues_hvuotmocr:
    case DtFedAmbCall_receiveInteraction_hvuotmoc:
    case DtFedAmbCall_receiveInteraction_hvuotmocr:
    case DtFedAmbCall_removeObjectInstance_huomoc:
      return true;
    default:
      return false;
  }
#else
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
