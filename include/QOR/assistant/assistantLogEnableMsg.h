#pragma once

// Kind 12: an assistant turns a component's logging on or off.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantLogEnableMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 enable;  // a 16-bit flag: written 1 or 0, on when not 0
};
static_assert(sizeof(DtNetAssistantLogEnableMsg) == 18, "kind 12 is 18 bytes");

inline constexpr DtAssistantField theLogEnableFields[] = {
    {"Enable", DtAssistantWire::U16, 16, 0, nullptr},  // printed as a flag by printData
};
inline constexpr DtAssistantMsgLayout theLogEnableLayout = {"DtAssistantLogEnableMsg", 18, theLogEnableFields, 1};

class DtAssistantLogEnableMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantLogEnableMsg, DtAssistantLogEnableMsgKind, theLogEnableLayout)

  virtual bool isEnable() const;
  virtual void setEnable(bool enable);
  virtual DtNetAssistantLogEnableMsg* netAssistantLogEnableMsg();
  virtual DtNetAssistantLogEnableMsg const* netAssistantLogEnableMsg() const;
  void printData() const override;
};
