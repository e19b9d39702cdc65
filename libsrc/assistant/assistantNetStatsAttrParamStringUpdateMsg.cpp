#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>

char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::ObjInterHandleTypeName = "ObjInterHandleType";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::AttrParamHandleTypeName = "AttrParamHandleType";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::ParentHandleTypeName = "ParentHandleType";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::ObjInterHandlesLengthName = "ObjInterHandlesLength";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::AttrParamHandlesLengthName = "AttrParamHandlesLength";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::ParentHandlesLengthName = "ParentHandlesLength";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::NamesLengthName = "NamesLength";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::TotalObjInterHandlesLengthName =
    "TotalObjInterHandlesLength";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::ObjInterHandlesName = "ObjInterHandles";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::AttrParamHandlesName = "AttrParamHandles";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::ParentHandlesName = "ParentHandles";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::TotalObjInterHandlesName = "TotalObjInterHandles";
char const* const DtAssistantNetStatsAttrParamStringUpdateMsg::NamesName = "Names";

void DtAssistantNetStatsAttrParamStringUpdateMsg::addAllParameters() {
  addParameter(myObjInterHandleType = new DtAssistantU16Param(ObjInterHandleTypeName));
  addParameter(myAttrParamHandleType = new DtAssistantU16Param(AttrParamHandleTypeName));
  addParameter(myParentHandleType = new DtAssistantU16Param(ParentHandleTypeName));
  addParameter(myObjInterHandlesLength = new DtAssistantCountParam(ObjInterHandlesLengthName));
  addParameter(myAttrParamHandlesLength = new DtAssistantCountParam(AttrParamHandlesLengthName));
  addParameter(myParentHandlesLength = new DtAssistantCountParam(ParentHandlesLengthName));
  addParameter(myNamesLength = new DtAssistantCountParam(NamesLengthName));
  addParameter(myTotalObjInterHandlesLength = new DtAssistantCountParam(TotalObjInterHandlesLengthName));
  addParameter(myObjInterHandles = new DtAssistantU32ArrayParam(ObjInterHandlesName, myObjInterHandlesLength));
  addParameter(myAttrParamHandles = new DtAssistantU32ArrayParam(AttrParamHandlesName, myAttrParamHandlesLength));
  addParameter(myParentHandles = new DtAssistantU32ArrayParam(ParentHandlesName, myParentHandlesLength));
  addParameter(myTotalObjInterHandles =
                   new DtAssistantU32ArrayParam(TotalObjInterHandlesName, myTotalObjInterHandlesLength));
  addParameter(myNames = new DtAssistantCharArrayParam(NamesName, myNamesLength));
}
