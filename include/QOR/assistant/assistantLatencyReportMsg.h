#pragma once

// Kind 14: the averaged result of one latency test, from an LRC's test manager or a dorazad, in the report's
// own encoding behind a payload size.

#include <QOR/assistant/assistantStateWire.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>

struct DtNetAssistantLatencyReportMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU32 totalSize;  // payload bytes
};

class DtAssistantLatencyReportMsg : public DtAssistantMsg {
 public:
  static constexpr int theFixedSize = 20;
  DT_ASSISTANT_STATE_HAND_MSG(DtAssistantLatencyReportMsg, DtAssistantLatencyReportMsgKind)

  explicit DtAssistantLatencyReportMsg(DtAveragedLatencyTestReport const& report,
                                       QORRti::DtBufferPlaceHolder* holder = nullptr);

  // Makes the payload n bytes long (zero bytes added at its end, or its last bytes removed) and writes n.
  virtual void resize(unsigned int n);
  virtual unsigned char* payload();
  virtual unsigned char const* payload() const;
  virtual unsigned int totalSize() const;
  virtual void setTotalSize(unsigned int n);
  // Decodes the payload; throws QORRti::DtException when it does not hold a report. Never reads beyond the
  // payload bytes that the message really has.
  virtual void get(DtAveragedLatencyTestReport& report) const;
  virtual void set(DtAveragedLatencyTestReport const& report);
  DtNetAssistantLatencyReportMsg* netAssistantLatencyReportMsg() {
    return reinterpret_cast<DtNetAssistantLatencyReportMsg*>(bytes());
  }
  DtNetAssistantLatencyReportMsg const* netAssistantLatencyReportMsg() const {
    return reinterpret_cast<DtNetAssistantLatencyReportMsg const*>(bytes());
  }
  // The fixed part and the payload.
  virtual int minSize() const { return theFixedSize + static_cast<int>(totalSize()); }
  virtual unsigned char const* timesPtr() const { return payload(); }
  // Sets one time span of the report in the payload (decoded, changed and encoded again); an empty payload
  // becomes a report of that one span.
  virtual void setTime(DtAssistantReportTimeStampType type, unsigned int value);

  bool wellFormed(QORRti::DtString& why) const override;
  void printData() const override {}

 private:
  // Payload bytes that lie inside the body.
  unsigned int availablePayload() const;
};
