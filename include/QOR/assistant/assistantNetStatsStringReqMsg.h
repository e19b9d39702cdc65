#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 44: an assistant asks the assistant of an LRC's host, through the peers, for the names behind handles of
// one type of that LRC (the trailer's component id). Received by the assistant's server and peer.
class DtAssistantNetStatsStringReqMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsStringReqMsg, DtAssistantNetStatsStringReqMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const HandleTypeName;
  static char const* const HandlesLengthName;
  static char const* const HandlesName;

  DT_ASSISTANT_NET_STATS_TYPE(setHandleType, getHandleType, DtAssistantHandleType, myHandleType)
  DT_ASSISTANT_NET_STATS_COUNT(setHandlesLength, getHandlesLength, reserveSpaceForHandlesLength, myHandlesLength)
  DT_ASSISTANT_NET_STATS_ARRAY(setHandles, getHandles, unsigned int, myHandles)

 private:
  DtAssistantU16Param* myHandleType = nullptr;
  DtAssistantCountParam* myHandlesLength = nullptr;
  DtAssistantU32ArrayParam* myHandles = nullptr;
};
