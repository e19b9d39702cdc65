#include <QOR/assistant/assistantNetStatsObjectsUpdateMsg.h>

char const* const DtAssistantNetStatsObjectsUpdateMsg::CurrTimeName = "CurrTime";
char const* const DtAssistantNetStatsObjectsUpdateMsg::NumObjectsName = "NumObjects";
char const* const DtAssistantNetStatsObjectsUpdateMsg::Pad1Name = "Pad1";
char const* const DtAssistantNetStatsObjectsUpdateMsg::ObjectInstanceHandlesName = "ObjectInstanceHandles";
char const* const DtAssistantNetStatsObjectsUpdateMsg::ObjectClassHandlesName = "ObjectClassHandles";
char const* const DtAssistantNetStatsObjectsUpdateMsg::ObjectUpdatesReceivedName = "ObjectUpdatesReceived";
char const* const DtAssistantNetStatsObjectsUpdateMsg::ObjectBytesReceivedName = "ObjectBytesReceived";
char const* const DtAssistantNetStatsObjectsUpdateMsg::ObjectUpdatesSentName = "ObjectUpdatesSent";
char const* const DtAssistantNetStatsObjectsUpdateMsg::ObjectBytesSentName = "ObjectBytesSent";

void DtAssistantNetStatsObjectsUpdateMsg::addAllParameters() {
  addParameter(myCurrTime = new DtAssistantDoubleParam(CurrTimeName));
  addParameter(myNumObjects = new DtAssistantCountParam(NumObjectsName));
  addParameter(myPad1 = new DtAssistantU16Param(Pad1Name));
  addParameter(myObjectInstanceHandles = new DtAssistantU32ArrayParam(ObjectInstanceHandlesName, myNumObjects));
  addParameter(myObjectClassHandles = new DtAssistantU32ArrayParam(ObjectClassHandlesName, myNumObjects));
  addParameter(myObjectUpdatesReceived = new DtAssistantU32ArrayParam(ObjectUpdatesReceivedName, myNumObjects));
  addParameter(myObjectBytesReceived = new DtAssistantU32ArrayParam(ObjectBytesReceivedName, myNumObjects));
  addParameter(myObjectUpdatesSent = new DtAssistantU32ArrayParam(ObjectUpdatesSentName, myNumObjects));
  addParameter(myObjectBytesSent = new DtAssistantU32ArrayParam(ObjectBytesSentName, myNumObjects));
}
