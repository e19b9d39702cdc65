#pragma once

#include <QOR/qzutil/qzString.h>

#include <deque>
#include <memory>

#include "DtFedAmbWrapper13.h"
#include "callbackClients.h"
#include "connectionClients.h"
#include "fedAmbCallback13.h"
#include "fedWrapChain13.h"
#include "rtiMsg.h"

namespace QORHla13 {

// Carries one HLA 1.3 callback record through the connection manager's receive path (kind 108), from the receive
// thread that captured it to the federate's thread, where it is replayed on the HLA 1.3 chain's entry. Local to the
// process: never written to a connection, never cloned.
class DtFedAmbCallbackMsg : public DtRtiMsg, public DtCapturedCallback {
 public:
  DtFedAmbCallbackMsg(std::unique_ptr<DtFedAmbCallback> callback, DtFedAmbWrapperChain13* chain,
                      DtCallbackOwner* owner);
  ~DtFedAmbCallbackMsg() override;

  DtRtiMsg* clone(bool copyBytes) const override;
  void printData(DtLogicalTimeFactory* factory) const override;
  DtRtiMsgKind internalDtRtiMsgKind() const override { return DtCallbackMsgKind; }
  // The engine's ambassador is not the HLA 1.3 federate's: the record goes to the HLA 1.3 chain's entry.
  void evokeCallback(QORApi::FederateAmbassador* engineEntry) const override;
  bool reflectionOf(std::uint64_t& object) const override;
  bool discoveryOf(std::uint64_t& object) const override;
  bool removalOf(std::uint64_t& object) const override;
  std::size_t keepReflected(std::function<bool(std::uint64_t)> const& keep) const override;
  bool carriesTime() const override;

  DtFedAmbCallback const& callback() const { return *myCallback; }

 private:
  std::unique_ptr<DtFedAmbCallback> myCallback;
  DtFedAmbWrapperChain13* myChain;
  DtCallbackOwner* myOwner;
};

// The HLA 1.3 chain's front link in processing model 2. Enabled (only inside the receive thread's windows) it
// captures each callback, in the API's values, as a record of its own; disabled it passes callbacks on. The
// asynchronous connection manager drains the held messages into its receive queue for the federate's evoke.
// It stands in the HLA 1.3 chain, not the engine's: the connection manager owns it through its capture face.
class DtCallbackQueue : public QORHla13::DtFedAmbWrapper, public DtCallbackCapture {
 public:
  DtCallbackQueue(DtCallbackOwner* federateMgr, DtFedAmbChainHost13* implementor);
  ~DtCallbackQueue() override;

#define DT_DECLARE_QUEUED13(name, params, args) void name params override;
  DT_FEDAMB_CALLBACKS_13(DT_DECLARE_QUEUED13)
#undef DT_DECLARE_QUEUED13

  // Not a link of the engine's chain.
  ::DtFedAmbWrapper* link() override { return nullptr; }
  void enableQueue() override { myQueueEnabled = true; }
  void disableQueue() override { myQueueEnabled = false; }
  DtRtiMsg* popMessage() override;
  bool isEmpty() override { return myCallbackMsgs.empty(); }
  unsigned long captured() const override { return myCaptured; }
  QORRti::DtString const& name() const override { return myName; }
  void putBack(DtRtiMsg* message) override;

  // A copy in the federate's own time class; empty without a time factory for the current federation.
  virtual std::unique_ptr<RTI::FedTime> copyTime(RTI::FedTime const& time);
  // Takes ownership; stamping sets the joined federation, so that a stale callback is dropped at delivery.
  virtual void queueCallback(DtFedAmbCallbackMsg* message, bool stamp);
  // HLA 1.3 has no lost-connection callback, but a removal by the dorazad is still told at the delivery of the
  // notice: the federate's evoke then fails with the forced resignation's text.
  void queueConnectionLost();

 private:
  template <typename Record, typename... Args>
  bool capture(Args&&... args);
  void push(std::unique_ptr<DtRtiMsg> message, bool stamp);

  DtCallbackOwner* myFederateMgr;
  DtFedAmbChainHost13* myImplementor;
  DtFedAmbWrapperChain13* myChain;
  std::deque<std::unique_ptr<DtRtiMsg>> myCallbackMsgs;
  unsigned long myCaptured = 0;
  QORRti::DtString myName;
};

}  // namespace QORHla13

// The callback queue of processing model 2 for an HLA 1.3 federate, at the front of the HLA 1.3 chain of the
// manager's implementor; null when the manager serves no HLA 1.3 implementor.
std::unique_ptr<DtCallbackCapture> DtMakeCallbackQueue13(DtCallbackOwner* federateMgr,
                                                         DtFedAmbChainHost13* implementor);
