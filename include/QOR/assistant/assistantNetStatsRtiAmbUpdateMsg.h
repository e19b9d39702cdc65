#pragma once

#include <QOR/assistant/assistantNetStatsTypes.h>

// Kind 39: per an RTI ambassador service the federate has called, the number of calls and the total, average, minimum
// and maximum seconds spent in them. Received by the assistant's server and peer. All six arrays share the one count.
class DtAssistantNetStatsRtiAmbUpdateMsg : public DtAssistantTemplateMsg {
  DT_ASSISTANT_TEMPLATE_MSG(DtAssistantNetStatsRtiAmbUpdateMsg, DtAssistantNetStatsRtiAmbUpdateMsgKind)
  DT_ASSISTANT_NET_STATS_HELPERS

  static char const* const NumRtiAmbCallsName;
  static char const* const Pad1Name;
  static char const* const Pad2Name;
  static char const* const CurrTimeName;
  static char const* const RtiAmbTotalTimeName;
  static char const* const RtiAmbAvgTimeName;
  static char const* const RtiAmbMinTimeName;
  static char const* const RtiAmbMaxTimeName;
  static char const* const RtiAmbCallsName;
  static char const* const RtiAmbCallTypesName;

  DT_ASSISTANT_NET_STATS_COUNT(setNumRtiAmbCalls, getNumRtiAmbCalls, reserveSpaceForNumRtiAmbCalls, myNumRtiAmbCalls)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad1, getPad1, unsigned short, myPad1)
  DT_ASSISTANT_NET_STATS_SCALAR(setPad2, getPad2, unsigned int, myPad2)
  DT_ASSISTANT_NET_STATS_SCALAR(setCurrTime, getCurrTime, double, myCurrTime)
  DT_ASSISTANT_NET_STATS_ARRAY(setRtiAmbTotalTime, getRtiAmbTotalTime, double, myRtiAmbTotalTime)
  DT_ASSISTANT_NET_STATS_ARRAY(setRtiAmbAvgTime, getRtiAmbAvgTime, double, myRtiAmbAvgTime)
  DT_ASSISTANT_NET_STATS_ARRAY(setRtiAmbMinTime, getRtiAmbMinTime, double, myRtiAmbMinTime)
  DT_ASSISTANT_NET_STATS_ARRAY(setRtiAmbMaxTime, getRtiAmbMaxTime, double, myRtiAmbMaxTime)
  DT_ASSISTANT_NET_STATS_TOTALS(setRtiAmbCalls, getRtiAmbCalls, myRtiAmbCalls)
  // The services (DtRtiAmbAPIType) in 16 bits.
  DT_ASSISTANT_NET_STATS_ENUMS(setRtiAmbCallTypes, getRtiAmbCallTypes, myRtiAmbCallTypes)

 private:
  DtAssistantCountParam* myNumRtiAmbCalls = nullptr;
  DtAssistantU16Param* myPad1 = nullptr;
  DtAssistantU32Param* myPad2 = nullptr;
  DtAssistantDoubleParam* myCurrTime = nullptr;
  DtAssistantDoubleArrayParam* myRtiAmbTotalTime = nullptr;
  DtAssistantDoubleArrayParam* myRtiAmbAvgTime = nullptr;
  DtAssistantDoubleArrayParam* myRtiAmbMinTime = nullptr;
  DtAssistantDoubleArrayParam* myRtiAmbMaxTime = nullptr;
  DtAssistantU32ArrayParam* myRtiAmbCalls = nullptr;
  DtAssistantU16ArrayParam* myRtiAmbCallTypes = nullptr;
};
