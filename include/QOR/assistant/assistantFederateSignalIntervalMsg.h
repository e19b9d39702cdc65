#pragma once

// Kind 32: how often (seconds) a federate's LRC is to report that its federate ticks; negative: not at all.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantSignalTickIntervalMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetFloat32 signalTickInterval;  // IEEE 754 single, its bits in network byte order
};
static_assert(sizeof(DtNetAssistantSignalTickIntervalMsg) == 20, "kind 32 is 20 bytes");

inline constexpr DtAssistantField theSignalTickIntervalFields[] = {
    {"SignalTickInterval", DtAssistantWire::U32, 16, 0, nullptr},  // the float's bits
};
inline constexpr DtAssistantMsgLayout theSignalTickIntervalLayout = {"DtAssistantFederateSignalTickIntervalMsg", 20,
                                                                     theSignalTickIntervalFields, 1};

class DtAssistantFederateSignalTickIntervalMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantFederateSignalTickIntervalMsg, DtAssistantFederateSignalTickIntervalMsgKind,
                         theSignalTickIntervalLayout)

  virtual float signalTickInterval() const;
  virtual void setSignalTickInterval(float seconds);
  virtual DtNetAssistantSignalTickIntervalMsg* netAssistantSignalTickIntervalMsg();
  virtual DtNetAssistantSignalTickIntervalMsg const* netAssistantSignalTickIntervalMsg() const;
};
