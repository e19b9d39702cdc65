#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 40: per a federate ambassador callback the federate has received, the number of calls and the total, average,
// minimum and maximum seconds spent in them. Received by the assistant's server and peer. All six arrays share the one
// count.
class DtAssistantNetStatsFedAmbUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsFedAmbUpdateMsg, DtAssistantNetStatsFedAmbUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const NumFedAmbCallbacksName;
  static char const* const Pad1Name;
  static char const* const Pad2Name;
  static char const* const CurrTimeName;
  static char const* const FedAmbTotalTimeName;
  static char const* const FedAmbAvgTimeName;
  static char const* const FedAmbMinTimeName;
  static char const* const FedAmbMaxTimeName;
  static char const* const FedAmbCallbacksName;
  static char const* const FedAmbCallbackTypesName;

  DT_ASSISTANT_NET_STATS_COUNT(setNumFedAmbCallbacks, getNumFedAmbCallbacks, reserveSpaceForNumFedAmbCallbacks,
                               myNumFedAmbCallbacks)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad1, getPad1, unsigned short, myPad1)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad2, getPad2, unsigned int, myPad2)
  DT_ASSISTANT_NET_STATS_SCALAR(setCurrTime, getCurrTime, double, myCurrTime)
  DT_ASSISTANT_NET_STATS_ARRAY(setFedAmbTotalTime, getFedAmbTotalTime, double, myFedAmbTotalTime)
  DT_ASSISTANT_NET_STATS_ARRAY(setFedAmbAvgTime, getFedAmbAvgTime, double, myFedAmbAvgTime)
  DT_ASSISTANT_NET_STATS_ARRAY(setFedAmbMinTime, getFedAmbMinTime, double, myFedAmbMinTime)
  DT_ASSISTANT_NET_STATS_ARRAY(setFedAmbMaxTime, getFedAmbMaxTime, double, myFedAmbMaxTime)
  DT_ASSISTANT_NET_STATS_TOTALS(setFedAmbCallbacks, getFedAmbCallbacks, myFedAmbCallbacks)
  // The callbacks (DtFedAmbAPIType) in 16 bits.
  DT_ASSISTANT_NET_STATS_ENUMS(setFedAmbCallbackTypes, getFedAmbCallbackTypes, myFedAmbCallbackTypes)

 private:
  DtAssistantCountParam* myNumFedAmbCallbacks = nullptr;
  DtAssistantU16Param* myPad1 = nullptr;
  DtAssistantU32Param* myPad2 = nullptr;
  DtAssistantDoubleParam* myCurrTime = nullptr;
  DtAssistantDoubleArrayParam* myFedAmbTotalTime = nullptr;
  DtAssistantDoubleArrayParam* myFedAmbAvgTime = nullptr;
  DtAssistantDoubleArrayParam* myFedAmbMinTime = nullptr;
  DtAssistantDoubleArrayParam* myFedAmbMaxTime = nullptr;
  DtAssistantU32ArrayParam* myFedAmbCallbacks = nullptr;
  DtAssistantU16ArrayParam* myFedAmbCallbackTypes = nullptr;
};
