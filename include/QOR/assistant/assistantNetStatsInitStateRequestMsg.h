#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 49: one assistant asks another for the initial statistics state of an LRC (the trailer's component id)
// that it observes through it; only FOM statistics are asked for. Received by the assistant's server, client and
// peer.
class DtAssistantNetStatsInitStateRequestMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsInitStateRequestMsg, DtAssistantNetStatsInitStateRequestMsgKind)

  static char const* const NetStatsTypeName;

  DT_ASSISTANT_NET_STATS_TYPE(setNetStatsType, getNetStatsType, DtAssistantObservationType, myNetStatsType)

 private:
  DtAssistantU16Param* myNetStatsType = nullptr;
};
