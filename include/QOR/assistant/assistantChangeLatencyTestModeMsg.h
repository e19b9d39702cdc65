#pragma once

// Kind 13: the assistant asks an LRC's latency test manager, or a dorazad for one of its federates, to run one
// test, start or halt continuous testing, or start or stop reporting results to it.

#include <QOR/assistant/assistantMsgTable.h>

// The rows stand in print order; the flags are bytes read as true when not 0.
// clang-format off
inline constexpr DtAssistantField theChangeLatencyTestModeFields[] = {
    {"RunTest", DtAssistantWire::U8, 33, 0, "Run Test"},
    {"ContinuousUpdate", DtAssistantWire::U8, 34, 0, "Continuous"},
    {"ShouldHaltContinuous", DtAssistantWire::U8, 35, 0, "Halt Continuous"},
    {"ObservingResults", DtAssistantWire::U8, 36, 0, "Observing"},
    {"NumInteractions", DtAssistantWire::U8, 32, 0, "Number Interactions"},
    {"InteractionPeriod", DtAssistantWire::U32, 16, 0, "Interaction Period"},
    {"PayloadBytes", DtAssistantWire::U32, 20, 0, "Number Payload Bytes"},
    {"FederationHandle", DtAssistantWire::U32, 24, 0, "Federation Handle"},
    {"InitFedHandle", DtAssistantWire::U32, 28, 0, "Federate Handle"},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theChangeLatencyTestModeLayout = {"DtAssistantChangeLatencyTestModeMsg", 37,
                                                                        theChangeLatencyTestModeFields, 9};

struct DtNetAssistantChangeLatencyTestModeMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[37 - 16];
};

class DtAssistantChangeLatencyTestModeMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG_MEMBERS(DtAssistantChangeLatencyTestModeMsg, DtAssistantChangeLatencyTestModeMsgKind,
                                 theChangeLatencyTestModeLayout)

  explicit DtAssistantChangeLatencyTestModeMsg(QORRti::DtBufferPlaceHolder* holder = nullptr) {
    initAssistantMsg(minSize(), DtAssistantChangeLatencyTestModeMsgKind, holder);
  }
  // Over received bytes the continuous and halt flags are written again, so that any byte but 0 there reads 1.
  DtAssistantChangeLatencyTestModeMsg(DtNetAssistantMsgHeader const* received, QORRti::DtBufferPlaceHolder* holder);

  enum Field { RunTest, Continuous, Halt, Observing, NumInteractions, Period, Payload, FederationHdl, InitFedHdl };

  DtAssistantChangeLatencyTestModeMsg(bool continuousUpdate, bool haltContinuous,
                                      QORRti::DtBufferPlaceHolder* holder = nullptr);

  virtual bool runTest() const { return fieldValue(RunTest) != 0; }
  virtual void setRunTest(bool v) { setFieldValue(RunTest, v); }
  virtual bool continuousUpdate() const { return fieldValue(Continuous) != 0; }
  virtual void setContinuousUpdate(bool v) { setFieldValue(Continuous, v); }
  virtual bool shouldHaltContinuous() const { return fieldValue(Halt) != 0; }
  virtual void setShouldHaltContinuous(bool v) { setFieldValue(Halt, v); }
  virtual bool observingResults() const { return fieldValue(Observing) != 0; }
  virtual void setObservingResults(bool v) { setFieldValue(Observing, v); }
  virtual unsigned int interactionPeriod() const { return static_cast<unsigned int>(fieldValue(Period)); }
  virtual void setInteractionPeriod(unsigned int ms) { setFieldValue(Period, ms); }
  virtual unsigned int numInteractions() const { return static_cast<unsigned int>(fieldValue(NumInteractions)); }
  // One byte: a larger count is sent as 255, with a warning (issue 35: never silently truncated). Its low 8 bits
  // alone would ask for another test than the one meant (300 interactions would run 44).
  virtual void setNumInteractions(unsigned int n);
  virtual unsigned int payloadBytes() const { return static_cast<unsigned int>(fieldValue(Payload)); }
  virtual void setPayloadBytes(unsigned int n) { setFieldValue(Payload, n); }
  // Handles beyond 32 bits are refused (issue 35): cut to their low bits they would ask another federation or
  // federate.
  virtual unsigned long federationHandle() const { return fieldValue(FederationHdl); }
  virtual void setFederationHandle(unsigned long h) { setFieldValue(FederationHdl, h); }
  virtual unsigned long initFedHandle() const { return fieldValue(InitFedHdl); }
  virtual void setInitFedHandle(unsigned long h) { setFieldValue(InitFedHdl, h); }
  DtNetAssistantChangeLatencyTestModeMsg* netAssistantChangeLatencyTestModeMsg() {
    return reinterpret_cast<DtNetAssistantChangeLatencyTestModeMsg*>(bytes());
  }
  DtNetAssistantChangeLatencyTestModeMsg const* netAssistantChangeLatencyTestModeMsg() const {
    return reinterpret_cast<DtNetAssistantChangeLatencyTestModeMsg const*>(bytes());
  }
};
