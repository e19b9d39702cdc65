#include <QOR/assistant/assistantNetStatsFomAttrParamUpdateMsg.h>

char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::IsInitName = "IsInit";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::PadName = "Pad";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::Pad2Name = "Pad2";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::AttrParamHandleTypeName = "AttrParamHandleType";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::ObjInterHandlesLengthName = "ObjInterHandlesLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::AttrParamHandlesLengthName = "AttrParamHandlesLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::TransportLengthName = "TransportLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::OrderLengthName = "OrderLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::SubscribeLengthName = "SubscribeLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::PublishLengthName = "PublishLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::ObjInterSubscribeLengthName = "ObjInterSubscribeLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::ObjInterPublishLengthName = "ObjInterPublishLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::ObjInterPubSubHandlesLengthName =
    "ObjInterPubSubHandlesLength";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::ObjInterHandlesName = "ObjInterHandles";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::AttrParamHandlesName = "AttrParamHandles";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::ObjInterPubSubHandlesName = "ObjInterPubSubHandles";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::TransportsName = "Transports";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::OrdersName = "Orders";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::SubscribesName = "Subscribes";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::PublishesName = "Publishes";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::ObjInterSubscribesName = "ObjInterSubscribes";
char const* const DtAssistantNetStatsFomAttrParamUpdateMsg::ObjInterPublishesName = "ObjInterPublishes";

// The counts and the arrays come in different orders: the pub/sub handles are the last count but the third array.
void DtAssistantNetStatsFomAttrParamUpdateMsg::addAllParameters() {
  addParameter(myIsInit = new DtAssistantU8Param(IsInitName));
  addParameter(myPad = new DtAssistantU8Param(PadName));
  addParameter(myPad2 = new DtAssistantU16Param(Pad2Name));
  addParameter(myAttrParamHandleType = new DtAssistantU16Param(AttrParamHandleTypeName));
  addParameter(myObjInterHandlesLength = new DtAssistantCountParam(ObjInterHandlesLengthName));
  addParameter(myAttrParamHandlesLength = new DtAssistantCountParam(AttrParamHandlesLengthName));
  addParameter(myTransportLength = new DtAssistantCountParam(TransportLengthName));
  addParameter(myOrderLength = new DtAssistantCountParam(OrderLengthName));
  addParameter(mySubscribeLength = new DtAssistantCountParam(SubscribeLengthName));
  addParameter(myPublishLength = new DtAssistantCountParam(PublishLengthName));
  addParameter(myObjInterSubscribeLength = new DtAssistantCountParam(ObjInterSubscribeLengthName));
  addParameter(myObjInterPublishLength = new DtAssistantCountParam(ObjInterPublishLengthName));
  addParameter(myObjInterPubSubHandlesLength = new DtAssistantCountParam(ObjInterPubSubHandlesLengthName));
  addParameter(myObjInterHandles = new DtAssistantU32ArrayParam(ObjInterHandlesName, myObjInterHandlesLength));
  addParameter(myAttrParamHandles = new DtAssistantU32ArrayParam(AttrParamHandlesName, myAttrParamHandlesLength));
  addParameter(myObjInterPubSubHandles =
                   new DtAssistantU32ArrayParam(ObjInterPubSubHandlesName, myObjInterPubSubHandlesLength));
  addParameter(myTransports = new DtAssistantTransportArrayParam(TransportsName, myTransportLength));
  addParameter(myOrders = new DtAssistantOrderArrayParam(OrdersName, myOrderLength));
  addParameter(mySubscribes = new DtAssistantBoolArrayParam(SubscribesName, mySubscribeLength));
  addParameter(myPublishes = new DtAssistantBoolArrayParam(PublishesName, myPublishLength));
  addParameter(myObjInterSubscribes = new DtAssistantBoolArrayParam(ObjInterSubscribesName, myObjInterSubscribeLength));
  addParameter(myObjInterPublishes = new DtAssistantBoolArrayParam(ObjInterPublishesName, myObjInterPublishLength));
}
