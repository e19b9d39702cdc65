#pragma once

// Kind 19: an assistant tells a dorazad to destroy one federation.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantDeleteFederationMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU32 federationHandle;
};
static_assert(sizeof(DtNetAssistantDeleteFederationMsg) == 20, "kind 19 is 20 bytes");

inline constexpr DtAssistantField theDeleteFederationFields[] = {
    {"FederationHandle", DtAssistantWire::U32, 16, 0, nullptr},
};
inline constexpr DtAssistantMsgLayout theDeleteFederationLayout = {"DtAssistantDeleteFederationMsg", 20,
                                                                   theDeleteFederationFields, 1};

class DtAssistantDeleteFederationMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantDeleteFederationMsg, DtAssistantDeleteFederationMsgKind, theDeleteFederationLayout)

  // A handle wider than 32 bits is refused (DtException) rather than cut to another federation's (issue 35).
  virtual unsigned long federationHandle() const;
  virtual void setFederationHandle(unsigned long handle);
  virtual DtNetAssistantDeleteFederationMsg* netAssistantDeleteFederationMsg();
  virtual DtNetAssistantDeleteFederationMsg const* netAssistantDeleteFederationMsg() const;
};
