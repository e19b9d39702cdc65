#include <QOR/assistant/assistantNetStatsStringUpdateMsg.h>

char const* const DtAssistantNetStatsStringUpdateMsg::HandleTypeName = "HandleType";
char const* const DtAssistantNetStatsStringUpdateMsg::SecondHandleTypeName = "SecondHandleType";
char const* const DtAssistantNetStatsStringUpdateMsg::HandlesLengthName = "HandlesLength";
char const* const DtAssistantNetStatsStringUpdateMsg::SecondHandlesLengthName = "SecondHandlesLength";
char const* const DtAssistantNetStatsStringUpdateMsg::NamesLengthName = "NamesLength";
char const* const DtAssistantNetStatsStringUpdateMsg::PadName = "Pad";
char const* const DtAssistantNetStatsStringUpdateMsg::HandlesName = "Handles";
char const* const DtAssistantNetStatsStringUpdateMsg::SecondHandlesName = "SecondHandles";
char const* const DtAssistantNetStatsStringUpdateMsg::NamesName = "Names";

void DtAssistantNetStatsStringUpdateMsg::addAllParameters() {
  addParameter(myHandleType = new DtAssistantU16Param(HandleTypeName));
  addParameter(mySecondHandleType = new DtAssistantU16Param(SecondHandleTypeName));
  addParameter(myHandlesLength = new DtAssistantCountParam(HandlesLengthName));
  addParameter(mySecondHandlesLength = new DtAssistantCountParam(SecondHandlesLengthName));
  addParameter(myNamesLength = new DtAssistantCountParam(NamesLengthName));
  addParameter(myPad = new DtAssistantU16Param(PadName));
  addParameter(myHandles = new DtAssistantU32ArrayParam(HandlesName, myHandlesLength));
  addParameter(mySecondHandles = new DtAssistantU32ArrayParam(SecondHandlesName, mySecondHandlesLength));
  addParameter(myNames = new DtAssistantCharArrayParam(NamesName, myNamesLength));
}
