/*
 * Carries the signal tick interval, a float in seconds, in an integer field of the message. The
 * bits are copied unchanged both ways, so 1.0 travels as 0x3F800000; a numeric cast would turn 0.5
 * into 0.
 */
#include <QOR/assistant/assistantFederateSignalIntervalMsg.h>

#include <cstring>

float DtAssistantFederateSignalTickIntervalMsg::signalTickInterval() const {
  unsigned int bits = static_cast<unsigned int>(fieldValue(0));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

void DtAssistantFederateSignalTickIntervalMsg::setSignalTickInterval(float seconds) {
  unsigned int bits;
  std::memcpy(&bits, &seconds, sizeof bits);
  setFieldValue(0, bits);
}

DtNetAssistantSignalTickIntervalMsg* DtAssistantFederateSignalTickIntervalMsg::netAssistantSignalTickIntervalMsg() {
  return reinterpret_cast<DtNetAssistantSignalTickIntervalMsg*>(bytes());
}

DtNetAssistantSignalTickIntervalMsg const* DtAssistantFederateSignalTickIntervalMsg::netAssistantSignalTickIntervalMsg()
    const {
  return reinterpret_cast<DtNetAssistantSignalTickIntervalMsg const*>(bytes());
}
