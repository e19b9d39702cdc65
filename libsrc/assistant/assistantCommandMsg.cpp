#include <QOR/assistant/assistantCommandMsg.h>
#include <QOR/qzutil/qzPrintUtil.h>

namespace {
constexpr int theFederation = 1;
constexpr int theFederate = 2;
constexpr int theComponent = 3;
constexpr int theType = 4;
constexpr int theFromTool = 5;
constexpr int theMessage = 0;  // the text
}  // namespace

DtAssistantCommandMsg::DtAssistantCommandMsg(unsigned char commandType, QORRti::DtString const& messageString,
                                             unsigned long targetComponentId, unsigned long targetFederationHandle,
                                             unsigned long targetFederateHandle, QORRti::DtBufferPlaceHolder* holder)
    : DtAssistantCommandMsg(holder) {
  setCommandType(commandType);
  setMessageString(messageString);
  setTargetAssistantComponentId(targetComponentId);
  setTargetFederationHandle(targetFederationHandle);
  setTargetFederateHandle(targetFederateHandle);
}

void DtAssistantCommandMsg::setIsAssistantToAssistant(bool fromTool) { setFieldValue(theFromTool, fromTool ? 1 : 0); }

bool DtAssistantCommandMsg::isAssistantToAssistant() const { return fieldValue(theFromTool) != 0; }

void DtAssistantCommandMsg::setCommandType(unsigned char type) { setFieldValue(theType, type); }

unsigned char DtAssistantCommandMsg::commandType() const { return static_cast<unsigned char>(fieldValue(theType)); }

void DtAssistantCommandMsg::setMinSize(QORRti::DtString const& messageString) {
  resizeTail(theMessage, static_cast<unsigned long>(messageString.length()) + 1);
}

void DtAssistantCommandMsg::setMessageString(QORRti::DtString const& messageString) {
  setTailText(theMessage, messageString);
}

QORRti::DtString DtAssistantCommandMsg::messageString() const { return tailText(theMessage); }

void DtAssistantCommandMsg::setTargetAssistantComponentId(unsigned long id) { setFieldValue(theComponent, id); }

unsigned char DtAssistantCommandMsg::targetAssistantComponentId() const {
  return static_cast<unsigned char>(fieldValue(theComponent));
}

void DtAssistantCommandMsg::setTargetFederationHandle(unsigned long handle) { setFieldValue(theFederation, handle); }

unsigned short DtAssistantCommandMsg::targetFederationHandle() const {
  return static_cast<unsigned short>(fieldValue(theFederation));
}

void DtAssistantCommandMsg::setTargetFederateHandle(unsigned long handle) { setFieldValue(theFederate, handle); }

unsigned short DtAssistantCommandMsg::targetFederateHandle() const {
  return static_cast<unsigned short>(fieldValue(theFederate));
}

DtNetAssistantCommandMsg* DtAssistantCommandMsg::netAssistantCommandMsg() {
  return reinterpret_cast<DtNetAssistantCommandMsg*>(bytes());
}

DtNetAssistantCommandMsg const* DtAssistantCommandMsg::netAssistantCommandMsg() const {
  return reinterpret_cast<DtNetAssistantCommandMsg const*>(bytes());
}

void DtAssistantCommandMsg::setMessageStringSize(unsigned long size) { setTailSize(theMessage, size); }

unsigned long DtAssistantCommandMsg::messageStringSize() const { return tailSize(theMessage); }

char const* DtAssistantCommandMsg::messageStringPtr() const { return tailPtr(theMessage); }

char* DtAssistantCommandMsg::messageStringPtr() { return tailPtr(theMessage); }

void DtAssistantCommandMsg::printData() const {
  QORRti::DtDumpBoolean("Command Type:", commandType() != 0, 0);
  if (commandType() == DtDeleteFederate) {
    QORRti::DtString target = QORRti::DtString("   Assistant (") +
                              QORRti::DtString(static_cast<int>(targetAssistantComponentId())) + "), Federation(" +
                              QORRti::DtString(static_cast<int>(targetFederationHandle())) + "), Federate(" +
                              QORRti::DtString(static_cast<int>(targetFederateHandle())) + ")";
    QORRti::DtDumpString("Delete Target:  ", target);
  }
  if (messageStringSize() != 0) QORRti::DtDumpString("Payload contents:", messageString());
}
