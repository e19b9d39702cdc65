#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 42: an observed LRC's interaction traffic per interaction class. Received by the assistant's server and
// peer.
class DtAssistantNetStatsInteractionsUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsInteractionsUpdateMsg, DtAssistantNetStatsInteractionsUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const CurrTimeName;
  static char const* const NumInteractionsName;
  static char const* const Pad1Name;
  static char const* const InteractionClassHandlesName;
  static char const* const InteractionUpdatesReceivedName;
  static char const* const InteractionBytesReceivedName;
  static char const* const InteractionUpdatesSentName;
  static char const* const InteractionBytesSentName;

  DT_ASSISTANT_NET_STATS_SCALAR(CurrTime, double, myCurrTime)
  DT_ASSISTANT_NET_STATS_COUNT(NumInteractions, myNumInteractions)
  DT_ASSISTANT_NET_STATS_SCALAR(Pad1, unsigned short, myPad1)
  DT_ASSISTANT_NET_STATS_ARRAY(InteractionClassHandles, unsigned int, myInteractionClassHandles)
  DT_ASSISTANT_NET_STATS_TOTALS(InteractionUpdatesReceived, myInteractionUpdatesReceived)
  DT_ASSISTANT_NET_STATS_TOTALS(InteractionBytesReceived, myInteractionBytesReceived)
  DT_ASSISTANT_NET_STATS_TOTALS(InteractionUpdatesSent, myInteractionUpdatesSent)
  DT_ASSISTANT_NET_STATS_TOTALS(InteractionBytesSent, myInteractionBytesSent)

 private:
  DtAssistantDoubleParam* myCurrTime = nullptr;
  DtAssistantCountParam* myNumInteractions = nullptr;
  DtAssistantU16Param* myPad1 = nullptr;
  DtAssistantU32ArrayParam* myInteractionClassHandles = nullptr;
  DtAssistantU32ArrayParam* myInteractionUpdatesReceived = nullptr;
  DtAssistantU32ArrayParam* myInteractionBytesReceived = nullptr;
  DtAssistantU32ArrayParam* myInteractionUpdatesSent = nullptr;
  DtAssistantU32ArrayParam* myInteractionBytesSent = nullptr;
};
