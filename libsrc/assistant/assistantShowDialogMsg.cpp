/*
 * Carries the number of the dialog to show in field 0, set by the constructor or by
 * setShowDialog() and cast back to the enumeration on reading.
 */
#include <QOR/assistant/assistantShowDialogMsg.h>

// Delegates to the constructor that takes the holder, so the message is fully built before
// setShowDialog() writes its field.
DtAssistantShowDialogMsg::DtAssistantShowDialogMsg(DtAssistantShowDialogEnum dialog,
                                                   QORRti::DtBufferPlaceHolder* holder)
    : DtAssistantShowDialogMsg(holder) {
  setShowDialog(dialog);
}

void DtAssistantShowDialogMsg::setShowDialog(DtAssistantShowDialogEnum dialog) { setFieldValue(0, dialog); }

DtAssistantShowDialogMsg::DtAssistantShowDialogEnum DtAssistantShowDialogMsg::showDialog() const {
  return static_cast<DtAssistantShowDialogEnum>(fieldValue(0));
}

DtNetAssistantShowDialogMsg* DtAssistantShowDialogMsg::netAssistantShowDialogMsg() {
  return reinterpret_cast<DtNetAssistantShowDialogMsg*>(bytes());
}

DtNetAssistantShowDialogMsg const* DtAssistantShowDialogMsg::netAssistantShowDialogMsg() const {
  return reinterpret_cast<DtNetAssistantShowDialogMsg const*>(bytes());
}
