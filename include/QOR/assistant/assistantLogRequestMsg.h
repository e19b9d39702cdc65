#pragma once

// Kind 29: asks a component (the dorazad) for its log, in a log message of at most the given size.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantLogRequestMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU32 maxLogSize;
};
static_assert(sizeof(DtNetAssistantLogRequestMsg) == 20, "kind 29 is 20 bytes");

inline constexpr DtAssistantField theLogRequestFields[] = {
    {"MaxLogSize", DtAssistantWire::U32, 16, 0, nullptr},
};
inline constexpr DtAssistantMsgLayout theLogRequestLayout = {"DtAssistantLogRequestMsg", 20, theLogRequestFields, 1};

class DtAssistantLogRequestMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantLogRequestMsg, DtAssistantLogRequestMsgKind, theLogRequestLayout)

  virtual unsigned int maxLogSize() const;
  virtual void setMaxLogSize(unsigned int size);
  virtual DtNetAssistantLogRequestMsg* netAssistantLogRequestMsg();
  virtual DtNetAssistantLogRequestMsg const* netAssistantLogRequestMsg() const;
};
