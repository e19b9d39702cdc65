#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 37: the answer to an observation request, between assistants: whether the observation of the LRC named
// by the trailer's component id is now on. Received by the peer.
class DtAssistantNetStatsObserveRspMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsObserveRspMsg, DtAssistantNetStatsObserveRspMsgKind)

  static char const* const ObservationTypeName;
  static char const* const ObserveName;
  static char const* const PadName;

  DT_ASSISTANT_NET_STATS_TYPE(setObservationType, getObservationType, DtAssistantObservationType, myObservationType)
  DT_ASSISTANT_NET_STATS_FLAG(setObserve, getObserve, myObserve)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad, getPad, unsigned char, myPad)

 private:
  DtAssistantU16Param* myObservationType = nullptr;
  DtAssistantU8Param* myObserve = nullptr;
  DtAssistantU8Param* myPad = nullptr;
};
