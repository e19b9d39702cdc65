#include <QOR/assistant/assistantDeleteFederateMsg.h>

unsigned long DtAssistantDeleteFederateMsg::federationHandle() const { return fieldValue(0); }

void DtAssistantDeleteFederateMsg::setFederationHandle(unsigned long handle) { setFieldValue(0, handle); }

unsigned long DtAssistantDeleteFederateMsg::federateHandle() const { return fieldValue(1); }

void DtAssistantDeleteFederateMsg::setFederateHandle(unsigned long handle) { setFieldValue(1, handle); }

DtNetAssistantDeleteFederateMsg* DtAssistantDeleteFederateMsg::netAssistantDeleteFederateMsg() {
  return reinterpret_cast<DtNetAssistantDeleteFederateMsg*>(bytes());
}

DtNetAssistantDeleteFederateMsg const* DtAssistantDeleteFederateMsg::netAssistantDeleteFederateMsg() const {
  return reinterpret_cast<DtNetAssistantDeleteFederateMsg const*>(bytes());
}
