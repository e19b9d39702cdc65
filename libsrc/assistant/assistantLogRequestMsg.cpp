/*
 * Carries one number, a maximum log size, in field 0 of the table layout, and offers an unchecked
 * struct view of the raw message bytes.
 */
#include <QOR/assistant/assistantLogRequestMsg.h>

unsigned int DtAssistantLogRequestMsg::maxLogSize() const { return static_cast<unsigned int>(fieldValue(0)); }

void DtAssistantLogRequestMsg::setMaxLogSize(unsigned int size) { setFieldValue(0, size); }

DtNetAssistantLogRequestMsg* DtAssistantLogRequestMsg::netAssistantLogRequestMsg() {
  return reinterpret_cast<DtNetAssistantLogRequestMsg*>(bytes());
}

DtNetAssistantLogRequestMsg const* DtAssistantLogRequestMsg::netAssistantLogRequestMsg() const {
  return reinterpret_cast<DtNetAssistantLogRequestMsg const*>(bytes());
}
