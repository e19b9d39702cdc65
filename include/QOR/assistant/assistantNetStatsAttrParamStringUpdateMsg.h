#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 47: the attribute names of every object class, or the parameter names of every interaction class, of an
// LRC (the trailer's component id), with the class tree. Per declared attribute or parameter: its class, its
// handle and its name; per class of the tree (pre-order): its parent and its handle. Received by the assistant's
// server and peer.
class DtAssistantNetStatsAttrParamStringUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsAttrParamStringUpdateMsg,
                            DtAssistantNetStatsAttrParamStringUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const ObjInterHandleTypeName;
  static char const* const AttrParamHandleTypeName;
  static char const* const ParentHandleTypeName;
  static char const* const ObjInterHandlesLengthName;
  static char const* const AttrParamHandlesLengthName;
  static char const* const ParentHandlesLengthName;
  static char const* const NamesLengthName;
  static char const* const TotalObjInterHandlesLengthName;
  static char const* const ObjInterHandlesName;
  static char const* const AttrParamHandlesName;
  static char const* const ParentHandlesName;
  static char const* const TotalObjInterHandlesName;
  static char const* const NamesName;

  DT_ASSISTANT_NET_STATS_TYPE(setObjInterHandleType, getObjInterHandleType, DtAssistantHandleType, myObjInterHandleType)
  DT_ASSISTANT_NET_STATS_TYPE(setAttrParamHandleType, getAttrParamHandleType, DtAssistantHandleType,
                              myAttrParamHandleType)
  DT_ASSISTANT_NET_STATS_TYPE(setParentHandleType, getParentHandleType, DtAssistantHandleType, myParentHandleType)
  DT_ASSISTANT_NET_STATS_COUNT(setObjInterHandlesLength, getObjInterHandlesLength, reserveSpaceForObjInterHandlesLength,
                               myObjInterHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setAttrParamHandlesLength, getAttrParamHandlesLength,
                               reserveSpaceForAttrParamHandlesLength, myAttrParamHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setParentHandlesLength, getParentHandlesLength, reserveSpaceForParentHandlesLength,
                               myParentHandlesLength)
  // The name list is sized by its setter only: its reservation does nothing.
  DT_ASSISTANT_NET_STATS_COUNT(setNamesLength, getNamesLength, reserveSpaceForNamesLength, myNamesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setTotalObjInterHandlesLength, getTotalObjInterHandlesLength,
                               reserveSpaceForTotalObjInterHandlesLength, myTotalObjInterHandlesLength)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjInterHandles, getObjInterHandles, unsigned int, myObjInterHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setAttrParamHandles, getAttrParamHandles, unsigned int, myAttrParamHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setParentHandles, getParentHandles, unsigned int, myParentHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setTotalObjInterHandles, getTotalObjInterHandles, unsigned int, myTotalObjInterHandles)
  DT_ASSISTANT_NET_STATS_NAMES(setNames, getNames, myNames)

 private:
  DtAssistantU16Param* myObjInterHandleType = nullptr;
  DtAssistantU16Param* myAttrParamHandleType = nullptr;
  DtAssistantU16Param* myParentHandleType = nullptr;
  DtAssistantCountParam* myObjInterHandlesLength = nullptr;
  DtAssistantCountParam* myAttrParamHandlesLength = nullptr;
  DtAssistantCountParam* myParentHandlesLength = nullptr;
  DtAssistantCountParam* myNamesLength = nullptr;
  DtAssistantCountParam* myTotalObjInterHandlesLength = nullptr;
  DtAssistantU32ArrayParam* myObjInterHandles = nullptr;
  DtAssistantU32ArrayParam* myAttrParamHandles = nullptr;
  DtAssistantU32ArrayParam* myParentHandles = nullptr;
  DtAssistantU32ArrayParam* myTotalObjInterHandles = nullptr;
  DtAssistantCharArrayParam* myNames = nullptr;
};
