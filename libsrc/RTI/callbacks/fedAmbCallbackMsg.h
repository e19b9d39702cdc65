#pragma once

#include <RTI/FederateAmbassador.h>

#include <memory>

#include "connectionClients.h"
#include "lrcGeneration.h"
#include "rtiMsg.h"

// The record of one callback; each API generation has its own family (fedAmbCallback1516e.h, fedAmbCallback1516.h).
class DtFedAmbCallback;

// Carries one callback record through the connection manager's receive path (kind 108), so that a callback
// captured on the receive thread is replayed on the federate's thread. Local to the process: never written
// to a connection and never cloned; hence allowed during a save, where held messages are cloned. The
// asynchronous connection manager registers its kind-108 handler itself (addMsgCallback) and reads the message
// through DtCapturedCallback, so this class has no addCallback of its own: the transport names no class of the
// folders above it (issue 76).
class DtFedAmbCallbackMsg : public DtRtiMsg, public DtCapturedCallback {
 public:
  explicit DtFedAmbCallbackMsg(std::unique_ptr<DtFedAmbCallback> callback);
  ~DtFedAmbCallbackMsg() override;

  DtRtiMsg* clone(bool copyBytes) const override;
  void printData(DtLogicalTimeFactory* factory) const override;
  DtRtiMsgKind internalDtRtiMsgKind() const override { return DtCallbackMsgKind; }
  // Warns and does nothing for a null ambassador; the record's and the federate's exceptions pass through.
  void evokeCallback(QORApi::FederateAmbassador* ambassador) const override;
  bool reflectionOf(std::uint64_t& object) const override;
  bool discoveryOf(std::uint64_t& object) const override;
  bool removalOf(std::uint64_t& object) const override;
  std::size_t keepReflected(std::function<bool(std::uint64_t)> const& keep) const override;

  DtFedAmbCallback const& callback() const { return *myCallback; }
  // Whether the callback is a reflection, reception or removal that carries a logical time: the ones that
  // tell a next-message request an event arrived.
  bool carriesTime() const override;

 private:
  std::unique_ptr<DtFedAmbCallback> myCallback;
};
