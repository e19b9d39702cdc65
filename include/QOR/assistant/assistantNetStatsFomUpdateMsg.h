/*
 * Holds FOM state as scalars, counts and arrays of four element kinds: 32-bit handles, transport
 * types, order types and bools. Since no count is shared, a reader takes the length of each array
 * from that array's own count and must not assume that two arrays are equally long. The macro-made
 * accessors convert between the caller's types and the stored parameters, and each one touches a
 * single field, so setting an array through one accessor leaves the other fields' accessors
 * uncalled.
 */
#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 46: a FOM statistics update (time, handle type, two handle lists, transport and order types in two bytes
// each, publish and subscribe flags, a full-update mark). Part of the vocabulary but not exchanged: the default
// factory has no creator for it, so a received one never becomes a message object. Every array has a count of
// its own.
class DtAssistantNetStatsFomUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsFomUpdateMsg, DtAssistantNetStatsFomUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const CurrTimeName;
  static char const* const HandleTypeName;
  static char const* const HandlesLengthName;
  static char const* const SecondHandlesLengthName;
  static char const* const TransportLengthName;
  static char const* const OrderLengthName;
  static char const* const PublishLengthName;
  static char const* const SubscribeLengthName;
  static char const* const IsFullUpdateName;
  static char const* const Pad1Name;
  static char const* const HandlesName;
  static char const* const SecondHandlesName;
  static char const* const TransportName;
  static char const* const OrderName;
  static char const* const PublishName;
  static char const* const SubscribeName;

  DT_ASSISTANT_NET_STATS_SCALAR(setCurrTime, getCurrTime, double, myCurrTime)
  DT_ASSISTANT_NET_STATS_TYPE(setHandleType, getHandleType, DtAssistantHandleType, myHandleType)
  DT_ASSISTANT_NET_STATS_COUNT(setHandlesLength, getHandlesLength, reserveSpaceForHandlesLength, myHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setSecondHandlesLength, getSecondHandlesLength, reserveSpaceForSecondHandlesLength,
                               mySecondHandlesLength)
  DT_ASSISTANT_NET_STATS_COUNT(setTransportLength, getTransportLength, reserveSpaceForTransportLength,
                               myTransportLength)
  DT_ASSISTANT_NET_STATS_COUNT(setOrderLength, getOrderLength, reserveSpaceForOrderLength, myOrderLength)
  DT_ASSISTANT_NET_STATS_COUNT(setPublishLength, getPublishLength, reserveSpaceForPublishLength, myPublishLength)
  DT_ASSISTANT_NET_STATS_COUNT(setSubscribeLength, getSubscribeLength, reserveSpaceForSubscribeLength,
                               mySubscribeLength)
  DT_ASSISTANT_NET_STATS_FLAG(setIsFullUpdate, getIsFullUpdate, myIsFullUpdate)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad1, getPad1, unsigned char, myPad1)
  DT_ASSISTANT_NET_STATS_ARRAY(setHandles, getHandles, unsigned int, myHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setSecondHandles, getSecondHandles, unsigned int, mySecondHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setTransport, getTransport, QORRti::DtTransportType, myTransport)
  DT_ASSISTANT_NET_STATS_ARRAY(setOrder, getOrder, QORRti::DtOrderType, myOrder)
  DT_ASSISTANT_NET_STATS_ARRAY(setPublish, getPublish, bool, myPublish)
  DT_ASSISTANT_NET_STATS_ARRAY(setSubscribe, getSubscribe, bool, mySubscribe)

 private:
  DtAssistantDoubleParam* myCurrTime = nullptr;
  // Stored as 16 bits and cast back to the enumeration without a range check, so a switch over the
  // result needs a default branch.
  DtAssistantU16Param* myHandleType = nullptr;
  // The count setter stores just the number given; it does not look at the array, so the caller
  // keeps the two in agreement.
  DtAssistantCountParam* myHandlesLength = nullptr;
  DtAssistantCountParam* mySecondHandlesLength = nullptr;
  DtAssistantCountParam* myTransportLength = nullptr;
  DtAssistantCountParam* myOrderLength = nullptr;
  DtAssistantCountParam* myPublishLength = nullptr;
  DtAssistantCountParam* mySubscribeLength = nullptr;
  // The setter writes 1 or 0, but the getter takes every nonzero byte as true: a stored 2 also
  // reads as a full update.
  DtAssistantU8Param* myIsFullUpdate = nullptr;
  // By the accessor types, the time (8 bytes), the handle type (2), six counts (12) and the flag
  // (1) make 23 bytes; this one brings them to 24, a multiple of eight.
  DtAssistantU8Param* myPad1 = nullptr;
  DtAssistantU32ArrayParam* myHandles = nullptr;
  DtAssistantU32ArrayParam* mySecondHandles = nullptr;
  // The U16 alias is what gives two bytes per element; DtAssistantTransportArrayParam holds the
  // same enumeration in one byte, so swapping them changes the message layout.
  DtAssistantTransportU16ArrayParam* myTransport = nullptr;
  DtAssistantOrderU16ArrayParam* myOrder = nullptr;
  // A std::set<bool> can hold two values at most, so the flags true, true, false would shrink to
  // two entries. Use an ordered container, or memory with a length, to keep one flag per position.
  DtAssistantBoolArrayParam* myPublish = nullptr;
  DtAssistantBoolArrayParam* mySubscribe = nullptr;
};
