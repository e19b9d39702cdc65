#pragma once

// The forwarder's side of a federate's connection hand-shake, played by a scripted peer.
#include "rtiMsgs.h"
#include "scriptedPeer.h"

namespace QorTest {

// Accepts the federate, gives it the connection id and answers whether it confirmed.
inline bool acceptFederate(ScriptedPeer& peer, unsigned id) {
  if (!peer.accept()) return false;
  DtConnectMsg connect;
  connect.set(id);
  peer.sendBytes(connect.bytes(), connect.length());
  return !peer.readKind(DtConnectConfirmMsgKind).empty();
}

}  // namespace QorTest
