#pragma once

// Kind 254: every assistant that hears it announces itself at once. The header alone.

#include <QOR/assistant/assistantMsgTable.h>

inline constexpr DtAssistantMsgLayout theAssistantQueryLayout = {"DtAssistantQueryMsg", 16, nullptr, 0};

class DtAssistantQueryMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantQueryMsg, DtAssistantQueryMsgKind, theAssistantQueryLayout)

  unsigned char* netAssistantQueryMsg() { return reinterpret_cast<unsigned char*>(netRep()); }
  unsigned char const* netAssistantQueryMsg() const { return reinterpret_cast<unsigned char const*>(netRep()); }
};
