/*
 * Sets up the three named parameters of an observe response, keeping in each member a pointer to
 * the same object that is handed to addParameter().
 */
#include <QOR/assistant/assistantObserveRspMsg.h>

char const* const DtAssistantNetStatsObserveRspMsg::ObservationTypeName = "ObservationType";
char const* const DtAssistantNetStatsObserveRspMsg::ObserveName = "Observe";
char const* const DtAssistantNetStatsObserveRspMsg::PadName = "Pad";

void DtAssistantNetStatsObserveRspMsg::addAllParameters() {
  addParameter(myObservationType = new DtAssistantU16Param(ObservationTypeName));
  addParameter(myObserve = new DtAssistantU8Param(ObserveName));
  addParameter(myPad = new DtAssistantU8Param(PadName));
}
