#pragma once

#include <memory>
#include <vector>

#include "forwarderNode.h"
#include "rtiMsgs.h"

// Common form of the processors' filters: accepts the kinds given, views the bytes as Msg and hands them to the
// owning processor's member functions. A message too short or malformed for Msg is consumed with a warning, so
// that no processor reads past what was received.
template <class P, class Msg>
class DtKindFilter : public DtForwarderNode::Filter {
 public:
  using MessageCb = bool (P::*)(DtAddrPort const&, Msg const&);
  using DestinationCb = bool (P::*)(DtAddrPort const&, std::vector<DtAddrPort>&);

  DtKindFilter(char const* name, P* processor, std::vector<unsigned> kinds, MessageCb onMessage,
               DestinationCb onDestinations)
      : myName(name),
        myProcessor(processor),
        myKinds(std::move(kinds)),
        myMessageCb(onMessage),
        myDestinationCb(onDestinations) {}

  bool applyFilter(DtForwarderPort::DtForwarderMsg const& msg) const override {
    if (msg.myMessage == nullptr || msg.mySize < 24) return false;
    unsigned kind = static_cast<unsigned char>(msg.myMessage[5]);
    for (unsigned k : myKinds)
      if (k == kind) {
        traceAccepted(msg.myMessage);
        return true;
      }
    return false;
  }
  // The line that tells a message accepted; each filter gives its own line and stream.
  virtual void traceAccepted(char const* msg) const {
    if (QORRti::DtNotifyLevel >= 4)
      QORRti::DtDebug << myName << ":: Got msgKind: " << DtRtiMsg::kindString(msg) << "\n";
  }
  bool doMessageProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg& msg) const override {
    if (myMessageCb == nullptr) return false;
    QORRti::DtString why;
    if (static_cast<unsigned long>(msg.mySize) != DtRtiMsg::totalSize(msg.myMessage)) {
      QORRti::DtWarn << myName << ":: dropped a " << DtRtiMsg::kindString(msg.myMessage)
                     << " message whose size is not the size received\n";
      return true;
    }
    std::unique_ptr<DtRtiMsg> made(Msg::create(DtRtiMsg::netHeader(msg.myMessage), nullptr));
    Msg const& view = static_cast<Msg const&>(*made);
    if (!view.wellFormed(why)) {
      QORRti::DtWarn << myName << ":: dropped a malformed " << DtRtiMsg::kindString(msg.myMessage)
                     << " message: " << why << "\n";
      return true;
    }
    return (myProcessor->*myMessageCb)(source, view);
  }
  bool doDestinationProcessing(DtAddrPort const& source, DtForwarderPort::DtForwarderMsg const&,
                               std::vector<DtAddrPort>& destinations) const override {
    return myDestinationCb != nullptr ? (myProcessor->*myDestinationCb)(source, destinations) : false;
  }

 private:
  char const* myName;
  P* myProcessor;
  std::vector<unsigned> myKinds;
  MessageCb myMessageCb;
  DestinationCb myDestinationCb;
};
