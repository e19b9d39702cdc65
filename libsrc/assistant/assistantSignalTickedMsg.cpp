/*
 * Offers the message's bytes as its typed network structure, writable or read-only, without
 * copying them.
 */
#include <QOR/assistant/assistantSignalTickedMsg.h>

DtNetAssistantSignalTickedMsg* DtAssistantSignalTickedMsg::netAssistantSignalTickedMsg() {
  return reinterpret_cast<DtNetAssistantSignalTickedMsg*>(bytes());
}

DtNetAssistantSignalTickedMsg const* DtAssistantSignalTickedMsg::netAssistantSignalTickedMsg() const {
  return reinterpret_cast<DtNetAssistantSignalTickedMsg const*>(bytes());
}
