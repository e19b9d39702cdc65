#include <QOR/assistant/assistantNetStatsStringReqMsg.h>

char const* const DtAssistantNetStatsStringReqMsg::HandleTypeName = "HandleType";
char const* const DtAssistantNetStatsStringReqMsg::HandlesLengthName = "HandlesLength";
char const* const DtAssistantNetStatsStringReqMsg::HandlesName = "Handles";

void DtAssistantNetStatsStringReqMsg::addAllParameters() {
  addParameter(myHandleType = new DtAssistantU16Param(HandleTypeName));
  addParameter(myHandlesLength = new DtAssistantCountParam(HandlesLengthName));
  addParameter(myHandles = new DtAssistantU32ArrayParam(HandlesName, myHandlesLength));
}
