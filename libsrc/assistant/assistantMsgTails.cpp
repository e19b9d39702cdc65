/*
 * Handles messages whose fixed part is followed by variable-length texts, the tails, packed one
 * after another. A tail has no stored offset: tailOffset starts at minSize() and adds the sizes of
 * the tails before it, which are held in ordinary fields. Changing a tail therefore means moving
 * bytes and updating its size field together, as resizeTail does for setTailText. wellFormed walks
 * the same sizes to check that the tails stay inside the body, and printing follows either an
 * explicit item list or the table order.
 */
#include <QOR/assistant/assistantMsgTails.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrintUtil.h>
#include <arpa/inet.h>

#include <cstring>
#include <string>

bool DtAssistantNumericAddress(QORRti::DtString const& text, QORRti::DtInetAddr& out) {
  unsigned char scratch[16];
  char const* t = text.c_str();
  if (!t || (inet_pton(AF_INET, t, scratch) != 1 && inet_pton(AF_INET6, t, scratch) != 1)) return false;
  out = QORRti::DtInetAddr(text, QORRti::DtString());
  return true;
}

DtAssistantTail const& DtAssistantTailedMsg::tailRow(int tail) const {
  DtAssistantTailLayout const& l = tailLayout();
  if (tail < 0 || tail >= l.numTails) throw QORRti::DtException("No such tail in the assistant message layout");
  return l.tails[tail];
}

int DtAssistantTailedMsg::tailIndex(char const* name) const {
  DtAssistantTailLayout const& l = tailLayout();
  for (int i = 0; i < l.numTails; ++i)
    if (std::strcmp(l.tails[i].name, name) == 0) return i;
  return -1;
}

// Where the tails must end at the latest: the message length less the trailer. Returns 0 when
// there are no bytes or the trailer claims more than the message holds, which falls below any
// positive minSize() and makes tailOffset() fail.
long DtAssistantTailedMsg::bodyEnd() const {
  if (!bytes()) return 0;
  unsigned long t = trailerSize();
  if (t > static_cast<unsigned long>(length())) return 0;
  return static_cast<long>(length()) - static_cast<long>(t);
}

// The tail's row names its size field. If the layout has no field of that name, the index is -1
// and fieldValue() throws.
unsigned long DtAssistantTailedMsg::tailSize(int tail) const { return fieldValue(fieldIndex(tailRow(tail).sizeField)); }

// Moves no bytes. The tails after this one are found at new places as soon as the size changes, so
// use resizeTail() when there is content to keep.
void DtAssistantTailedMsg::setTailSize(int tail, unsigned long size) {
  setFieldValue(fieldIndex(tailRow(tail).sizeField), size);
}

long DtAssistantTailedMsg::tailOffset(int tail) const {
  // Called only for its exception on a bad tail number.
  tailRow(tail);
  long end = bodyEnd();
  if (end < minSize()) return -1;
  // Sizes are read from the bytes: 64-bit sums cannot wrap, and each end is checked against the body.
  long at = minSize();
  for (int i = 0; i <= tail; ++i) {
    unsigned long size = tailSize(i);
    // With minSize() 40, a body end of 50 and a first tail of 5 bytes, the second starts at 45 and
    // may have up to 5 bytes; 6 gives -1. An earlier tail that does not fit makes the later ones
    // fail as well.
    if (size > static_cast<unsigned long>(end - at)) return -1;
    if (i == tail) return at;
    at += static_cast<long>(size);
  }
  return -1;
}

char const* DtAssistantTailedMsg::tailPtr(int tail) const {
  long at = tailOffset(tail);
  return at < 0 ? nullptr : bytes() + at;
}

char* DtAssistantTailedMsg::tailPtr(int tail) {
  long at = tailOffset(tail);
  return at < 0 ? nullptr : bytes() + at;
}

QORRti::DtString DtAssistantTailedMsg::tailText(int tail) const {
  unsigned long size = tailSize(tail);
  char const* p = tailPtr(tail);
  // A size of 1 is just the NUL, so it reads as empty.
  if (!p || size < 2) return QORRti::DtString();
  // The text ends at its NUL or, in received bytes without one, at the end of its size.
  return QORRti::DtString(p, static_cast<int>(size));
}

void DtAssistantTailedMsg::resizeTail(int tail, unsigned long fresh) {
  DtAssistantTail const& row = tailRow(tail);
  int sizeField = fieldIndex(row.sizeField);
  DtAssistantWire wire = layout().fields[sizeField].wire;
  // The size includes the NUL, so a 16-bit size field allows 65534 characters. Otherwise the limit
  // is the largest int, because lengths and offsets are passed on as int.
  unsigned long widest = wire == DtAssistantWire::U16 ? 0xFFFFul : 0x7FFFFFFFul;
  long at = tailOffset(tail);
  if (at < 0)
    throw QORRti::DtException(
        (QORRti::DtString("Assistant message tail ") + row.name + " lies beyond the message").c_str());
  unsigned long old = tailSize(tail);
  // Also keeps the whole message within int: at length 100 it may grow by at most 2147483547
  // bytes.
  if (fresh > widest || static_cast<long>(fresh) - static_cast<long>(old) > 0x7FFFFFFFL - length()) {
    throw QORRti::DtException((QORRti::DtString("Text too long for assistant message tail ") + row.name + " (" +
                               QORRti::DtString(static_cast<int>(fresh > 0x7FFFFFFFul ? 0x7FFFFFFF : fresh)) +
                               " bytes)")
                                  .c_str());
  }
  // Works at the tail's end so its leading bytes stay and the following tails move along. For a
  // tail of 4 bytes at 40, growing to 6 inserts 2 bytes at 44, and shrinking to 2 deletes 2 bytes
  // from 42.
  if (fresh > old) insertBytes(static_cast<int>(at + old), static_cast<int>(fresh - old));
  if (fresh < old) deleteBytes(static_cast<int>(at + fresh), static_cast<int>(old - fresh));
  // Written after the bytes have moved, because until then the old size still describes the
  // layout.
  setFieldValue(sizeField, fresh);
}

void DtAssistantTailedMsg::setTailText(int tail, QORRti::DtString const& text) {
  unsigned long fresh = static_cast<unsigned long>(text.length()) + 1;
  // May move the buffer, which is why the destination is looked up only after this call.
  resizeTail(tail, fresh);
  // An empty text leaves size 1; its byte is written 0 rather than left as it was: left, it keeps the first
  // byte of the old text, and a reader taking the tail's pointer as a C string runs on into the next tail.
  std::memcpy(bytes() + tailOffset(tail), text.c_str(), fresh);
}

// Writes the 16 address bytes and leaves the family as it is, unlike setAddressField(); the family
// has to be set separately to match.
void DtAssistantTailedMsg::setAddressValue(int field, QORRti::DtInetAddr const& addr) {
  DtAssistantField const& f = fieldRow(field);
  if (f.wire != DtAssistantWire::Addr || !fieldInside(f))
    throw QORRti::DtException("Assistant message address field lies beyond the message");
  QORRti::DtNetU128 value;
  value = addr.toU128();
  std::memcpy(bytes() + f.offset, &value, 16);
}

bool DtAssistantTailedMsg::wellFormed(QORRti::DtString& why) const {
  // The fixed part comes first: the tail sizes are fields in it, and one beyond the message would
  // read as 0 and pass unnoticed.
  if (!DtAssistantTableMsg::wellFormed(why)) return false;
  DtAssistantTailLayout const& l = tailLayout();
  for (int i = 0; i < l.numTails; ++i) {
    // Reports the first tail that does not fit; its size is capped in the text below because the
    // string is built from an int.
    if (tailOffset(i) < 0) {
      why = QORRti::DtString(kindToString(msgKind())) + ": tail " + l.tails[i].name + " of " +
            QORRti::DtString(static_cast<int>(tailSize(i) > 0x7FFFFFFFul ? 0x7FFFFFFF : tailSize(i))) +
            " bytes runs past the end of the message body";
      return false;
    }
  }
  return true;
}

void DtAssistantTailedMsg::printItem(DtAssistantPrintItem const& item) const {
  // Field names are tried before tail names, so a name used for both prints the field. A name
  // found in neither is skipped silently.
  int field = fieldIndex(item.item);
  if (field >= 0) {
    DtAssistantField const& f = layout().fields[field];
    char const* label = f.label ? f.label : f.name;
    // The item's own style takes precedence over the wire type, so a number can be shown as a
    // boolean or by name.
    if (item.as == DtAssistantPrintAs::Boolean) {
      QORRti::DtDumpBoolean(label, fieldValue(field) != 0, 0);
    } else if (item.as == DtAssistantPrintAs::Named) {
      unsigned long v = fieldValue(field);
      // Shows name and number together: 3 with the name Foo prints as Foo(3), and without a name
      // function as (3).
      std::string text = std::string(item.names ? item.names(v) : "") + "(" + std::to_string(v) + ")";
      QORRti::DtDumpString(label, text.c_str());
    } else if (f.wire == DtAssistantWire::Bool) {
      QORRti::DtDumpBoolean(label, fieldValue(field) != 0, 0);
    } else if (f.wire == DtAssistantWire::Addr) {
      QORRti::DtDumpString(label, addressField(field).toDtString(false));
    } else {
      QORRti::DtDumpInteger(label, signedFieldValue(field));
    }
    return;
  }
  int tail = tailIndex(item.item);
  if (tail < 0) return;
  DtAssistantTail const& t = tailLayout().tails[tail];
  char const* label = t.label ? t.label : t.name;
  switch (t.form) {
    case DtAssistantTailForm::Filename:
      QORRti::DtDumpString(label, tailFilename(tail));
      break;
    case DtAssistantTailForm::AddressText: {
      // Keeps its default-constructed value, and prints as that, when the text is not a numeric
      // address.
      QORRti::DtInetAddr addr;
      DtAssistantNumericAddress(tailText(tail), addr);
      QORRti::DtDumpString(label, addr.toDtString(false));
      break;
    }
    case DtAssistantTailForm::Reserved:
      break;
    case DtAssistantTailForm::Text:
      QORRti::DtDumpString(label, tailText(tail));
      break;
  }
}

void DtAssistantTailedMsg::printData() const {
  DtAssistantTailLayout const& l = tailLayout();
  // An explicit list replaces the default printout entirely, setting both order and selection; an
  // item without a label is printed under its name.
  if (l.print) {
    for (int i = 0; i < l.numPrint; ++i) printItem(l.print[i]);
    return;
  }
  // By default the labelled fields come first, then the labelled tails in layout order.
  DtAssistantTableMsg::printData();
  for (int i = 0; i < l.numTails; ++i)
    if (l.tails[i].label) printItem(DtAssistantPrintItem{l.tails[i].name});
}
