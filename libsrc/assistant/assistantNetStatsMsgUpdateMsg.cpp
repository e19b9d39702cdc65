#include <QOR/assistant/assistantNetStatsMsgUpdateMsg.h>

char const* const DtAssistantNetStatsMsgUpdateMsg::CurrTimeName = "CurrTime";
char const* const DtAssistantNetStatsMsgUpdateMsg::NumMsgsName = "NumMsgs";
char const* const DtAssistantNetStatsMsgUpdateMsg::Pad1Name = "Pad1";
char const* const DtAssistantNetStatsMsgUpdateMsg::MsgsReceivedName = "MsgsReceived";
char const* const DtAssistantNetStatsMsgUpdateMsg::MsgsSentName = "MsgsSent";
char const* const DtAssistantNetStatsMsgUpdateMsg::MsgsBytesReceivedName = "MsgsBytesReceived";
char const* const DtAssistantNetStatsMsgUpdateMsg::MsgsBytesSentName = "MsgsBytesSent";
char const* const DtAssistantNetStatsMsgUpdateMsg::MsgTypesName = "MsgTypes";

void DtAssistantNetStatsMsgUpdateMsg::addAllParameters() {
  addParameter(myCurrTime = new DtAssistantDoubleParam(CurrTimeName));
  addParameter(myNumMsgs = new DtAssistantCountParam(NumMsgsName));
  addParameter(myPad1 = new DtAssistantU16Param(Pad1Name));
  addParameter(myMsgsReceived = new DtAssistantU32ArrayParam(MsgsReceivedName, myNumMsgs));
  addParameter(myMsgsSent = new DtAssistantU32ArrayParam(MsgsSentName, myNumMsgs));
  addParameter(myMsgsBytesReceived = new DtAssistantU32ArrayParam(MsgsBytesReceivedName, myNumMsgs));
  addParameter(myMsgsBytesSent = new DtAssistantU32ArrayParam(MsgsBytesSentName, myNumMsgs));
  addParameter(myMsgTypes = new DtAssistantU16ArrayParam(MsgTypesName, myNumMsgs));
}
