#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 38: an observed LRC's RTI protocol traffic, one entry per RTI message kind it has sent or received, with
// its running totals. Received by the assistant's server (local LRCs) and peer (forwarded reports). A sender
// reserves the count first and then sets every array with exactly that many values.
class DtAssistantNetStatsMsgUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsMsgUpdateMsg, DtAssistantNetStatsMsgUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const CurrTimeName;
  static char const* const NumMsgsName;
  static char const* const Pad1Name;
  static char const* const MsgsReceivedName;
  static char const* const MsgsSentName;
  static char const* const MsgsBytesReceivedName;
  static char const* const MsgsBytesSentName;
  static char const* const MsgTypesName;

  DT_ASSISTANT_NET_STATS_SCALAR(setCurrTime, getCurrTime, double, myCurrTime)
  DT_ASSISTANT_NET_STATS_COUNT(setNumMsgs, getNumMsgs, reserveSpaceForNumMsgs, myNumMsgs)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad1, getPad1, unsigned short, myPad1)
  DT_ASSISTANT_NET_STATS_TOTALS(setMsgsReceived, getMsgsReceived, myMsgsReceived)
  DT_ASSISTANT_NET_STATS_TOTALS(setMsgsSent, getMsgsSent, myMsgsSent)
  DT_ASSISTANT_NET_STATS_TOTALS(setMsgsBytesReceived, getMsgsBytesReceived, myMsgsBytesReceived)
  DT_ASSISTANT_NET_STATS_TOTALS(setMsgsBytesSent, getMsgsBytesSent, myMsgsBytesSent)
  // RTI message kinds (DtRtiMsgKind) in 16 bits.
  DT_ASSISTANT_NET_STATS_ENUMS(setMsgTypes, getMsgTypes, myMsgTypes)

 private:
  DtAssistantDoubleParam* myCurrTime = nullptr;
  DtAssistantCountParam* myNumMsgs = nullptr;
  DtAssistantU16Param* myPad1 = nullptr;
  DtAssistantU32ArrayParam* myMsgsReceived = nullptr;
  DtAssistantU32ArrayParam* myMsgsSent = nullptr;
  DtAssistantU32ArrayParam* myMsgsBytesReceived = nullptr;
  DtAssistantU32ArrayParam* myMsgsBytesSent = nullptr;
  DtAssistantU16ArrayParam* myMsgTypes = nullptr;
};
