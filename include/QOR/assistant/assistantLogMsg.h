#pragma once

// Kind 30: the dorazad's log for an assistant that asked for it (kind 29). After the fixed part come one level
// byte per entry and then the entry texts, each NUL-terminated, in log order.

#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/rtisupport/printerBuf.h>

#include <list>

struct DtNetAssistantLogMsg {
  DtNetAssistantMsgHeader header;
  QORRti::DtNetU32 textSize;  // bytes of all texts with their NULs
  QORRti::DtNetU16 numEntries;
};
static_assert(sizeof(DtNetAssistantLogMsg) == 22, "kind 30 has a 22-byte fixed part");

inline constexpr DtAssistantField theLogFields[] = {
    {"TextSize", DtAssistantWire::U32, 16, 0, nullptr},
    {"NumEntries", DtAssistantWire::U16, 20, 0, "Number of Entries:"},
};
inline constexpr DtAssistantMsgLayout theLogLayout = {"DtAssistantLogMsg", 22, theLogFields, 2};

class DtAssistantLogMsg : public DtAssistantTableMsg {
  DT_ASSISTANT_TABLE_MSG(DtAssistantLogMsg, DtAssistantLogMsgKind, theLogLayout)

  // Fills the message with the newest entries of the log (oldest first) that fit below the size limit, in log
  // order. An entry's text ends at its first NUL. A taken entry whose level does not fit a byte is refused
  // (DtException) and the message stays as it was.
  virtual void setLog(std::list<DtLogEntry*> const& log, unsigned int sizeLimit);
  // The next entry's text (inside the message) and its level; null after numEntries() entries, or where the
  // texts end before it.
  virtual char const* nextEntry(QORRti::DtNotifyLevelType& level) const;
  virtual unsigned int textSize() const;
  virtual DtNetAssistantLogMsg* netAssistantLogMsg();
  virtual DtNetAssistantLogMsg const* netAssistantLogMsg() const;
  virtual void setTextSize(unsigned int size);
  // A count above 65535 is refused (DtException).
  virtual void setNumEntries(unsigned int count);
  virtual unsigned int numEntries() const;
  virtual unsigned char const* notifyLevelPtr() const;
  virtual unsigned char* notifyLevelPtr();
  virtual char const* textPtr() const;
  virtual char* textPtr();

  // The levels and the texts lie inside the body, and the texts hold numEntries() NUL-terminated ones.
  bool wellFormed(QORRti::DtString& why) const override;

 private:
  // Where the variable part ends, bounded by the body.
  long textsEnd() const;

  mutable long myReadAt = -1;  // offset of the next text; -1 before the first call
  mutable unsigned int myReadIndex = 0;
};
