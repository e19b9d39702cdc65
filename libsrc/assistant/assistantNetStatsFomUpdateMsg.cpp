#include <QOR/assistant/assistantNetStatsFomUpdateMsg.h>

char const* const DtAssistantNetStatsFomUpdateMsg::CurrTimeName = "CurrTime";
char const* const DtAssistantNetStatsFomUpdateMsg::HandleTypeName = "HandleType";
char const* const DtAssistantNetStatsFomUpdateMsg::HandlesLengthName = "HandlesLength";
char const* const DtAssistantNetStatsFomUpdateMsg::SecondHandlesLengthName = "SecondHandlesLength";
char const* const DtAssistantNetStatsFomUpdateMsg::TransportLengthName = "TransportLength";
char const* const DtAssistantNetStatsFomUpdateMsg::OrderLengthName = "OrderLength";
char const* const DtAssistantNetStatsFomUpdateMsg::PublishLengthName = "PublishLength";
char const* const DtAssistantNetStatsFomUpdateMsg::SubscribeLengthName = "SubscribeLength";
char const* const DtAssistantNetStatsFomUpdateMsg::IsFullUpdateName = "IsFullUpdate";
char const* const DtAssistantNetStatsFomUpdateMsg::Pad1Name = "Pad1";
char const* const DtAssistantNetStatsFomUpdateMsg::HandlesName = "Handles";
char const* const DtAssistantNetStatsFomUpdateMsg::SecondHandlesName = "SecondHandles";
char const* const DtAssistantNetStatsFomUpdateMsg::TransportName = "Transport";
char const* const DtAssistantNetStatsFomUpdateMsg::OrderName = "Order";
char const* const DtAssistantNetStatsFomUpdateMsg::PublishName = "Publish";
char const* const DtAssistantNetStatsFomUpdateMsg::SubscribeName = "Subscribe";

void DtAssistantNetStatsFomUpdateMsg::addAllParameters() {
  addParameter(myCurrTime = new DtAssistantDoubleParam(CurrTimeName));
  addParameter(myHandleType = new DtAssistantU16Param(HandleTypeName));
  addParameter(myHandlesLength = new DtAssistantCountParam(HandlesLengthName));
  addParameter(mySecondHandlesLength = new DtAssistantCountParam(SecondHandlesLengthName));
  addParameter(myTransportLength = new DtAssistantCountParam(TransportLengthName));
  addParameter(myOrderLength = new DtAssistantCountParam(OrderLengthName));
  addParameter(myPublishLength = new DtAssistantCountParam(PublishLengthName));
  addParameter(mySubscribeLength = new DtAssistantCountParam(SubscribeLengthName));
  addParameter(myIsFullUpdate = new DtAssistantU8Param(IsFullUpdateName));
  addParameter(myPad1 = new DtAssistantU8Param(Pad1Name));
  addParameter(myHandles = new DtAssistantU32ArrayParam(HandlesName, myHandlesLength));
  addParameter(mySecondHandles = new DtAssistantU32ArrayParam(SecondHandlesName, mySecondHandlesLength));
  addParameter(myTransport = new DtAssistantTransportU16ArrayParam(TransportName, myTransportLength));
  addParameter(myOrder = new DtAssistantOrderU16ArrayParam(OrderName, myOrderLength));
  addParameter(myPublish = new DtAssistantBoolArrayParam(PublishName, myPublishLength));
  addParameter(mySubscribe = new DtAssistantBoolArrayParam(SubscribeName, mySubscribeLength));
}
