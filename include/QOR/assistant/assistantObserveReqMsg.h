#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 36: start or stop observing the statistics of the LRC named by the trailer's component id. Received by
// the assistant's server and peer and by the LRC's client.
class DtAssistantNetStatsObserveReqMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsObserveReqMsg, DtAssistantNetStatsObserveReqMsgKind)

  static char const* const ObservationTypeName;
  static char const* const IntervalName;
  static char const* const ObserveName;
  static char const* const PadName;

  DT_ASSISTANT_NET_STATS_TYPE(setObservationType, getObservationType, DtAssistantObservationType, myObservationType)
  // Seconds between reports, 0 when stopping. The field is 16 bits: a longer interval is sent as 65535 seconds,
  // with a warning, rather than as its low 16 bits (issue 35); refused, the observation would not start at all.
  void setInterval(unsigned int seconds);
  unsigned short getInterval() const { return myInterval->param(); }
  DT_ASSISTANT_NET_STATS_FLAG(setObserve, getObserve, myObserve)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad, getPad, unsigned char, myPad)

 private:
  DtAssistantU16Param* myObservationType = nullptr;
  DtAssistantU16Param* myInterval = nullptr;
  DtAssistantU8Param* myObserve = nullptr;
  DtAssistantU8Param* myPad = nullptr;
};
