#include <QOR/assistant/assistantNetStatsFomPartMsg.h>

char const* const DtAssistantNetStatsFomPartMsg::ReportKindName = "ReportKind";
char const* const DtAssistantNetStatsFomPartMsg::IsInitName = "IsInit";
char const* const DtAssistantNetStatsFomPartMsg::HandleTypeName = "HandleType";
char const* const DtAssistantNetStatsFomPartMsg::PartIndexName = "PartIndex";
char const* const DtAssistantNetStatsFomPartMsg::PartCountName = "PartCount";
char const* const DtAssistantNetStatsFomPartMsg::FrameLengthName = "FrameLength";
char const* const DtAssistantNetStatsFomPartMsg::FrameName = "Frame";

void DtAssistantNetStatsFomPartMsg::addAllParameters() {
  addParameter(myReportKind = new DtAssistantU8Param(ReportKindName));
  addParameter(myIsInit = new DtAssistantU8Param(IsInitName));
  addParameter(myHandleType = new DtAssistantU16Param(HandleTypeName));
  addParameter(myPartIndex = new DtAssistantU16Param(PartIndexName));
  addParameter(myPartCount = new DtAssistantU16Param(PartCountName));
  addParameter(myFrameLength = new DtAssistantCountParam(FrameLengthName));
  addParameter(myFrame = new DtAssistantU8ArrayParam(FrameName, myFrameLength));
}
