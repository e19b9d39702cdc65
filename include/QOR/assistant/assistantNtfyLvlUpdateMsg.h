#pragma once

// Kind 5: the notify level an assistant wants a component to use.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/rtisupport/rtiSupport.h>

struct DtNetAssistantNtfyLvlUpdateMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 notifyLevel;
};
static_assert(sizeof(DtNetAssistantNtfyLvlUpdateMsg) == 18, "kind 5 is 18 bytes");

inline constexpr DtAssistantField theNtfyLvlUpdateFields[] = {
    {"NotifyLevel", DtAssistantWire::U16, 16, 0, "Notify Level:"},
};
inline constexpr DtAssistantMsgLayout theNtfyLvlUpdateLayout = {"DtAssistantNtfyLvlUpdateMsg", 18,
                                                                theNtfyLvlUpdateFields, 1};

class DtAssistantNtfyLvlUpdateMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantNtfyLvlUpdateMsg, DtAssistantNtfyLvlUpdateMsgKind, theNtfyLvlUpdateLayout)

  // A level outside 0-65535 is refused (DtException).
  virtual void setNotifyLevel(QORRti::DtNotifyLevelType level);
  virtual QORRti::DtNotifyLevelType notifyLevel() const;
  virtual DtNetAssistantNtfyLvlUpdateMsg* netAssistantNtfyLvlUpdateMsg();
  virtual DtNetAssistantNtfyLvlUpdateMsg const* netAssistantNtfyLvlUpdateMsg() const;
};
