#include <QOR/assistant/assistantNetStatsRtiAmbUpdateMsg.h>

char const* const DtAssistantNetStatsRtiAmbUpdateMsg::NumRtiAmbCallsName = "NumRtiAmbCalls";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::Pad1Name = "Pad1";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::Pad2Name = "Pad2";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::CurrTimeName = "CurrTime";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::RtiAmbTotalTimeName = "RtiAmbTotalTime";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::RtiAmbAvgTimeName = "RtiAmbAvgTime";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::RtiAmbMinTimeName = "RtiAmbMinTime";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::RtiAmbMaxTimeName = "RtiAmbMaxTime";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::RtiAmbCallsName = "RtiAmbCalls";
char const* const DtAssistantNetStatsRtiAmbUpdateMsg::RtiAmbCallTypesName = "RtiAmbCallTypes";

// Widest elements first, so that every field starts at a multiple of its width.
void DtAssistantNetStatsRtiAmbUpdateMsg::addAllParameters() {
  addParameter(myNumRtiAmbCalls = new DtAssistantCountParam(NumRtiAmbCallsName));
  addParameter(myPad1 = new DtAssistantU16Param(Pad1Name));
  addParameter(myPad2 = new DtAssistantU32Param(Pad2Name));
  addParameter(myCurrTime = new DtAssistantDoubleParam(CurrTimeName));
  addParameter(myRtiAmbTotalTime = new DtAssistantDoubleArrayParam(RtiAmbTotalTimeName, myNumRtiAmbCalls));
  addParameter(myRtiAmbAvgTime = new DtAssistantDoubleArrayParam(RtiAmbAvgTimeName, myNumRtiAmbCalls));
  addParameter(myRtiAmbMinTime = new DtAssistantDoubleArrayParam(RtiAmbMinTimeName, myNumRtiAmbCalls));
  addParameter(myRtiAmbMaxTime = new DtAssistantDoubleArrayParam(RtiAmbMaxTimeName, myNumRtiAmbCalls));
  addParameter(myRtiAmbCalls = new DtAssistantU32ArrayParam(RtiAmbCallsName, myNumRtiAmbCalls));
  addParameter(myRtiAmbCallTypes = new DtAssistantU16ArrayParam(RtiAmbCallTypesName, myNumRtiAmbCalls));
}
