/*
 * Reports attribute traffic as parallel columns, one row per object instance, under a single row
 * count. Two columns identify the row by instance and class handle, and four hold its updates and
 * bytes in each direction. An instance missing from a message had no change to report, so a
 * receiver keeps what it already knows about it.
 */
#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 41: an observed LRC's attribute traffic per object instance (instances changed since the last report, at
// most 1000 per message as the LRC sends them). Received by the assistant's server and peer; handles travel
// without names (kind 43 carries those).
class DtAssistantNetStatsObjectsUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsObjectsUpdateMsg, DtAssistantNetStatsObjectsUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const CurrTimeName;
  static char const* const NumObjectsName;
  static char const* const Pad1Name;
  static char const* const ObjectInstanceHandlesName;
  static char const* const ObjectClassHandlesName;
  static char const* const ObjectUpdatesReceivedName;
  static char const* const ObjectBytesReceivedName;
  static char const* const ObjectUpdatesSentName;
  static char const* const ObjectBytesSentName;

  DT_ASSISTANT_NET_STATS_SCALAR(setCurrTime, getCurrTime, double, myCurrTime)
  DT_ASSISTANT_NET_STATS_COUNT(setNumObjects, getNumObjects, reserveSpaceForNumObjects, myNumObjects)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad1, getPad1, unsigned short, myPad1)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjectInstanceHandles, getObjectInstanceHandles, unsigned int,
                               myObjectInstanceHandles)
  DT_ASSISTANT_NET_STATS_ARRAY(setObjectClassHandles, getObjectClassHandles, unsigned int, myObjectClassHandles)
  DT_ASSISTANT_NET_STATS_TOTALS(setObjectUpdatesReceived, getObjectUpdatesReceived, myObjectUpdatesReceived)
  DT_ASSISTANT_NET_STATS_TOTALS(setObjectBytesReceived, getObjectBytesReceived, myObjectBytesReceived)
  DT_ASSISTANT_NET_STATS_TOTALS(setObjectUpdatesSent, getObjectUpdatesSent, myObjectUpdatesSent)
  DT_ASSISTANT_NET_STATS_TOTALS(setObjectBytesSent, getObjectBytesSent, myObjectBytesSent)

 private:
  DtAssistantDoubleParam* myCurrTime = nullptr;
  DtAssistantCountParam* myNumObjects = nullptr;
  // By the accessor types, the time (8 bytes), the count (2) and this field (2) make 12 bytes, a
  // multiple of the four bytes of each array element.
  DtAssistantU16Param* myPad1 = nullptr;
  DtAssistantU32ArrayParam* myObjectInstanceHandles = nullptr;
  // Class handles repeat when instances share a class: instances 10, 11, 12 may carry classes 5,
  // 5, 6. A std::set would reduce that column to 5, 6 and shift it against the others.
  DtAssistantU32ArrayParam* myObjectClassHandles = nullptr;
  DtAssistantU32ArrayParam* myObjectUpdatesReceived = nullptr;
  // Add these up in 64 bits: 1000 instances of 5,000,000 bytes each give 5,000,000,000, more than
  // an unsigned int holds.
  DtAssistantU32ArrayParam* myObjectBytesReceived = nullptr;
  DtAssistantU32ArrayParam* myObjectUpdatesSent = nullptr;
  DtAssistantU32ArrayParam* myObjectBytesSent = nullptr;
};
