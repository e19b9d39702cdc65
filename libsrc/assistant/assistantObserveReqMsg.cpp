/*
 * Sets up the four named parameters of an observe request and limits the interval to what its
 * field can hold.
 */
#include <QOR/assistant/assistantObserveReqMsg.h>

char const* const DtAssistantNetStatsObserveReqMsg::ObservationTypeName = "ObservationType";
char const* const DtAssistantNetStatsObserveReqMsg::IntervalName = "Interval";
char const* const DtAssistantNetStatsObserveReqMsg::ObserveName = "Observe";
char const* const DtAssistantNetStatsObserveReqMsg::PadName = "Pad";

void DtAssistantNetStatsObserveReqMsg::addAllParameters() {
  // Each member points to the very object that is added here, so this must have run before
  // setInterval(), which writes through myInterval.
  addParameter(myObservationType = new DtAssistantU16Param(ObservationTypeName));
  addParameter(myInterval = new DtAssistantU16Param(IntervalName));
  addParameter(myObserve = new DtAssistantU8Param(ObserveName));
  addParameter(myPad = new DtAssistantU8Param(PadName));
}

void DtAssistantNetStatsObserveReqMsg::setInterval(unsigned int seconds) {
  // Without this limit the cast below would keep just the low 16 bits, and 70000 would go out as
  // 4464.
  if (seconds > 0xFFFF) {
    QORRti::DtWarn << "DtAssistantNetStatsObserveReqMsg: interval of " << seconds
                   << " seconds does not fit its 16-bit field; sent as 65535\n";
    seconds = 0xFFFF;
  }
  myInterval->setParam(static_cast<unsigned short>(seconds));
}
