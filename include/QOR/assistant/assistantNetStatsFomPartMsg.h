#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 51: one part of a FOM report (kind 45, 47 or 48) whose lists one message of its kind cannot carry (a count
// above 65535). The part holds a whole message of the report's kind, without trailer, whose arrays are a stretch of
// each of the report's arrays; the report's arrays are those of its parts one after the other, in part order. The
// trailer's component id names the LRC. An assistant that does not know this kind drops its parts, so it shows
// nothing of such a report rather than a cut one. Received by the assistant's server and peer.
class DtAssistantNetStatsFomPartMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsFomPartMsg, DtAssistantNetStatsFomPartMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const ReportKindName;
  static char const* const IsInitName;
  static char const* const HandleTypeName;
  static char const* const PartIndexName;
  static char const* const PartCountName;
  static char const* const FrameLengthName;
  static char const* const FrameName;

  // 45, 47 or 48.
  DT_ASSISTANT_NET_STATS_SCALAR(setReportKind, getReportKind, unsigned char, myReportKind)
  // Kind 48's initial flag; 0 for the others.
  DT_ASSISTANT_NET_STATS_FLAG(setIsInit, getIsInit, myIsInit)
  // Kind 47's "ObjInterHandleType", kind 48's "AttrParamHandleType"; 0 for kind 45.
  DT_ASSISTANT_NET_STATS_TYPE(setHandleType, getHandleType, DtAssistantHandleType, myHandleType)
  DT_ASSISTANT_NET_STATS_SCALAR(setPartIndex, getPartIndex, unsigned short, myPartIndex)
  DT_ASSISTANT_NET_STATS_SCALAR(setPartCount, getPartCount, unsigned short, myPartCount)
  DT_ASSISTANT_NET_STATS_COUNT(setFrameLength, getFrameLength, reserveSpaceForFrameLength, myFrameLength)
  // The bytes of the embedded message, header first.
  DT_ASSISTANT_NET_STATS_ARRAY(setFrame, getFrame, unsigned char, myFrame)

 private:
  DtAssistantU8Param* myReportKind = nullptr;
  DtAssistantU8Param* myIsInit = nullptr;
  DtAssistantU16Param* myHandleType = nullptr;
  DtAssistantU16Param* myPartIndex = nullptr;
  DtAssistantU16Param* myPartCount = nullptr;
  DtAssistantCountParam* myFrameLength = nullptr;
  DtAssistantU8ArrayParam* myFrame = nullptr;
};
