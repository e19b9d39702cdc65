/*
 * Turns one Qt signal into calls of plain function pointers, in the order they were added, each
 * handed its own data pointer. The constructor connects and the destructor disconnects.
 */
#include "signalToCallbackMapper.h"

#include <vector>

DtSignalToCallbackMapper::DtSignalToCallbackMapper(QObject const* source, char const* signal)
    : QObject(nullptr), mySource(const_cast<QObject*>(source)), mySignal(signal) {
  QObject::connect(source, signal, this, SLOT(callCallbacks()));
}

DtSignalToCallbackMapper::~DtSignalToCallbackMapper() {
  if (mySource) QObject::disconnect(mySource.data(), mySignal.c_str(), this, SLOT(callCallbacks()));
  myCallbacks.clear();
}

void DtSignalToCallbackMapper::addCallback(Callback fn, void* data) { myCallbacks.push_back({fn, data}); }

void DtSignalToCallbackMapper::removeCallback(Callback fn, void* data) {
  for (auto it = myCallbacks.begin(); it != myCallbacks.end(); ++it) {
    if (it->fn == fn && it->data == data) {
      myCallbacks.erase(it);
      return;
    }
  }
}

void DtSignalToCallbackMapper::callCallbacks() {
  // A callback may remove itself or others; the pass works on a copy.
  std::vector<DtCbInfo> const callbacks(myCallbacks.begin(), myCallbacks.end());
  // A pair removed during the pass is still called from the copy, so its data must stay valid
  // until the pass ends.
  for (auto const& cb : callbacks) cb.fn(cb.data);
}
