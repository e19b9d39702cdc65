#include <QOR/assistant/assistantObserveReqMsg.h>

char const* const DtAssistantNetStatsObserveReqMsg::ObservationTypeName = "ObservationType";
char const* const DtAssistantNetStatsObserveReqMsg::IntervalName = "Interval";
char const* const DtAssistantNetStatsObserveReqMsg::ObserveName = "Observe";
char const* const DtAssistantNetStatsObserveReqMsg::PadName = "Pad";

void DtAssistantNetStatsObserveReqMsg::addAllParameters() {
  addParameter(myObservationType = new DtAssistantU16Param(ObservationTypeName));
  addParameter(myInterval = new DtAssistantU16Param(IntervalName));
  addParameter(myObserve = new DtAssistantU8Param(ObserveName));
  addParameter(myPad = new DtAssistantU8Param(PadName));
}
