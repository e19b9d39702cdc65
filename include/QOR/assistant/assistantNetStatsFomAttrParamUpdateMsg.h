#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 48: the declaration state of an LRC's federate (the trailer's component id) for the attributes of its
// object classes or the parameters of its interaction classes: per attribute or parameter its class, handle,
// transport, order and (attributes only) publish and subscribe flags; per class its publish and subscribe flags.
// "IsInit" marks the whole FOM, else only the classes that changed. Received by the assistant's server and peer.
// Every array has a count of its own; transport and order values take one byte each.
class DtAssistantNetStatsFomAttrParamUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsFomAttrParamUpdateMsg, DtAssistantNetStatsFomAttrParamUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const IsInitName;
  static char const* const PadName;
  static char const* const Pad2Name;
  static char const* const AttrParamHandleTypeName;
  static char const* const ObjInterHandlesLengthName;
  static char const* const AttrParamHandlesLengthName;
  static char const* const TransportLengthName;
  static char const* const OrderLengthName;
  static char const* const SubscribeLengthName;
  static char const* const PublishLengthName;
  static char const* const ObjInterSubscribeLengthName;
  static char const* const ObjInterPublishLengthName;
  static char const* const ObjInterPubSubHandlesLengthName;
  static char const* const ObjInterHandlesName;
  static char const* const AttrParamHandlesName;
  static char const* const ObjInterPubSubHandlesName;
  static char const* const TransportsName;
  static char const* const OrdersName;
  static char const* const SubscribesName;
  static char const* const PublishesName;
  static char const* const ObjInterSubscribesName;
  static char const* const ObjInterPublishesName;

  DT_ASSISTANT_NET_STATS_FLAG(setIsInit, getIsInit, myIsInit)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad, getPad, unsigned char, myPad)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad2, getPad2, unsigned short, myPad2)
  DT_ASSISTANT_NET_STATS_TYPE(setAttrParamHandleType, getAttrParamHandleType, DtAssistantHandleType,
                              myAttrParamHandleType)
  DT_ASSISTANT_NET_STATS_COUNT(setObjInterHandlesLength, getObjInterHandlesLength, reserveSpaceForObjInterHandlesLength,
                               myObjInterHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setAttrParamHandlesLength, getAttrParamHandlesLength,
                               reserveSpaceForAttrParamHandlesLength, myAttrParamHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setTransportLength, getTransportLength, reserveSpaceForTransportLength,
                               myTransportLength)
  DT_ASSISTANT_NET_STATS_COUNT(setOrderLength, getOrderLength, reserveSpaceForOrderLength, myOrderLength)
  DT_ASSISTANT_NET_STATS_COUNT(setSubscribeLength, getSubscribeLength, reserveSpaceForSubscribeLength,
                               mySubscribeLength)
  DT_ASSISTANT_NET_STATS_COUNT(setPublishLength, getPublishLength, reserveSpaceForPublishLength, myPublishLength)
  DT_ASSISTANT_NET_STATS_COUNT(setObjInterSubscribeLength, getObjInterSubscribeLength,
                               reserveSpaceForObjInterSubscribeLength, myObjInterSubscribeLength)
  DT_ASSISTANT_NET_STATS_COUNT(setObjInterPublishLength, getObjInterPublishLength, reserveSpaceForObjInterPublishLength,
                               myObjInterPublishLength)
  DT_ASSISTANT_NET_STATS_COUNT(setObjInterPubSubHandlesLength, getObjInterPubSubHandlesLength,
                               reserveSpaceForObjInterPubSubHandlesLength, myObjInterPubSubHandlesLength)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjInterHandles, getObjInterHandles, unsigned int, myObjInterHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setAttrParamHandles, getAttrParamHandles, unsigned int, myAttrParamHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjInterPubSubHandles, getObjInterPubSubHandles, unsigned int,
                               myObjInterPubSubHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setTransports, getTransports, QORRti::DtTransportType, myTransports)
  DT_ASSISTANT_NET_STATS_ARRAY(setOrders, getOrders, QORRti::DtOrderType, myOrders)
  DT_ASSISTANT_NET_STATS_ARRAY(setSubscribes, getSubscribes, bool, mySubscribes)
  DT_ASSISTANT_NET_STATS_ARRAY(setPublishes, getPublishes, bool, myPublishes)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjInterSubscribes, getObjInterSubscribes, bool, myObjInterSubscribes)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjInterPublishes, getObjInterPublishes, bool, myObjInterPublishes)

 private:
  DtAssistantU8Param* myIsInit = nullptr;
  DtAssistantU8Param* myPad = nullptr;
  DtAssistantU16Param* myPad2 = nullptr;
  DtAssistantU16Param* myAttrParamHandleType = nullptr;
  DtAssistantCountParam* myObjInterHandlesLength = nullptr;
  DtAssistantCountParam* myAttrParamHandlesLength = nullptr;
  DtAssistantCountParam* myTransportLength = nullptr;
  DtAssistantCountParam* myOrderLength = nullptr;
  DtAssistantCountParam* mySubscribeLength = nullptr;
  DtAssistantCountParam* myPublishLength = nullptr;
  DtAssistantCountParam* myObjInterSubscribeLength = nullptr;
  DtAssistantCountParam* myObjInterPublishLength = nullptr;
  DtAssistantCountParam* myObjInterPubSubHandlesLength = nullptr;
  DtAssistantU32ArrayParam* myObjInterHandles = nullptr;
  DtAssistantU32ArrayParam* myAttrParamHandles = nullptr;
  DtAssistantU32ArrayParam* myObjInterPubSubHandles = nullptr;
  DtAssistantTransportArrayParam* myTransports = nullptr;
  DtAssistantOrderArrayParam* myOrders = nullptr;
  DtAssistantBoolArrayParam* mySubscribes = nullptr;
  DtAssistantBoolArrayParam* myPublishes = nullptr;
  DtAssistantBoolArrayParam* myObjInterSubscribes = nullptr;
  DtAssistantBoolArrayParam* myObjInterPublishes = nullptr;
};
