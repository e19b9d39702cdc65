#pragma once

// Kind 20: the assistant switches network testing in one federation of a dorazad on or off.

#include <QOR/assistant/assistantMsgTable.h>

inline constexpr DtAssistantField theNetworkTestEnableFields[] = {
    {"FederationHandle", DtAssistantWire::U32, 16, 0, "Federation Handle:"},
    {"EnableTesting", DtAssistantWire::Bool, 20, 0, "Enable Testing:"},
};
inline constexpr DtAssistantMsgLayout theNetworkTestEnableLayout = {"DtAssistantNetworkTestEnableMsg", 21,
                                                                    theNetworkTestEnableFields, 2};

struct DtNetAssistantNetworkTestEnableMsg {
  DtNetAssistantMsgHeader header;
  unsigned char body[5];
};

class DtAssistantNetworkTestEnableMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantNetworkTestEnableMsg, DtAssistantNetworkTestEnableMsgKind,
                         theNetworkTestEnableLayout)

  virtual unsigned long federationHandle() const { return fieldValue(0); }
  // A handle beyond 32 bits is refused (issue 35): cut to its low bits it would switch testing in another
  // federation.
  virtual void setFederationHandle(unsigned long h) { setFieldValue(0, h); }
  virtual bool enableTesting() const { return fieldValue(1) != 0; }
  virtual void setEnableTesting(bool on) { setFieldValue(1, on); }
  DtNetAssistantNetworkTestEnableMsg* netAssistantNetworkTestEnableMsg() {
    return reinterpret_cast<DtNetAssistantNetworkTestEnableMsg*>(bytes());
  }
  DtNetAssistantNetworkTestEnableMsg const* netAssistantNetworkTestEnableMsg() const {
    return reinterpret_cast<DtNetAssistantNetworkTestEnableMsg const*>(bytes());
  }
};
