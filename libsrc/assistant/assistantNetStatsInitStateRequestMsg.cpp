#include <QOR/assistant/assistantNetStatsInitStateRequestMsg.h>

char const* const DtAssistantNetStatsInitStateRequestMsg::NetStatsTypeName = "NetStatsType";

void DtAssistantNetStatsInitStateRequestMsg::addAllParameters() {
  addParameter(myNetStatsType = new DtAssistantU16Param(NetStatsTypeName));
}
