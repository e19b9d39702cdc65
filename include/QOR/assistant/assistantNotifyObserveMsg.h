#pragma once

// Kind 35: an assistant tells the others that it observes notify messages, or that it stops.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantNotifyObserveMsg {
  DtNetAssistantMsgHeader header;
  unsigned char observed;
};
static_assert(sizeof(DtNetAssistantNotifyObserveMsg) == 17, "kind 35 is 17 bytes");

inline constexpr DtAssistantField theNotifyObserveFields[] = {
    {"IsObserved", DtAssistantWire::Bool, 16, 0, "Is Observed:"},
};
inline constexpr DtAssistantMsgLayout theNotifyObserveLayout = {"DtAssistantNotifyObserveMsg", 17,
                                                                theNotifyObserveFields, 1};

class DtAssistantNotifyObserveMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantNotifyObserveMsg, DtAssistantNotifyObserveMsgKind, theNotifyObserveLayout)

  virtual bool isObserved() const;
  virtual void setIsObserved(bool observed);
  virtual DtNetAssistantNotifyObserveMsg* netAssistantNotifyObserveMsg();
  virtual DtNetAssistantNotifyObserveMsg const* netAssistantNotifyObserveMsg() const;
};
