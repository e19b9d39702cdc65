#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/qzutil/qzPrint.h>

DtAssistantChangeLatencyTestModeMsg::DtAssistantChangeLatencyTestModeMsg(bool continuousUpdate, bool haltContinuous,
                                                                         QORRti::DtBufferPlaceHolder* holder) {
  initAssistantMsg(minSize(), internalMsgKind(), holder);
  setContinuousUpdate(continuousUpdate);
  setShouldHaltContinuous(haltContinuous);
}

void DtAssistantChangeLatencyTestModeMsg::setNumInteractions(unsigned int n) {
  if (n > 255) {
    QORRti::DtWarn("Latency test request: %u interactions asked for, 255 is the most one request carries\n", n);
    n = 255;
  }
  setFieldValue(NumInteractions, n);
}
