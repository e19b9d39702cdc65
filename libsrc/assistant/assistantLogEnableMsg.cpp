/*
 * Reads and writes the on/off field of a logging message, where any value but zero means on.
 */
#include <QOR/assistant/assistantLogEnableMsg.h>
#include <QOR/qzutil/qzPrintUtil.h>

bool DtAssistantLogEnableMsg::isEnable() const { return fieldValue(0) != 0; }

void DtAssistantLogEnableMsg::setEnable(bool enable) { setFieldValue(0, enable ? 1 : 0); }

// A view onto the message's own bytes, not a copy, so writes through it change the message.
DtNetAssistantLogEnableMsg* DtAssistantLogEnableMsg::netAssistantLogEnableMsg() {
  return reinterpret_cast<DtNetAssistantLogEnableMsg*>(bytes());
}

DtNetAssistantLogEnableMsg const* DtAssistantLogEnableMsg::netAssistantLogEnableMsg() const {
  return reinterpret_cast<DtNetAssistantLogEnableMsg const*>(bytes());
}

void DtAssistantLogEnableMsg::printData() const { QORRti::DtDumpBoolean("Logging Enable:", isEnable(), 0); }
