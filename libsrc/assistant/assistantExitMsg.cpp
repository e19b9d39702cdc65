/*
 * Views the exit message's own byte buffer as its wire struct, so nothing is copied.
 */
#include <QOR/assistant/assistantExitMsg.h>

DtNetAssistantExitMsg* DtAssistantExitMsg::netAssistantExitMsg() {
  return reinterpret_cast<DtNetAssistantExitMsg*>(bytes());
}

DtNetAssistantExitMsg const* DtAssistantExitMsg::netAssistantExitMsg() const {
  return reinterpret_cast<DtNetAssistantExitMsg const*>(bytes());
}
