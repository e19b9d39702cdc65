#pragma once

#include "lrcGeneration.h"

#include <memory>

#if defined(QOR_LRC_1516)
#include "fedAmbCallback1516.h"
#else
#include "fedAmbCallback1516e.h"
#endif
#include "rtiMsg.h"

class DtConnectionMgr;

// Carries one callback record through the connection manager's receive path (kind 108), so that a callback
// captured on the receive thread is replayed on the federate's thread. Local to the process: never written
// to a connection and never cloned; hence allowed during a save, where held messages are cloned.
class DtFedAmbCallbackMsg : public DtRtiMsg {
 public:
  using Handler = void (*)(DtFedAmbCallbackMsg const&, void*);

  explicit DtFedAmbCallbackMsg(std::unique_ptr<DtFedAmbCallback> callback);
  ~DtFedAmbCallbackMsg() override;

  DtRtiMsg* clone(bool copyBytes) const override;
  void printData(DtLogicalTimeFactory* factory) const override;
  DtRtiMsgKind internalDtRtiMsgKind() const override { return DtCallbackMsgKind; }
  // Warns and does nothing for a null ambassador; the record's and the federate's exceptions pass through.
  virtual void evokeCallback(QORApi::FederateAmbassador* ambassador) const;

  DtFedAmbCallback const& callback() const { return *myCallback; }
  // Whether the callback is a reflection, reception or removal that carries a logical time: the ones that
  // tell a next-message request an event arrived.
  bool carriesTime() const;

  static void addCallback(DtConnectionMgr* manager, Handler handler, void* data);
  static void removeCallback(DtConnectionMgr* manager, Handler handler, void* data);

 private:
  std::unique_ptr<DtFedAmbCallback> myCallback;
};
