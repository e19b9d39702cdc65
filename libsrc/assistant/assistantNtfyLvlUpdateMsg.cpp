/*
 * Carries one notify level in field 0, written through the signed setter and cast back to the
 * level type on reading, with no check that the number names a known level.
 */
#include <QOR/assistant/assistantNtfyLvlUpdateMsg.h>

void DtAssistantNtfyLvlUpdateMsg::setNotifyLevel(QORRti::DtNotifyLevelType level) { setSignedFieldValue(0, level); }

QORRti::DtNotifyLevelType DtAssistantNtfyLvlUpdateMsg::notifyLevel() const {
  return static_cast<QORRti::DtNotifyLevelType>(fieldValue(0));
}

DtNetAssistantNtfyLvlUpdateMsg* DtAssistantNtfyLvlUpdateMsg::netAssistantNtfyLvlUpdateMsg() {
  return reinterpret_cast<DtNetAssistantNtfyLvlUpdateMsg*>(bytes());
}

DtNetAssistantNtfyLvlUpdateMsg const* DtAssistantNtfyLvlUpdateMsg::netAssistantNtfyLvlUpdateMsg() const {
  return reinterpret_cast<DtNetAssistantNtfyLvlUpdateMsg const*>(bytes());
}
