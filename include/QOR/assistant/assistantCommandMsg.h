#pragma once

// Kind 25: a command of the command-line tool for the running assistant (list components, kill a component,
// delete a federate), and the assistant's answer, which carries only the result text.

#include <QOR/assistant/assistantMsgTails.h>

struct DtNetAssistantCommandMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 messageStringSize;  // with the NUL; 0 when unset
  QORRti::DtNetU16 targetFederationHandle;
  QORRti::DtNetU16 targetFederateHandle;
  unsigned char targetAssistantComponentId;
  unsigned char commandType;
  unsigned char unused;                // always 0
  unsigned char assistantToAssistant;  // sent by a tool or another assistant
};
static_assert(sizeof(DtNetAssistantCommandMsg) == 26, "kind 25 has a 26-byte fixed part");

// clang-format off
inline constexpr DtAssistantField theCommandFields[] = {
    {"MessageStringSize", DtAssistantWire::U16, 16, 0, nullptr},
    {"TargetFederationHandle", DtAssistantWire::U16, 18, 0, nullptr},
    {"TargetFederateHandle", DtAssistantWire::U16, 20, 0, nullptr},
    {"TargetAssistantComponentId", DtAssistantWire::U8, 22, 0, nullptr},
    {"CommandType", DtAssistantWire::U8, 23, 0, nullptr},
    {"IsAssistantToAssistant", DtAssistantWire::Bool, 25, 0, nullptr},
};
inline constexpr DtAssistantTail theCommandTails[] = {
    {"MessageString", "MessageStringSize", DtAssistantTailForm::Text, nullptr},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theCommandLayout = {"DtAssistantCommandMsg", 26, theCommandFields, 6};
inline constexpr DtAssistantTailLayout theCommandTailLayout = {theCommandTails, 1, nullptr, 0};

class DtAssistantCommandMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantCommandMsg, DtAssistantCommandMsgKind, theCommandLayout, theCommandTailLayout)

  enum DtCommandType {
    DtListAllComponents = 0,
    DtListDorazads = 1,
    DtListForwarders = 2,
    DtKillComponent = 3,
    DtDeleteFederate = 4
  };

  // Sets, in this order, the command type, the message string, the component id and the two handles. A
  // component id above 255 or a handle above 65535 is refused (DtException).
  DtAssistantCommandMsg(unsigned char commandType, QORRti::DtString const& messageString,
                        unsigned long targetComponentId, unsigned long targetFederationHandle,
                        unsigned long targetFederateHandle, QORRti::DtBufferPlaceHolder* holder = nullptr);

  virtual void setIsAssistantToAssistant(bool fromTool);
  virtual bool isAssistantToAssistant() const;
  virtual void setCommandType(unsigned char type);
  virtual unsigned char commandType() const;
  // Sizes the message string for one of that length (its NUL included); the string itself is not written.
  virtual void setMinSize(QORRti::DtString const& messageString);
  virtual void setMessageString(QORRti::DtString const& messageString);
  virtual QORRti::DtString messageString() const;
  // The ids and handles are wider than their fields at the callers; values that do not fit are refused
  // (DtException) and nothing is written, so a command never reaches another target than the one meant (issue 35).
  virtual void setTargetAssistantComponentId(unsigned long id);
  virtual unsigned char targetAssistantComponentId() const;
  virtual void setTargetFederationHandle(unsigned long handle);
  virtual unsigned short targetFederationHandle() const;
  virtual void setTargetFederateHandle(unsigned long handle);
  virtual unsigned short targetFederateHandle() const;
  virtual DtNetAssistantCommandMsg* netAssistantCommandMsg();
  virtual DtNetAssistantCommandMsg const* netAssistantCommandMsg() const;
  virtual void setMessageStringSize(unsigned long size);
  virtual unsigned long messageStringSize() const;
  virtual char const* messageStringPtr() const;
  virtual char* messageStringPtr();

  void printData() const override;
};
