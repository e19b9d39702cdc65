#pragma once

// Kind 33: an LRC reports that its federate ticked. The header alone.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantSignalTickedMsg {
  DtNetAssistantMsgHeader header;
};
static_assert(sizeof(DtNetAssistantSignalTickedMsg) == 16, "kind 33 is the header alone");

inline constexpr DtAssistantMsgLayout theSignalTickedLayout = {"DtAssistantSignalTickedMsg", 16, nullptr, 0};

class DtAssistantSignalTickedMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantSignalTickedMsg, DtAssistantSignalTickedMsgKind, theSignalTickedLayout)

  virtual DtNetAssistantSignalTickedMsg* netAssistantSignalTickedMsg();
  virtual DtNetAssistantSignalTickedMsg const* netAssistantSignalTickedMsg() const;
};
