#pragma once

// Kind 3: a line of a component's notify output for its assistant (or, from a peer, for every assistant, with
// the sending assistant's name): its notify level, the text and a source name.

#include <QOR/assistant/assistantMsgTails.h>
#include <QOR/rtisupport/rtiSupport.h>

struct DtNetAssistantNotifyMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 notifyLevel;
  QORRti::DtNetU16 textSize;        // with the NUL; 0 when unset
  QORRti::DtNetU16 sourceNameSize;  // likewise
};
static_assert(sizeof(DtNetAssistantNotifyMsg) == 22, "kind 3 has a 22-byte fixed part");

// clang-format off
inline constexpr DtAssistantField theNotifyFields[] = {
    {"NotifyLevel", DtAssistantWire::U16, 16, 0, "Notify Level:"},
    {"TextSize", DtAssistantWire::U16, 18, 0, nullptr},
    {"SourceNameSize", DtAssistantWire::U16, 20, 0, nullptr},
};
inline constexpr DtAssistantTail theNotifyTails[] = {
    {"Text", "TextSize", DtAssistantTailForm::Text, "Text:"},
    {"SourceName", "SourceNameSize", DtAssistantTailForm::Text, "Source Name:"},
};
// clang-format on
inline constexpr DtAssistantMsgLayout theNotifyLayout = {"DtAssistantNotifyMsg", 22, theNotifyFields, 3};
inline constexpr DtAssistantTailLayout theNotifyTailLayout = {theNotifyTails, 2, nullptr, 0};

class DtAssistantNotifyMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantNotifyMsg, DtAssistantNotifyMsgKind, theNotifyLayout, theNotifyTailLayout)

  // A level outside 0-65535 is refused (DtException).
  virtual void setNotifyLevel(QORRti::DtNotifyLevelType level);
  virtual QORRti::DtNotifyLevelType notifyLevel() const;
  virtual void setText(QORRti::DtString const& text);
  virtual QORRti::DtString text() const;
  virtual void setSourceName(QORRti::DtString const& name);
  virtual QORRti::DtString sourceName() const;
  virtual DtNetAssistantNotifyMsg* netAssistantNotifyMsg();
  virtual DtNetAssistantNotifyMsg const* netAssistantNotifyMsg() const;
  // Sizes the text for one of that text's length (its NUL included); the text itself is not written.
  virtual void setMinSize(QORRti::DtString const& text);
  virtual void setTextSize(unsigned long size);
  virtual unsigned long textSize() const;
  virtual char const* textPtr() const;
  virtual char* textPtr();
  virtual void setSourceNameSize(unsigned long size);
  virtual unsigned long sourceNameSize() const;
  virtual char const* sourceNamePtr() const;
  virtual char* sourceNamePtr();
};
