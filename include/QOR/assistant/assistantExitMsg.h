#pragma once

// Kind 6: an assistant tells a component to close its link and leave (an LRC resigns its joined federate).
// The header alone.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantExitMsg {
  DtNetAssistantMsgHeader header;
};
static_assert(sizeof(DtNetAssistantExitMsg) == 16, "kind 6 is the header alone");

inline constexpr DtAssistantMsgLayout theExitLayout = {"DtAssistantExitMsg", 16, nullptr, 0};

class DtAssistantExitMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantExitMsg, DtAssistantExitMsgKind, theExitLayout)

  virtual DtNetAssistantExitMsg* netAssistantExitMsg();
  virtual DtNetAssistantExitMsg const* netAssistantExitMsg() const;
};
