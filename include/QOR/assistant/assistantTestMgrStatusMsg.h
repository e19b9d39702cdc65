#pragma once

// Kind 15: an LRC's latency test manager reports its state to the assistant whenever it changes.

#include <QOR/assistant/assistantMsgTable.h>

// clang-format off
inline constexpr DtAssistantField theTestMgrStatusFields[] = {
    {"TestingEnabled", DtAssistantWire::U8, 16, 0, "Testing enabled"},
    {"TestCapable", DtAssistantWire::U8, 17, 0, "Testing capable"},
    {"ContinuousTesting", DtAssistantWire::U8, 18, 0, "Continuously testing"},
    {"TestInProgress", DtAssistantWire::U8, 19, 0, "Test in progress"},
    {"NumTestsInitiated", DtAssistantWire::U32, 20, 0, "Number of initiated tests"},
    {"NumTestReports", DtAssistantWire::U32, 24, 0, "Number of test reports"},
    {"FederationHdl", DtAssistantWire::U32, 28, 0, "Federation handle"},
    {"FederateHdl", DtAssistantWire::U32, 32, 0, "Federate handle"},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theTestMgrStatusLayout = {"DtAssistantTestMgrStatusMsg", 36,
                                                                theTestMgrStatusFields, 8};

struct DtNetAssistantTestMgrStatusMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[36 - 16];
};

class DtAssistantTestMgrStatusMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantTestMgrStatusMsg, DtAssistantTestMgrStatusMsgKind, theTestMgrStatusLayout)

  // Negative counts are sent as 0 (with a warning); handles beyond 32 bits are refused (DtException naming the
  // field; issue 35).
  DtAssistantTestMgrStatusMsg(bool testingEnabled, bool testCapable, bool continuousTesting, bool testInProgress,
                              int numTestsInitiated, int numTestReports, unsigned long federationHdl,
                              unsigned long federateHdl, QORRti::DtBufferPlaceHolder* holder = nullptr);

  virtual bool testingEnabled() const { return fieldValue(0) != 0; }
  virtual bool testCapable() const { return fieldValue(1) != 0; }
  virtual bool continuousTesting() const { return fieldValue(2) != 0; }
  virtual bool testInProgress() const { return fieldValue(3) != 0; }
  virtual unsigned int numTestsInitiated() const { return static_cast<unsigned int>(fieldValue(4)); }
  virtual unsigned int numTestReports() const { return static_cast<unsigned int>(fieldValue(5)); }
  virtual unsigned long federationHdl() const { return fieldValue(6); }
  virtual unsigned long federateHdl() const { return fieldValue(7); }
  DtNetAssistantTestMgrStatusMsg* netAssistantTestMgrStatusMsg() {
    return reinterpret_cast<DtNetAssistantTestMgrStatusMsg*>(bytes());
  }
  DtNetAssistantTestMgrStatusMsg const* netAssistantTestMgrStatusMsg() const {
    return reinterpret_cast<DtNetAssistantTestMgrStatusMsg const*>(bytes());
  }

 private:
  // The status offers no size query of its own: it is always made 36 bytes; the check of a received message
  // still measures it against that size through the table.
  using DtAssistantTableMsg::minSize;
};
