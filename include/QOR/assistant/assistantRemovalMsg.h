#pragma once

// Kind 252: the sending assistant is going away. The header alone.

#include <QOR/assistant/assistantMsgTable.h>

inline constexpr DtAssistantMsgLayout theAssistantRemovalLayout = {"DtAssistantRemovalMsg", 16, nullptr, 0};

class DtAssistantRemovalMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantRemovalMsg, DtAssistantRemovalMsgKind, theAssistantRemovalLayout)

  unsigned char* netAssistantRemovalMsg() { return reinterpret_cast<unsigned char*>(netRep()); }
  unsigned char const* netAssistantRemovalMsg() const { return reinterpret_cast<unsigned char const*>(netRep()); }
};
