#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/qzutil/qzPrint.h>

DtAssistantChangeLatencyTestModeMsg::DtAssistantChangeLatencyTestModeMsg(bool continuousUpdate, bool haltContinuous,
                                                                         QORRti::DtBufferPlaceHolder* holder) {
  initAssistantMsg(minSize(), internalMsgKind(), holder);
  setContinuousUpdate(continuousUpdate);
  setShouldHaltContinuous(haltContinuous);
}

DtAssistantChangeLatencyTestModeMsg::DtAssistantChangeLatencyTestModeMsg(DtNetAssistantMsgHeader const* received,
                                                                         QORRti::DtBufferPlaceHolder* holder) {
  initAssistantMsg(received, holder);
  // A frame too short to hold a flag keeps its bytes: nothing is written past its end.
  if (fieldInside(fieldRow(Continuous))) setContinuousUpdate(continuousUpdate());
  if (fieldInside(fieldRow(Halt))) setShouldHaltContinuous(shouldHaltContinuous());
}

void DtAssistantChangeLatencyTestModeMsg::setNumInteractions(unsigned int n) {
  if (n > 255) {
    QORRti::DtWarn("Latency test request: %u interactions asked for, 255 is the most one request carries\n", n);
    n = 255;
  }
  setFieldValue(NumInteractions, n);
}
