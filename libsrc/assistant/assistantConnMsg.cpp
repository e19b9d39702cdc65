#include <QOR/assistant/assistantConnMsg.h>

char const* DtAssistantComponentTypeString(unsigned long type) {
  switch (type) {
    case AssistantNoComponentType:
      return "AssistantNoComponentType";
    case AssistantLrcComponent:
      return "AssistantLrcComponent";
    case AssistantForwarderComponent:
      return "AssistantForwarderComponent";
    case AssistantDorazadComponent:
      return "AssistantDorazadComponent";
    case AssistantShmExecComponent:
      return "AssistantShmExecComponent";
    case AssistantWwwComponent:
      return "AssistantWwwComponent";
    case AssistantToAssistantComponent:
      return "AssistantToAssistantComponent";
    default:
      return "UnknownComponentType";
  }
}

DtAssistantConnMsg::DtAssistantConnMsg(DtAssistantComponentType type, bool disconnect, QORRti::DtString const& display,
                                       QORRti::DtBufferPlaceHolder* holder)
    : DtAssistantConnMsg(holder) {
  setComponentType(type);
  setDisconnect(disconnect);
  setDisplay(display);
}

DtAssistantComponentType DtAssistantConnMsg::componentType() const {
  return static_cast<DtAssistantComponentType>(fieldValue(TypeField));
}

void DtAssistantConnMsg::setComponentType(DtAssistantComponentType type) {
  setSignedFieldValue(TypeField, static_cast<long>(type));
}

char const* DtAssistantConnMsg::componentTypeString() const { return DtAssistantComponentTypeString(componentType()); }

bool DtAssistantConnMsg::isDisconnect() const { return fieldValue(DisconnectField) != 0; }

void DtAssistantConnMsg::setDisconnect(bool disconnect) { setFieldValue(DisconnectField, disconnect ? 1 : 0); }

void DtAssistantConnMsg::setDisplay(QORRti::DtString const& display) { setTailText(DisplayTail, display); }

QORRti::DtString DtAssistantConnMsg::display() const { return tailText(DisplayTail); }

DtNetAssistantConnMsg* DtAssistantConnMsg::netAssistantConnMsg() {
  return reinterpret_cast<DtNetAssistantConnMsg*>(netRep());
}

DtNetAssistantConnMsg const* DtAssistantConnMsg::netAssistantConnMsg() const {
  return reinterpret_cast<DtNetAssistantConnMsg const*>(netRep());
}

int DtAssistantConnMsg::setMinSize(QORRti::DtString const& display) {
  return theAssistantConnLayout.minSize + display.length() + 1;
}

// No bytes move; a size above 65535 is refused (DtException naming the field), not cut (issue 35).
void DtAssistantConnMsg::setDisplaySize(unsigned long size) { setTailSize(DisplayTail, size); }

unsigned long DtAssistantConnMsg::displaySize() const { return tailSize(DisplayTail); }

char const* DtAssistantConnMsg::displayPtr() const { return tailPtr(DisplayTail); }

char* DtAssistantConnMsg::displayPtr() { return tailPtr(DisplayTail); }
