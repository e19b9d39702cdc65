/*
 * Reports interaction traffic as a table stored by column: one array names the classes and four
 * hold updates and bytes, received and sent. Row i is element i of all five arrays, and the single
 * count gives the number of rows. A writer therefore has to fill every column in the same class
 * order, and a reader has to keep that order when it copies them out.
 */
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

  DT_ASSISTANT_NET_STATS_SCALAR(setCurrTime, getCurrTime, double, myCurrTime)
  DT_ASSISTANT_NET_STATS_COUNT(setNumInteractions, getNumInteractions, reserveSpaceForNumInteractions,
                               myNumInteractions)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad1, getPad1, unsigned short, myPad1)
  DT_ASSISTANT_NET_STATS_ARRAY(setInteractionClassHandles, getInteractionClassHandles, unsigned int,
                               myInteractionClassHandles)
  DT_ASSISTANT_NET_STATS_TOTALS(setInteractionUpdatesReceived, getInteractionUpdatesReceived,
                                myInteractionUpdatesReceived)
  DT_ASSISTANT_NET_STATS_TOTALS(setInteractionBytesReceived, getInteractionBytesReceived, myInteractionBytesReceived)
  DT_ASSISTANT_NET_STATS_TOTALS(setInteractionUpdatesSent, getInteractionUpdatesSent, myInteractionUpdatesSent)
  DT_ASSISTANT_NET_STATS_TOTALS(setInteractionBytesSent, getInteractionBytesSent, myInteractionBytesSent)

 private:
  DtAssistantDoubleParam* myCurrTime = nullptr;
  DtAssistantCountParam* myNumInteractions = nullptr;
  DtAssistantU16Param* myPad1 = nullptr;
  // The pointer getter takes no buffer size and returns how many values it copied, so the caller
  // must provide room for the whole array beforehand.
  DtAssistantU32ArrayParam* myInteractionClassHandles = nullptr;
  DtAssistantU32ArrayParam* myInteractionUpdatesReceived = nullptr;
  // Totals given in 64 bits are clamped first: 5,000,000,000 bytes is stored as 4,294,967,295. A
  // reader should take that maximum as "at least this much".
  DtAssistantU32ArrayParam* myInteractionBytesReceived = nullptr;
  DtAssistantU32ArrayParam* myInteractionUpdatesSent = nullptr;
  DtAssistantU32ArrayParam* myInteractionBytesSent = nullptr;
};
