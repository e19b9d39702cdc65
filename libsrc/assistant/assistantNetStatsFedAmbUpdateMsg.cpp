#include <QOR/assistant/assistantNetStatsFedAmbUpdateMsg.h>

char const* const DtAssistantNetStatsFedAmbUpdateMsg::NumFedAmbCallbacksName = "NumFedAmbCallbacks";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::Pad1Name = "Pad1";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::Pad2Name = "Pad2";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::CurrTimeName = "CurrTime";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::FedAmbTotalTimeName = "FedAmbTotalTime";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::FedAmbAvgTimeName = "FedAmbAvgTime";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::FedAmbMinTimeName = "FedAmbMinTime";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::FedAmbMaxTimeName = "FedAmbMaxTime";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::FedAmbCallbacksName = "FedAmbCallbacks";
char const* const DtAssistantNetStatsFedAmbUpdateMsg::FedAmbCallbackTypesName = "FedAmbCallbackTypes";

// Widest elements first, so that every field starts at a multiple of its width.
void DtAssistantNetStatsFedAmbUpdateMsg::addAllParameters() {
  addParameter(myNumFedAmbCallbacks = new DtAssistantCountParam(NumFedAmbCallbacksName));
  addParameter(myPad1 = new DtAssistantU16Param(Pad1Name));
  addParameter(myPad2 = new DtAssistantU32Param(Pad2Name));
  addParameter(myCurrTime = new DtAssistantDoubleParam(CurrTimeName));
  addParameter(myFedAmbTotalTime = new DtAssistantDoubleArrayParam(FedAmbTotalTimeName, myNumFedAmbCallbacks));
  addParameter(myFedAmbAvgTime = new DtAssistantDoubleArrayParam(FedAmbAvgTimeName, myNumFedAmbCallbacks));
  addParameter(myFedAmbMinTime = new DtAssistantDoubleArrayParam(FedAmbMinTimeName, myNumFedAmbCallbacks));
  addParameter(myFedAmbMaxTime = new DtAssistantDoubleArrayParam(FedAmbMaxTimeName, myNumFedAmbCallbacks));
  addParameter(myFedAmbCallbacks = new DtAssistantU32ArrayParam(FedAmbCallbacksName, myNumFedAmbCallbacks));
  addParameter(myFedAmbCallbackTypes = new DtAssistantU16ArrayParam(FedAmbCallbackTypesName, myNumFedAmbCallbacks));
}
