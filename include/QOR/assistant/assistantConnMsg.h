#pragma once

// Kind 0: a component introduces itself to the assistant of its host (type, display), and the assistant accepts
// it (the component id in the trailer) or refuses it (with its own display); a component that leaves sends it
// once more with the disconnect flag.

#include <QOR/assistant/assistantMsgTails.h>

// What kind of component a client speaks for; 16 bits on the wire.
enum DtAssistantComponentType {
  AssistantNoComponentType = 0,
  AssistantLrcComponent = 1,
  AssistantForwarderComponent = 2,
  AssistantDorazadComponent = 3,
  AssistantShmExecComponent = 4,
  AssistantWwwComponent = 5,
  AssistantToAssistantComponent = 6
};

// The enumerator's name, "UnknownComponentType" for values outside 0-6.
char const* DtAssistantComponentTypeString(unsigned long type);

// clang-format off
inline constexpr DtAssistantField theAssistantConnFields[] = {
    {"ComponentType", DtAssistantWire::U16, 16, 0, "Component Type:"},
    {"Disconnect", DtAssistantWire::U16, 18, 0, "Is Disconnect:"},
    {"DisplaySize", DtAssistantWire::U16, 20, 0, nullptr},
};
inline constexpr DtAssistantMsgLayout theAssistantConnLayout = {"DtAssistantConnMsg", 22, theAssistantConnFields, 3};
inline constexpr DtAssistantTail theAssistantConnTails[] = {
    {"Display", "DisplaySize", DtAssistantTailForm::Text, "Display:"},
};
inline constexpr DtAssistantPrintItem theAssistantConnPrint[] = {
    {"ComponentType", DtAssistantPrintAs::Named, &DtAssistantComponentTypeString},
    {"Disconnect", DtAssistantPrintAs::Boolean},
    {"Display"},
};
// clang-format on
inline constexpr DtAssistantTailLayout theAssistantConnTailLayout = {theAssistantConnTails, 1, theAssistantConnPrint,
                                                                     3};

struct DtNetAssistantConnMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 componentType;
  QORRti::DtNetU16 disconnect;
  QORRti::DtNetU16 displaySize;
};
static_assert(sizeof(DtNetAssistantConnMsg) == theAssistantConnLayout.minSize, "the net struct is the fixed part");

class DtAssistantConnMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantConnMsg, DtAssistantConnMsgKind, theAssistantConnLayout,
                          theAssistantConnTailLayout)

  DtAssistantConnMsg(DtAssistantComponentType type, bool disconnect, QORRti::DtString const& display,
                     QORRti::DtBufferPlaceHolder* holder = nullptr);

  virtual DtAssistantComponentType componentType() const;
  virtual void setComponentType(DtAssistantComponentType type);
  virtual char const* componentTypeString() const;
  virtual bool isDisconnect() const;
  virtual void setDisconnect(bool disconnect);
  virtual void setDisplay(QORRti::DtString const& display);
  virtual QORRti::DtString display() const;
  virtual DtNetAssistantConnMsg* netAssistantConnMsg();
  virtual DtNetAssistantConnMsg const* netAssistantConnMsg() const;
  // The length of a connection message that carries this display.
  virtual int setMinSize(QORRti::DtString const& display);
  virtual void setDisplaySize(unsigned long size);
  virtual unsigned long displaySize() const;
  virtual char const* displayPtr() const;
  virtual char* displayPtr();

 private:
  enum { TypeField, DisconnectField, DisplaySizeField };
  enum { DisplayTail };
};
