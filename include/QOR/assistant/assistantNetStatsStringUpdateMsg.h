#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 43: handles of one type of an LRC (the trailer's component id) and the name of each, the i-th name
// naming the i-th handle. Received by the assistant's server and peer. "SecondHandles" is part of the layout
// but no sender fills it.
class DtAssistantNetStatsStringUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsStringUpdateMsg, DtAssistantNetStatsStringUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const HandleTypeName;
  static char const* const SecondHandleTypeName;
  static char const* const HandlesLengthName;
  static char const* const SecondHandlesLengthName;
  static char const* const NamesLengthName;
  static char const* const PadName;
  static char const* const HandlesName;
  static char const* const SecondHandlesName;
  static char const* const NamesName;

  DT_ASSISTANT_NET_STATS_TYPE(setHandleType, getHandleType, DtAssistantHandleType, myHandleType)
  DT_ASSISTANT_NET_STATS_TYPE(setSecondHandleType, getSecondHandleType, DtAssistantHandleType, mySecondHandleType)
  DT_ASSISTANT_NET_STATS_COUNT(setHandlesLength, getHandlesLength, reserveSpaceForHandlesLength, myHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setSecondHandlesLength, getSecondHandlesLength, reserveSpaceForSecondHandlesLength,
                               mySecondHandlesLength)
  // The name list is sized by its setter only: its reservation does nothing.
  DT_ASSISTANT_NET_STATS_COUNT(setNamesLength, getNamesLength, reserveSpaceForNamesLength, myNamesLength)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad, getPad, unsigned short, myPad)
  DT_ASSISTANT_NET_STATS_ARRAY(setHandles, getHandles, unsigned int, myHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setSecondHandles, getSecondHandles, unsigned int, mySecondHandles)
  DT_ASSISTANT_NET_STATS_NAMES(setNames, getNames, myNames)

 private:
  DtAssistantU16Param* myHandleType = nullptr;
  DtAssistantU16Param* mySecondHandleType = nullptr;
  DtAssistantCountParam* myHandlesLength = nullptr;
  DtAssistantCountParam* mySecondHandlesLength = nullptr;
  DtAssistantCountParam* myNamesLength = nullptr;
  DtAssistantU16Param* myPad = nullptr;
  DtAssistantU32ArrayParam* myHandles = nullptr;
  DtAssistantU32ArrayParam* mySecondHandles = nullptr;
  DtAssistantCharArrayParam* myNames = nullptr;
};
