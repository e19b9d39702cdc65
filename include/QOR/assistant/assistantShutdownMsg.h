#pragma once

// Kind 16: the command-line tool or a second start of the assistant application asks the running assistant to
// shut itself and the components of its host down, with or without asking the user first.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantShutdownMsg {
  DtNetAssistantMsgHeader header;
  unsigned char forceShutdown;
  unsigned char assistantToAssistant;  // sent by a tool or another assistant rather than by a component
};
static_assert(sizeof(DtNetAssistantShutdownMsg) == 18, "kind 16 is 18 bytes");

inline constexpr DtAssistantField theShutdownFields[] = {
    {"ForceShutdown", DtAssistantWire::Bool, 16, 0, "Force Shutdown:"},
    {"IsAssistantToAssistant", DtAssistantWire::Bool, 17, 0, nullptr},
};
inline constexpr DtAssistantMsgLayout theShutdownLayout = {"DtAssistantShutdownMsg", 18, theShutdownFields, 2};

class DtAssistantShutdownMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantShutdownMsg, DtAssistantShutdownMsgKind, theShutdownLayout)

  // What a sender asks for; the message carries force = (the value is DtForceShutdown).
  enum DtShutdownEnum { DtNoShutdown = 0, DtAskShutdown = 1, DtForceShutdown = 2 };

  virtual void setIsAssistantToAssistant(bool fromTool);
  virtual bool isAssistantToAssistant() const;
  virtual void setForceShutdown(bool force);
  virtual bool isForceShutdown() const;
  virtual DtNetAssistantShutdownMsg* netAssistantShutdownMsg();
  virtual DtNetAssistantShutdownMsg const* netAssistantShutdownMsg() const;
};
