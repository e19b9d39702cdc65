#pragma once

// Kind 250: an assistant answers another assistant's request to observe one of its dorazads with that
// component's notify level; the component id travels in the trailer.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/rtisupport/rtiSupport.h>

inline constexpr DtAssistantField theExecObserveRspFields[] = {
    {"NotifyLevel", DtAssistantWire::U16, 16, 0, "Notify Level:"},
};
inline constexpr DtAssistantMsgLayout theExecObserveRspLayout = {"DtAssistantExecObserveRspMsg", 18,
                                                                 theExecObserveRspFields, 1};

struct DtNetAssistantExecObserveRspMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[2];
};

class DtAssistantExecObserveRspMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantExecObserveRspMsg, DtAssistantExecObserveRspMsgKind, theExecObserveRspLayout)

  // A level outside 0-65535 is refused (DtException naming the field), not cut to another level (issue 35).
  virtual void setNotifyLevel(QORRti::DtNotifyLevelType level) { setSignedFieldValue(0, level); }
  virtual QORRti::DtNotifyLevelType notifyLevel() const {
    return static_cast<QORRti::DtNotifyLevelType>(fieldValue(0));
  }
  DtNetAssistantExecObserveRspMsg* netAssistantExecObserveRspMsg() {
    return reinterpret_cast<DtNetAssistantExecObserveRspMsg*>(bytes());
  }
  DtNetAssistantExecObserveRspMsg const* netAssistantExecObserveRspMsg() const {
    return reinterpret_cast<DtNetAssistantExecObserveRspMsg const*>(bytes());
  }
};
