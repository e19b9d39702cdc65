/*
 * Carries one flag as a number in field 0, written as 1 or 0 and read as true for any nonzero
 * value, with typed views onto the same bytes.
 */
#include <QOR/assistant/assistantNotifyObserveMsg.h>

bool DtAssistantNotifyObserveMsg::isObserved() const { return fieldValue(0) != 0; }

void DtAssistantNotifyObserveMsg::setIsObserved(bool observed) { setFieldValue(0, observed ? 1 : 0); }

DtNetAssistantNotifyObserveMsg* DtAssistantNotifyObserveMsg::netAssistantNotifyObserveMsg() {
  return reinterpret_cast<DtNetAssistantNotifyObserveMsg*>(bytes());
}

DtNetAssistantNotifyObserveMsg const* DtAssistantNotifyObserveMsg::netAssistantNotifyObserveMsg() const {
  return reinterpret_cast<DtNetAssistantNotifyObserveMsg const*>(bytes());
}
