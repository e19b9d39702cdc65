#pragma once

// What the federate and FOM statistics managers share: their tables of assistant message callbacks, each on the
// server (this host's LRCs) or the peer (other assistants), and which assistant is this host's; and how the federate
// statistics manager names this assistant.

#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>

#include <cstddef>
#include <memory>

struct DtViewMsgCallback {
  bool onServer;
  DtAssistantMsgKind kind;
  DtAssistantMsgCallback fn;
};

template <std::size_t N>
void registerViewMsgCallbacks(DtViewMsgCallback const (&table)[N], bool add,
                              std::shared_ptr<DtStewardServer> const& server,
                              std::shared_ptr<DtStewardPeer> const& peer, void* self) {
  for (DtViewMsgCallback const& c : table) {
    if (c.onServer && server) {
      if (add)
        server->addMsgCallback(c.kind, c.fn, self);
      else
        server->removeMsgCallback(c.kind, c.fn, self);
    } else if (!c.onServer && peer) {
      if (add)
        peer->addMsgCallback(c.kind, c.fn, self);
      else
        peer->removeMsgCallback(c.kind, c.fn, self);
    }
  }
}

// This assistant as its own LRCs' messages name it: they reach it over loopback.
inline DtAssistantInfo viewOwnAssistant(DtStewardPeer const& peer) {
  QORRti::DtInetAddr const loopback("127.0.0.1");
  return DtAssistantInfo(peer.uuid(), peer.id(), peer.hostNameAddress(), loopback,
                         DtRtiConnectionInfo::localIpAddresses(), loopback, false);
}

// A window's federate is on this host when its assistant is this one or is named by no address.
inline bool isViewLocalAssistant(DtAssistantInfo const& assistant) {
  return assistant.isThisAssistant() || assistant.host().isAnyAddress();
}
