#pragma once
// Starts or stops an LRC's FOM observation the way a steward's observation request does, with a long interval so
// that only changes send a report.

#include <QOR/assistant/assistantNetStatsTypes.h>
#include <QOR/assistant/assistantObserveReqMsg.h>

#include "netStatsMonitor.h"

namespace QorTest {

inline void observeFom(DtNetStatsMonitor& monitor, bool on) {
  DtAssistantNetStatsObserveReqMsg request;
  request.setObservationType(AssistantFomObservation);
  request.setObserve(on);
  request.setInterval(on ? 3600 : 0);
  monitor.processNetStatsObserveReqMsg(request);
}

}  // namespace QorTest
