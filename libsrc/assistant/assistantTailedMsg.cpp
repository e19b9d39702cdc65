/*
 * Handles messages whose fixed part of minSize() bytes is followed by a run of texts, each with a
 * 16-bit size stored in the fixed part. A layout table says where each size lies, and a text's
 * position is found by adding up the sizes of the texts before it. Changing a text therefore moves
 * the bytes first, stores the new size next and copies the characters last. The trailer at the end
 * of the message is not part of the body, and texts are checked against the body's end.
 */
#include <QOR/assistant/assistantTailedMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

namespace {

constexpr unsigned long theMaxTailSize = 0xFFFF;

// Copied out with memcpy because the address need not be aligned for a 16-bit read.
unsigned long readU16(char const* at) {
  QORRti::DtNetU16 v;
  std::memcpy(&v, at, 2);
  return static_cast<unsigned short>(v);
}

}  // namespace

// Also serves as the index check for the other methods, which throw through it on a text the
// layout does not have.
DtAssistantTextTail const& DtAssistantTailedMsg::tailRow(int tail) const {
  DtAssistantTailLayout const& l = tailLayout();
  if (tail < 0 || tail >= l.numTails) throw QORRti::DtException("No such text in the assistant message layout");
  return l.tails[tail];
}

// A trailer longer than the message gives 0, so no text with bytes in it can pass a check against
// this end.
long DtAssistantTailedMsg::bodyEnd() const {
  long t = static_cast<long>(trailerSize());
  return t <= length() ? length() - t : 0;
}

// A size field that lies beyond the message reads as 0, whereas setTailSize() throws for it.
unsigned long DtAssistantTailedMsg::tailSize(int tail) const {
  DtAssistantTextTail const& r = tailRow(tail);
  if (!bytes() || r.sizeOffset + 2L > length()) return 0;
  return readU16(bytes() + r.sizeOffset);
}

void DtAssistantTailedMsg::setTailSize(int tail, unsigned long size) {
  DtAssistantTextTail const& r = tailRow(tail);
  if (size > theMaxTailSize)
    throw QORRti::DtException((QORRti::DtString("Size too wide for assistant message text ") + r.name).c_str());
  if (!bytes() || r.sizeOffset + 2L > length())
    throw QORRti::DtException("Assistant message text size lies beyond the message");
  QORRti::DtNetU16 v;
  v = static_cast<unsigned short>(size);
  std::memcpy(bytes() + r.sizeOffset, &v, 2);
}

long DtAssistantTailedMsg::tailOffset(int tail) const {
  // Called only for its range check.
  tailRow(tail);
  long at = minSize();
  // With minSize() 40 and sizes 6 and 3, text 2 starts at 49.
  for (int i = 0; i < tail; ++i) at += static_cast<long>(tailSize(i));
  return at;
}

char const* DtAssistantTailedMsg::tailPtr(int tail) const { return bytes() ? bytes() + tailOffset(tail) : nullptr; }

char* DtAssistantTailedMsg::tailPtr(int tail) { return bytes() ? bytes() + tailOffset(tail) : nullptr; }

QORRti::DtString DtAssistantTailedMsg::tailText(int tail) const {
  unsigned long n = tailSize(tail);
  long at = tailOffset(tail);
  // A size below 2 leaves room for a NUL at most, so the text is empty.
  if (n < 2 || at + static_cast<long>(n) > bodyEnd()) return QORRti::DtString();
  // Ends at its NUL or, in a received text without one, at the end of its size.
  return QORRti::DtString(bytes() + at, static_cast<int>(n));
}

void DtAssistantTailedMsg::resizeTail(int tail, unsigned long size) {
  DtAssistantTextTail const& r = tailRow(tail);
  if (size > theMaxTailSize)
    throw QORRti::DtException((QORRti::DtString("Text too long for assistant message field ") + r.name).c_str());
  unsigned long old = tailSize(tail);
  long at = tailOffset(tail);
  if (at + static_cast<long>(old) > bodyEnd())
    throw QORRti::DtException("Assistant message text lies beyond the message");
  // Bytes are added or removed at the text's end, so its beginning stays. For a text at 40 of size
  // 6, size 9 inserts 3 bytes at 46 and size 4 deletes 2 bytes at 44.
  if (size > old) insertBytes(static_cast<int>(at + static_cast<long>(old)), static_cast<int>(size - old));
  if (size < old) deleteBytes(static_cast<int>(at + static_cast<long>(size)), static_cast<int>(old - size));
  // Stored only after the move, because the offsets of the later texts follow from it.
  setTailSize(tail, size);
}

void DtAssistantTailedMsg::setTailText(int tail, QORRti::DtString const& text) {
  unsigned long fresh = static_cast<unsigned long>(text.length()) + 1;
  resizeTail(tail, fresh);
  // An empty text leaves size 1; its byte is written 0 rather than left as it was.
  std::memcpy(bytes() + tailOffset(tail), text.c_str(), fresh);
}

bool DtAssistantTailedMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  DtAssistantTailLayout const& l = tailLayout();
  long end = minSize();
  // Sums the sizes as tailOffset() does and names the first text that crosses the end.
  for (int i = 0; i < l.numTails; ++i) {
    end += static_cast<long>(tailSize(i));
    if (end > bodyEnd()) {
      why = QORRti::DtString(kindToString(msgKind())) + ": text " + l.tails[i].name + " runs past the end of the body";
      return false;
    }
  }
  return true;
}

void DtAssistantTailedMsg::printData() const {
  DtAssistantTableMsg::printData();
  DtAssistantTailLayout const& l = tailLayout();
  for (int i = 0; i < l.numTails; ++i)
    if (l.tails[i].label) QORRti::DtDumpString(l.tails[i].label, tailText(i));
}
