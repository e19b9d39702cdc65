#pragma once

// Kind 18: an assistant tells a dorazad to remove (force-resign) one federate of one federation.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantDeleteFederateMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU32 federationHandle;
  QORRti::DtNetU32 federateHandle;
};
static_assert(sizeof(DtNetAssistantDeleteFederateMsg) == 24, "kind 18 is 24 bytes");

inline constexpr DtAssistantField theDeleteFederateFields[] = {
    {"FederationHandle", DtAssistantWire::U32, 16, 0, "Federation Handle:"},
    {"FederateHandle", DtAssistantWire::U32, 20, 0, "Federate Handle:"},
};
inline constexpr DtAssistantMsgLayout theDeleteFederateLayout = {"DtAssistantDeleteFederateMsg", 24,
                                                                 theDeleteFederateFields, 2};

class DtAssistantDeleteFederateMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantDeleteFederateMsg, DtAssistantDeleteFederateMsgKind, theDeleteFederateLayout)

  // A handle wider than 32 bits is refused (DtException) rather than cut to another federation's or federate's
  // (issue 35).
  virtual unsigned long federationHandle() const;
  virtual void setFederationHandle(unsigned long handle);
  virtual unsigned long federateHandle() const;
  virtual void setFederateHandle(unsigned long handle);
  virtual DtNetAssistantDeleteFederateMsg* netAssistantDeleteFederateMsg();
  virtual DtNetAssistantDeleteFederateMsg const* netAssistantDeleteFederateMsg() const;
};
