/*
 * Reads and writes the fixed part of a message from a table that gives each field a name, an
 * offset and a wire type. The access methods look up the row with fieldRow, then use fieldInside
 * to compare its extent with the actual message length. Reading beyond the message yields a
 * default, while writing there throws, so short received messages can be inspected but not
 * silently half-written. Signed values pass through the unsigned calls as 32-bit patterns.
 */
#include <QOR/assistant/assistantMsgTable.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstring>

// For an address this counts only the 16 address bytes; its family lies elsewhere, at offset2, and
// familyWidth() measures it.
int DtAssistantWireWidth(DtAssistantWire wire) {
  switch (wire) {
    case DtAssistantWire::U8:
    case DtAssistantWire::Bool:
      return 1;
    case DtAssistantWire::U16:
      return 2;
    case DtAssistantWire::U32:
    case DtAssistantWire::I32:
      return 4;
    case DtAssistantWire::Addr:
      return 16;
  }
  return 0;
}

// The single bounds check on field numbers. fieldIndex() returns -1 for an unknown name, and
// passing that on ends here in an exception.
DtAssistantField const& DtAssistantTableMsg::fieldRow(int field) const {
  DtAssistantMsgLayout const& l = layout();
  if (field < 0 || field >= l.numFields) throw QORRti::DtException("No such field in the assistant message layout");
  return l.fields[field];
}

// An address's family field is 32 bits unless the layout has it as a one-byte field of its own.
int DtAssistantTableMsg::familyWidth(DtAssistantField const& f) const {
  DtAssistantMsgLayout const& l = layout();
  // Looks for a one-byte row at the same offset as the family: with offset2 at 36, a U8 row at 36
  // gives width 1, otherwise 4.
  for (int i = 0; i < l.numFields; ++i)
    if (l.fields[i].offset == f.offset2 && l.fields[i].wire == DtAssistantWire::U8) return 1;
  return 4;
}

// A 4-byte field at offset 16 needs a message of at least 20 bytes. An address needs both of its
// ranges, the 16 bytes and the family, to fit.
bool DtAssistantTableMsg::fieldInside(DtAssistantField const& f) const {
  if (!bytes()) return false;
  long end = static_cast<long>(f.offset) + DtAssistantWireWidth(f.wire);
  if (f.wire == DtAssistantWire::Addr && f.offset2 + static_cast<long>(familyWidth(f)) > length()) return false;
  return end <= length();
}

int DtAssistantTableMsg::fieldIndex(char const* name) const {
  DtAssistantMsgLayout const& l = layout();
  for (int i = 0; i < l.numFields; ++i)
    if (std::strcmp(l.fields[i].name, name) == 0) return i;
  return -1;
}

bool DtAssistantTableMsg::wellFormed(QORRti::DtString& why) const {
  if (!DtAssistantMsg::wellFormed(why)) return false;
  // The trailer is left out so that its bytes cannot pass for fields: 84 bytes with a 64-byte
  // trailer leave 20, which is refused when the fixed size is 24.
  int fixedEnd = length() - static_cast<int>(trailerSize());
  if (fixedEnd < minSize()) {
    why = QORRti::DtString(kindToString(msgKind())) + ": " + QORRti::DtString(fixedEnd) +
          " bytes before the trailer, fewer than its fixed size " + QORRti::DtString(minSize());
    return false;
  }
  return true;
}

unsigned long DtAssistantTableMsg::fieldValue(int field) const {
  DtAssistantField const& f = fieldRow(field);
  // A field beyond the message reads as 0, the same as a stored 0.
  if (!fieldInside(f)) return 0;
  char const* at = bytes() + f.offset;
  switch (f.wire) {
    case DtAssistantWire::U8:
      // Through unsigned char, so a byte of 0xFF gives 255 and is not sign-extended.
      return static_cast<unsigned char>(*at);
    case DtAssistantWire::Bool:
      return *at != 0 ? 1 : 0;
    case DtAssistantWire::U16: {
      QORRti::DtNetU16 v;
      std::memcpy(&v, at, 2);
      return static_cast<unsigned short>(v);
    }
    case DtAssistantWire::U32:
    case DtAssistantWire::I32: {
      QORRti::DtNetU32 v;
      std::memcpy(&v, at, 4);
      // An I32 comes back as its bit pattern, so a stored -1 reads as 4294967295;
      // signedFieldValue() restores the sign.
      return static_cast<unsigned int>(v);
    }
    case DtAssistantWire::Addr:
      break;
  }
  throw QORRti::DtException("Address field read as a number");
}

long DtAssistantTableMsg::signedFieldValue(int field) const {
  DtAssistantField const& f = fieldRow(field);
  unsigned long v = fieldValue(field);
  // Narrowing to 32 bits before widening to long is what brings the sign back: 4294967295 becomes
  // -1. Other wire types are never negative.
  if (f.wire == DtAssistantWire::I32) return static_cast<int>(static_cast<unsigned int>(v));
  return static_cast<long>(v);
}

void DtAssistantTableMsg::setFieldValue(int field, unsigned long value) {
  DtAssistantField const& f = fieldRow(field);
  if (f.wire == DtAssistantWire::Addr) throw QORRti::DtException("Address field written as a number");
  // Reduced to 0 or 1 before the width check, so a flag value of 256 is stored as 1 and not
  // refused.
  if (f.wire == DtAssistantWire::Bool) value = value != 0 ? 1 : 0;
  int width = DtAssistantWireWidth(f.wire);
  // For width 2 this is (1 << 16) - 1 = 65535. Width 4 is written out because shifting by 32 is
  // undefined where unsigned long has 32 bits.
  unsigned long max = width == 4 ? 0xFFFFFFFFul : (1ul << (8 * width)) - 1;
  if (value > max) {
    throw QORRti::DtException((QORRti::DtString("Value too wide for assistant message field ") + f.name).c_str());
  }
  // The last check before writing; a call that throws has not altered the message.
  if (!fieldInside(f)) throw QORRti::DtException("Assistant message field lies beyond the message");
  char* at = bytes() + f.offset;
  if (width == 1) *at = static_cast<char>(value);
  if (width == 2) {
    QORRti::DtNetU16 v;
    v = static_cast<unsigned short>(value);
    std::memcpy(at, &v, 2);
  }
  if (width == 4) {
    QORRti::DtNetU32 v;
    v = static_cast<unsigned int>(value);
    std::memcpy(at, &v, 4);
  }
}

void DtAssistantTableMsg::setSignedFieldValue(int field, long value) {
  DtAssistantField const& f = fieldRow(field);
  // Unsigned fields refuse negatives here and leave the upper limit to setFieldValue().
  if (f.wire != DtAssistantWire::I32) {
    if (value < 0) throw QORRti::DtException((QORRti::DtString("Negative value for unsigned field ") + f.name).c_str());
    setFieldValue(field, static_cast<unsigned long>(value));
    return;
  }
  if (value < -2147483648L || value > 2147483647L) {
    throw QORRti::DtException((QORRti::DtString("Value too wide for assistant message field ") + f.name).c_str());
  }
  // Going through int and unsigned int turns -1 into 0xFFFFFFFF, which fits the 4-byte limit.
  // Converted straight to a 64-bit unsigned long it would exceed that limit and be refused.
  setFieldValue(field, static_cast<unsigned int>(static_cast<int>(value)));
}

QORRti::DtInetAddr DtAssistantTableMsg::addressField(int field) const {
  DtAssistantField const& f = fieldRow(field);
  if (f.wire != DtAssistantWire::Addr || !fieldInside(f))
    return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  QORRti::DtNetU128 value;
  std::memcpy(&value, bytes() + f.offset, 16);
  // Correct for a one-byte family; for a four-byte one it is replaced below by the whole number.
  unsigned int fam = static_cast<unsigned char>(bytes()[f.offset2]);
  if (familyWidth(f) == 4) {
    QORRti::DtNetU32 family;
    std::memcpy(&family, bytes() + f.offset2, 4);
    fam = family;
  }
  return QORRti::DtInetAddr(static_cast<QORRti::DtU128>(value),
                            fam == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
}

void DtAssistantTableMsg::setAddressField(int field, QORRti::DtInetAddr const& addr) {
  DtAssistantField const& f = fieldRow(field);
  // Both ranges are checked before either is written, so the address and its family change
  // together or not at all.
  if (f.wire != DtAssistantWire::Addr || !fieldInside(f))
    throw QORRti::DtException("Assistant message address field lies beyond the message");
  QORRti::DtNetU128 value;
  value = addr.toU128();
  std::memcpy(bytes() + f.offset, &value, 16);
  if (familyWidth(f) == 1) {
    bytes()[f.offset2] = static_cast<char>(addr.family());
    return;
  }
  QORRti::DtNetU32 family;
  family = static_cast<unsigned int>(addr.family());
  std::memcpy(bytes() + f.offset2, &family, 4);
}

void DtAssistantTableMsg::printData() const {
  DtAssistantMsgLayout const& l = layout();
  for (int i = 0; i < l.numFields; ++i) {
    DtAssistantField const& f = l.fields[i];
    // A row without a label is left out of the printout.
    if (!f.label) continue;
    switch (f.wire) {
      case DtAssistantWire::Bool:
        QORRti::DtDumpBoolean(f.label, fieldValue(i) != 0, 0);
        break;
      case DtAssistantWire::Addr:
        QORRti::DtDumpString(f.label, addressField(i).toDtString(false));
        break;
      default:
        // The signed read lets I32 fields print as negative numbers.
        QORRti::DtDumpInteger(f.label, signedFieldValue(i));
    }
  }
}
