#pragma once

// Kind 252: the sending assistant is going away. The header alone.

#include <QOR/assistant/assistantMsgTable.h>

inline constexpr DtAssistantMsgLayout theAssistantRemovalLayout = {"DtAssistantRemovalMsg", 16, nullptr, 0};

struct DtNetAssistantRemovalMsg {
  DtNetAssistantMsgHeader header;
};
static_assert(sizeof(DtNetAssistantRemovalMsg) == theAssistantRemovalLayout.minSize, "the net struct is the message");

class DtAssistantRemovalMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantRemovalMsg, DtAssistantRemovalMsgKind, theAssistantRemovalLayout)

  virtual DtNetAssistantRemovalMsg* netAssistantRemovalMsg() {
    return reinterpret_cast<DtNetAssistantRemovalMsg*>(netRep());
  }
  virtual DtNetAssistantRemovalMsg const* netAssistantRemovalMsg() const {
    return reinterpret_cast<DtNetAssistantRemovalMsg const*>(netRep());
  }
};
