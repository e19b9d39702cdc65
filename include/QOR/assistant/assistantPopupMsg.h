#pragma once

// Kind 8: a pop-up for the user, a text and an advanced text shown on request.

#include <QOR/assistant/assistantMsgTails.h>

struct DtNetAssistantPopupMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU16 textSize;          // with the NUL; 0 when unset
  QORRti::DtNetU16 advancedTextSize;  // likewise
};
static_assert(sizeof(DtNetAssistantPopupMsg) == 20, "kind 8 has a 20-byte fixed part");

// clang-format off
inline constexpr DtAssistantField thePopupFields[] = {
    {"TextSize", DtAssistantWire::U16, 16, 0, nullptr},
    {"AdvancedTextSize", DtAssistantWire::U16, 18, 0, nullptr},
};
inline constexpr DtAssistantTail thePopupTails[] = {
    {"Text", "TextSize", DtAssistantTailForm::Text, "Text:"},
    {"AdvancedText", "AdvancedTextSize", DtAssistantTailForm::Text, "AdvancedText:"},
};
// clang-format on
inline constexpr DtAssistantMsgLayout thePopupLayout = {"DtAssistantPopupMsg", 20, thePopupFields, 2};
inline constexpr DtAssistantTailLayout thePopupTailLayout = {thePopupTails, 2, nullptr, 0};

class DtAssistantPopupMsg : public DtAssistantTailedMsg {
  DT_ASSISTANT_TAILED_MSG(DtAssistantPopupMsg, DtAssistantPopupMsgKind, thePopupLayout, thePopupTailLayout)

  virtual QORRti::DtString text() const;
  virtual QORRti::DtString advancedText() const;
  // The text, then the advanced text.
  virtual void set(QORRti::DtString const& text, QORRti::DtString const& advancedText);
  virtual void setAdvancedText(QORRti::DtString const& advancedText);
  virtual void setText(QORRti::DtString const& text);
  virtual DtNetAssistantPopupMsg* netAssistantPopupMsg();
  virtual DtNetAssistantPopupMsg const* netAssistantPopupMsg() const;
  // Sizes both texts for ones of those lengths (their NULs included); the texts themselves are not written.
  virtual void setMinSize(QORRti::DtString const& text, QORRti::DtString const& advancedText);
  virtual void setTextSize(unsigned long size);
  virtual unsigned long textSize() const;
  virtual void setAdvancedTextSize(unsigned long size);
  virtual unsigned long advancedTextSize() const;
  virtual char const* textPtr() const;
  virtual char* textPtr();
  virtual char const* advancedTextPtr() const;
  virtual char* advancedTextPtr();
};
