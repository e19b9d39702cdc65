#include <QOR/assistant/assistantDeleteFederationMsg.h>

unsigned long DtAssistantDeleteFederationMsg::federationHandle() const { return fieldValue(0); }

void DtAssistantDeleteFederationMsg::setFederationHandle(unsigned long handle) { setFieldValue(0, handle); }

DtNetAssistantDeleteFederationMsg* DtAssistantDeleteFederationMsg::netAssistantDeleteFederationMsg() {
  return reinterpret_cast<DtNetAssistantDeleteFederationMsg*>(bytes());
}

DtNetAssistantDeleteFederationMsg const* DtAssistantDeleteFederationMsg::netAssistantDeleteFederationMsg() const {
  return reinterpret_cast<DtNetAssistantDeleteFederationMsg const*>(bytes());
}
