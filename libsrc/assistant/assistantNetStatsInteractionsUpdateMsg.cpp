#include <QOR/assistant/assistantNetStatsInteractionsUpdateMsg.h>

char const* const DtAssistantNetStatsInteractionsUpdateMsg::CurrTimeName = "CurrTime";
char const* const DtAssistantNetStatsInteractionsUpdateMsg::NumInteractionsName = "NumInteractions";
char const* const DtAssistantNetStatsInteractionsUpdateMsg::Pad1Name = "Pad1";
char const* const DtAssistantNetStatsInteractionsUpdateMsg::InteractionClassHandlesName = "InteractionClassHandles";
char const* const DtAssistantNetStatsInteractionsUpdateMsg::InteractionUpdatesReceivedName =
    "InteractionUpdatesReceived";
char const* const DtAssistantNetStatsInteractionsUpdateMsg::InteractionBytesReceivedName = "InteractionBytesReceived";
char const* const DtAssistantNetStatsInteractionsUpdateMsg::InteractionUpdatesSentName = "InteractionUpdatesSent";
char const* const DtAssistantNetStatsInteractionsUpdateMsg::InteractionBytesSentName = "InteractionBytesSent";

void DtAssistantNetStatsInteractionsUpdateMsg::addAllParameters() {
  addParameter(myCurrTime = new DtAssistantDoubleParam(CurrTimeName));
  addParameter(myNumInteractions = new DtAssistantCountParam(NumInteractionsName));
  addParameter(myPad1 = new DtAssistantU16Param(Pad1Name));
  addParameter(myInteractionClassHandles =
                   new DtAssistantU32ArrayParam(InteractionClassHandlesName, myNumInteractions));
  addParameter(myInteractionUpdatesReceived =
                   new DtAssistantU32ArrayParam(InteractionUpdatesReceivedName, myNumInteractions));
  addParameter(myInteractionBytesReceived =
                   new DtAssistantU32ArrayParam(InteractionBytesReceivedName, myNumInteractions));
  addParameter(myInteractionUpdatesSent = new DtAssistantU32ArrayParam(InteractionUpdatesSentName, myNumInteractions));
  addParameter(myInteractionBytesSent = new DtAssistantU32ArrayParam(InteractionBytesSentName, myNumInteractions));
}
