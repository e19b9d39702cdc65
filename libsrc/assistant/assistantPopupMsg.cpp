/*
 * Gives typed access to a pop-up message made of two texts, a main one and an advanced one. The
 * string, size and pointer methods pick their tail by the same two indices. set() fills both texts
 * at once, while setMinSize() only sizes the tails from the lengths of the texts it is given and
 * does not store them.
 */
#include <QOR/assistant/assistantPopupMsg.h>

namespace {
constexpr int theText = 0;
constexpr int theAdvanced = 1;
}  // namespace

QORRti::DtString DtAssistantPopupMsg::text() const { return tailText(theText); }

QORRti::DtString DtAssistantPopupMsg::advancedText() const { return tailText(theAdvanced); }

// Both setters run on each call, so an empty advancedText is passed on too and does not leave an
// earlier one standing.
void DtAssistantPopupMsg::set(QORRti::DtString const& text, QORRti::DtString const& advancedText) {
  setText(text);
  setAdvancedText(advancedText);
}

void DtAssistantPopupMsg::setAdvancedText(QORRti::DtString const& advancedText) {
  setTailText(theAdvanced, advancedText);
}

void DtAssistantPopupMsg::setText(QORRti::DtString const& text) { setTailText(theText, text); }

DtNetAssistantPopupMsg* DtAssistantPopupMsg::netAssistantPopupMsg() {
  return reinterpret_cast<DtNetAssistantPopupMsg*>(bytes());
}

DtNetAssistantPopupMsg const* DtAssistantPopupMsg::netAssistantPopupMsg() const {
  return reinterpret_cast<DtNetAssistantPopupMsg const*>(bytes());
}

void DtAssistantPopupMsg::setMinSize(QORRti::DtString const& text, QORRti::DtString const& advancedText) {
  // One byte more than the length, for the terminating NUL: texts of 5 and 0 characters ask for 6
  // and 1 bytes.
  resizeTail(theText, static_cast<unsigned long>(text.length()) + 1);
  resizeTail(theAdvanced, static_cast<unsigned long>(advancedText.length()) + 1);
}

void DtAssistantPopupMsg::setTextSize(unsigned long size) { setTailSize(theText, size); }

unsigned long DtAssistantPopupMsg::textSize() const { return tailSize(theText); }

void DtAssistantPopupMsg::setAdvancedTextSize(unsigned long size) { setTailSize(theAdvanced, size); }

unsigned long DtAssistantPopupMsg::advancedTextSize() const { return tailSize(theAdvanced); }

char const* DtAssistantPopupMsg::textPtr() const { return tailPtr(theText); }

char* DtAssistantPopupMsg::textPtr() { return tailPtr(theText); }

char const* DtAssistantPopupMsg::advancedTextPtr() const { return tailPtr(theAdvanced); }

char* DtAssistantPopupMsg::advancedTextPtr() { return tailPtr(theAdvanced); }
