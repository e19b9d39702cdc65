#pragma once

// Kind 254: every assistant that hears it announces itself at once. The header alone.

#include <QOR/assistant/assistantMsgTable.h>

inline constexpr DtAssistantMsgLayout theAssistantQueryLayout = {"DtAssistantQueryMsg", 16, nullptr, 0};

struct DtNetAssistantQueryMsg {
  DtNetAssistantMsgHeader header;
};
static_assert(sizeof(DtNetAssistantQueryMsg) == theAssistantQueryLayout.minSize, "the net struct is the message");

class DtAssistantQueryMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantQueryMsg, DtAssistantQueryMsgKind, theAssistantQueryLayout)

  virtual DtNetAssistantQueryMsg* netAssistantQueryMsg() { return reinterpret_cast<DtNetAssistantQueryMsg*>(netRep()); }
  virtual DtNetAssistantQueryMsg const* netAssistantQueryMsg() const {
    return reinterpret_cast<DtNetAssistantQueryMsg const*>(netRep());
  }
};
