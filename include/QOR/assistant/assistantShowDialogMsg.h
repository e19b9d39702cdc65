#pragma once

// Kind 31: a second start of the assistant application asks the running one to open a dialog.

#include <QOR/assistant/assistantMsgTable.h>

struct DtNetAssistantShowDialogMsg {
  DtNetAssistantMsgHeader header;
  unsigned char showDialog;
};
static_assert(sizeof(DtNetAssistantShowDialogMsg) == 17, "kind 31 is 17 bytes");

inline constexpr DtAssistantField theShowDialogFields[] = {
    {"ShowDialog", DtAssistantWire::U8, 16, 0, "Show Dialog:"},
};
inline constexpr DtAssistantMsgLayout theShowDialogLayout = {"DtAssistantShowDialogMsg", 17, theShowDialogFields, 1};

class DtAssistantShowDialogMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantShowDialogMsg, DtAssistantShowDialogMsgKind, theShowDialogLayout)

  // The older network view option is shown as the federations view.
  enum DtAssistantShowDialogEnum : unsigned char {
    DtShowNoDialog = 0,
    DtShowConnectionSettings = 1,
    DtShowNotificationHistory = 2,
    DtShowFederationsView = 3,
    DtShowNetworkView = 4
  };

  DtAssistantShowDialogMsg(DtAssistantShowDialogEnum dialog, QORRti::DtBufferPlaceHolder* holder);

  virtual void setShowDialog(DtAssistantShowDialogEnum dialog);
  virtual DtAssistantShowDialogEnum showDialog() const;
  virtual DtNetAssistantShowDialogMsg* netAssistantShowDialogMsg();
  virtual DtNetAssistantShowDialogMsg const* netAssistantShowDialogMsg() const;
};
