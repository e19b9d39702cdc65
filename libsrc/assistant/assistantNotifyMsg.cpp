/*
 * Gives typed access to a notify message that carries one level and two texts, the message text
 * and the name of its source. Setters and getters meet in the message through shared indices, so
 * both sides of a pair must name the same one. The size and pointer methods reach the same two
 * tails without building a string.
 */
#include <QOR/assistant/assistantNotifyMsg.h>

namespace {
// Fields and tails are numbered apart, which is why the level and the text can both be 0.
constexpr int theLevel = 0;
constexpr int theText = 0;
constexpr int theSourceName = 1;
}  // namespace

void DtAssistantNotifyMsg::setNotifyLevel(QORRti::DtNotifyLevelType level) { setSignedFieldValue(theLevel, level); }

QORRti::DtNotifyLevelType DtAssistantNotifyMsg::notifyLevel() const {
  return static_cast<QORRti::DtNotifyLevelType>(fieldValue(theLevel));
}

void DtAssistantNotifyMsg::setText(QORRti::DtString const& text) { setTailText(theText, text); }

QORRti::DtString DtAssistantNotifyMsg::text() const { return tailText(theText); }

void DtAssistantNotifyMsg::setSourceName(QORRti::DtString const& name) { setTailText(theSourceName, name); }

QORRti::DtString DtAssistantNotifyMsg::sourceName() const { return tailText(theSourceName); }

DtNetAssistantNotifyMsg* DtAssistantNotifyMsg::netAssistantNotifyMsg() {
  return reinterpret_cast<DtNetAssistantNotifyMsg*>(bytes());
}

DtNetAssistantNotifyMsg const* DtAssistantNotifyMsg::netAssistantNotifyMsg() const {
  return reinterpret_cast<DtNetAssistantNotifyMsg const*>(bytes());
}

void DtAssistantNotifyMsg::setMinSize(QORRti::DtString const& text) {
  // The extra 1 is room for the terminating NUL: a text of 3 characters asks for 4 bytes.
  resizeTail(theText, static_cast<unsigned long>(text.length()) + 1);
}

void DtAssistantNotifyMsg::setTextSize(unsigned long size) { setTailSize(theText, size); }

unsigned long DtAssistantNotifyMsg::textSize() const { return tailSize(theText); }

char const* DtAssistantNotifyMsg::textPtr() const { return tailPtr(theText); }

char* DtAssistantNotifyMsg::textPtr() { return tailPtr(theText); }

void DtAssistantNotifyMsg::setSourceNameSize(unsigned long size) { setTailSize(theSourceName, size); }

unsigned long DtAssistantNotifyMsg::sourceNameSize() const { return tailSize(theSourceName); }

char const* DtAssistantNotifyMsg::sourceNamePtr() const { return tailPtr(theSourceName); }

char* DtAssistantNotifyMsg::sourceNamePtr() { return tailPtr(theSourceName); }
