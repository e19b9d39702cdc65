/*
 * Reads and writes messages whose shape comes from a table: layout() gives fields at fixed offsets
 * and, from areasAt on, variable areas that lie one behind another. An area's position is stored
 * nowhere; areaOffset adds up the sizes of the areas before it, and those sizes mostly come from
 * size and count fields in the message itself. The setters that change an area's size therefore
 * check the new value, measure the old area, resize it and only then store the new size or count.
 * Readers clip to the message's length or give an empty, zero or null result, while wellFormed
 * checks a whole message. Decoded times, intervals and the tag are cached on first reading and
 * dropped by their setters.
 */
#include "rtiTableMsg.h"

#include <QOR/qzutil/qzExceptions.h>

#include <cstring>
#include <string>

#include "fedTimeFactory.h"

using QORRti::DtString;

namespace {

unsigned long wireWidth(DtMsgWire wire) {
  switch (wire) {
    case DtMsgWire::U8:
      return 1;
    case DtMsgWire::U16:
      return 2;
    case DtMsgWire::U32:
    case DtMsgWire::I32:
      return 4;
    case DtMsgWire::U64:
      return 8;
    case DtMsgWire::Name64:
      return 64;
    case DtMsgWire::Addr:
      return 16;
    case DtMsgWire::AttrSet:
      // A four-byte count followed by ten 32-bit words, one bit for each handle from 0 to 319.
      return 44;
  }
  return 0;
}

// Alignments are powers of two (1 means none).
unsigned long padTo(unsigned long offset, unsigned long alignment) {
  // The distance to the next multiple, by unsigned wraparound: offset 13 with alignment 8 gives (0
  // - 13) & 7 = 3, and 13 + 3 = 16. An offset already on a multiple gives 0. The mask works only
  // for powers of two.
  return alignment < 2 ? 0 : (0 - offset) & (alignment - 1);
}

// A padded field's length: the value rounded up to a multiple of the alignment.
unsigned long DtROUND_TO_MULT(unsigned long value, unsigned long multiple) { return value + padTo(value, multiple); }

}  // namespace

// Callers run this before they touch the message, so a refused value throws with the old contents
// still whole.
void DtMsgCheckFits(char const* what, unsigned long value, unsigned long max) {
  if (value <= max) return;
  std::string text = std::string(what) + " of " + std::to_string(value) + " does not fit its field (at most " +
                     std::to_string(max) + ")";
  DT_THROW(QORRti::DtInvalidInput, text.c_str());
}

// The bounds check that the other accessors rest on: null unless all count bytes at offset lie
// inside the message. An empty range exactly at the end is accepted, so an empty last area still
// has a pointer.
char const* DtRtiTableMsg::at(unsigned long offset, unsigned long count) const {
  unsigned long n = static_cast<unsigned long>(length());
  // Testing count against n - offset, after offset > n is ruled out, avoids offset + count, which
  // could wrap around for a huge received size and pass.
  if (!netRep() || offset > n || count > n - offset) return nullptr;
  return bytes() + offset;
}

unsigned long DtRtiTableMsg::fieldMax(int field) const {
  unsigned long w = wireWidth(layout().fields[field].wire);
  // Widths of eight bytes and more take the first branch, because shifting a 64-bit value by 64 is
  // undefined. A U16 field gives (1 << 16) - 1 = 65535.
  return w >= 8 ? ~0ul : (1ul << (8 * w)) - 1;
}

// With sizeBits set, only that many low bits of the size field are the length. With 12 bits, a
// field value of 0x3005 means 5 bytes.
unsigned long DtRtiTableMsg::areaBytes(int area) const {
  DtMsgArea const& a = layout().areas[area];
  unsigned long n = fieldValue(a.sizeField);
  return a.sizeBits ? n & ((1ul << a.sizeBits) - 1) : n;
}

// The largest length areaBytes could read back, used to refuse longer values: a U16 field with 12
// size bits gives 65535 & 4095 = 4095.
unsigned long DtRtiTableMsg::areaBytesMax(int area) const {
  DtMsgArea const& a = layout().areas[area];
  unsigned long max = fieldMax(a.sizeField);
  return a.sizeBits ? max & ((1ul << a.sizeBits) - 1) : max;
}

// Gives 0 when the field lies beyond the message's end, and also for names, addresses and
// attribute sets, which have no single number. A caller cannot tell either case from a stored 0.
unsigned long DtRtiTableMsg::fieldValue(int field) const {
  DtMsgField const& f = layout().fields[field];
  char const* p = at(f.offset, wireWidth(f.wire));
  if (!p) return 0;
  switch (f.wire) {
    case DtMsgWire::U8:
      return static_cast<unsigned char>(*p);
    case DtMsgWire::U16:
      return static_cast<unsigned short>(*reinterpret_cast<QORRti::DtNetU16 const*>(p));
    case DtMsgWire::U32:
    case DtMsgWire::I32:
      return static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(p));
    case DtMsgWire::U64:
      return static_cast<unsigned long>(*reinterpret_cast<QORRti::DtNetU64 const*>(p));
    default:
      return 0;
  }
}

long DtRtiTableMsg::signedFieldValue(int field) const {
  // Cutting to 32 bits before the cast to int brings the sign back: fieldValue returns 4294967295
  // for a stored -1, and this turns it into -1.
  return static_cast<int>(static_cast<unsigned int>(fieldValue(field)));
}

// Keeps only the low bytes that the field can hold and reports nothing when it cuts or when the
// field is out of range. Callers that must not lose bits use DtMsgCheckFits with fieldMax first.
void DtRtiTableMsg::setFieldValue(int field, unsigned long value) {
  DtMsgField const& f = layout().fields[field];
  char* p = const_cast<char*>(at(f.offset, wireWidth(f.wire)));
  if (!p) return;
  switch (f.wire) {
    case DtMsgWire::U8:
      *p = static_cast<char>(value & 0xFFu);
      break;
    case DtMsgWire::U16:
      *reinterpret_cast<QORRti::DtNetU16*>(p) = static_cast<unsigned short>(value);
      break;
    case DtMsgWire::U32:
    case DtMsgWire::I32:
      *reinterpret_cast<QORRti::DtNetU32*>(p) = static_cast<unsigned int>(value);
      break;
    case DtMsgWire::U64:
      *reinterpret_cast<QORRti::DtNetU64*>(p) = value;
      break;
    default:
      break;
  }
}

DtString DtRtiTableMsg::fixedName(int field) const {
  char const* p = at(layout().fields[field].offset, 64);
  if (!p) return DtString();
  // At most 63 of the 64 bytes are taken as text, so a field filled without a terminator still
  // ends inside itself.
  return DtString(p, static_cast<int>(strnlen(p, 63)));
}

void DtRtiTableMsg::setFixedName(int field, DtString const& name) {
  char* p = const_cast<char*>(at(layout().fields[field].offset, 64));
  if (!p) return;
  // Clearing the whole field first removes the rest of a longer old name and leaves the last byte
  // as terminator, since at most 63 bytes are copied. A name of 70 characters is cut to 63.
  std::memset(p, 0, 64);
  int n = name.length() < 63 ? name.length() : 63;
  std::memcpy(p, name.string(), static_cast<size_t>(n));
}

// An address is split over two places: 16 bytes at offset and a four-byte family at offset2. Each
// is checked by itself, and a part outside the message counts as 0.
QORRti::DtInetAddr DtRtiTableMsg::addressField(int field) const {
  DtMsgField const& f = layout().fields[field];
  char const* p = at(f.offset, 16);
  char const* fam = at(f.offset2, 4);
  QORRti::DtU128 value(0ul);
  if (p) value = *reinterpret_cast<QORRti::DtNetU128 const*>(p);
  unsigned int family = fam ? static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(fam)) : 0u;
  // Family 4 is IPv4; any other value, 0 included, reads the 128 bits as IPv6.
  return QORRti::DtInetAddr(value,
                            family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
}

void DtRtiTableMsg::setAddressField(int field, QORRti::DtInetAddr const& addr) {
  DtMsgField const& f = layout().fields[field];
  char* p = const_cast<char*>(at(f.offset, 16));
  char* fam = const_cast<char*>(at(f.offset2, 4));
  if (p) *reinterpret_cast<QORRti::DtNetU128*>(p) = addr.toU128();
  if (fam) *reinterpret_cast<QORRti::DtNetU32*>(fam) = static_cast<unsigned int>(addr.family());
}

// Walks the areas from the first, handing each one its own offset, so that areaSize need not walk
// again for each step. The result holds only until a size or count field of an earlier area
// changes.
unsigned long DtRtiTableMsg::areaOffset(int area) const {
  unsigned long offset = static_cast<unsigned long>(layout().areasAt);
  for (int i = 0; i < area; ++i) offset += areaSize(i, offset);
  return offset;
}

unsigned long DtRtiTableMsg::areaSize(int area) const { return areaSize(area, areaOffset(area)); }

// The offset must be the one areaOffset gives for this area: Pad and Rest depend on where the area
// starts, the other rules only on fields and the table. The size is what the fields claim and may
// exceed the message; at() decides whether the bytes are there.
unsigned long DtRtiTableMsg::areaSize(int area, unsigned long offset) const {
  DtMsgArea const& a = layout().areas[area];
  switch (a.rule) {
    case DtMsgAreaRule::Str:
    case DtMsgAreaRule::Names:
      return fieldValue(a.sizeField);
    case DtMsgAreaRule::Bytes: {
      unsigned long n = areaBytes(area);
      // The size field holds the unpadded length, while the area takes up the rounded one: 5 bytes
      // with element 4 occupy 8.
      return DtROUND_TO_MULT(n, a.element);
    }
    case DtMsgAreaRule::Label: {
      unsigned long n = fieldValue(a.sizeField);
      // The size field counts a terminator that is not in the message: "abc" has size 4 and takes
      // 3 bytes. Size 1 is an empty label and 0 is no label; both take no bytes.
      return n ? n - 1 : 0;
    }
    case DtMsgAreaRule::Grid:
      return static_cast<unsigned long>(a.element) * fieldValue(a.countField) * fieldValue(a.sizeField);
    case DtMsgAreaRule::U32s:
      return 4ul * fieldValue(a.countField);
    case DtMsgAreaRule::Items:
      return static_cast<unsigned long>(a.element) * fieldValue(a.countField);
    case DtMsgAreaRule::Fixed:
      return a.element;
    case DtMsgAreaRule::Pad:
      return padTo(offset, a.element);
    case DtMsgAreaRule::Rest: {
      unsigned long n = static_cast<unsigned long>(length());
      return n > offset ? n - offset : 0;
    }
  }
  return 0;
}

// Null when the area as its fields describe it does not fit the message. An empty area inside the
// message still gives a pointer, one with no bytes to read behind it.
char* DtRtiTableMsg::areaPtr(int area) const {
  unsigned long offset = areaOffset(area);
  return const_cast<char*>(at(offset, areaSize(area, offset)));
}

bool DtRtiTableMsg::wellFormed(DtString& why) const {
  if (!DtRtiMsg::wellFormed(why)) return false;
  DtMsgLayout const& l = layout();
  // The minimum length comes first, because a size or count field beyond the end would read as 0
  // and its area would pass as empty.
  if (length() < l.minSize) {
    why = DtString("message of ") + DtString(length()).string() + " bytes is shorter than its kind's " +
          DtString(l.minSize).string();
    return false;
  }
  unsigned long offset = static_cast<unsigned long>(l.areasAt);
  for (int i = 0; i < l.numAreas; ++i) {
    unsigned long size = areaSize(i, offset);
    // Passing this test also keeps the sum below in range: size is at most length minus offset, so
    // offset never goes beyond the message.
    if (!at(offset, size)) {
      why = DtString("area ") + l.areas[i].name + " runs past the end of the message";
      return false;
    }
    if (l.areas[i].rule == DtMsgAreaRule::Names) {
      // The byte size alone does not show that the list matches its count, so terminators are
      // counted until there are enough. Five bytes holding "a" and "bc" with their terminators
      // satisfy a count of 2 but not 3.
      unsigned long count = fieldValue(l.areas[i].countField);
      char const* p = bytes() + offset;
      unsigned long found = 0;
      for (unsigned long k = 0; k < size && found < count; ++k)
        if (p[k] == '\0') ++found;
      if (found < count) {
        why = DtString("name list ") + l.areas[i].name + " holds fewer names than its count";
        return false;
      }
    }
    offset += size;
  }
  return true;
}

DtString DtRtiTableMsg::areaString(int area) const {
  unsigned long offset = areaOffset(area);
  unsigned long size = fieldValue(layout().areas[area].sizeField);
  // The size includes the terminator, so 1 means an empty string just as 0 does.
  if (size < 2) return DtString();
  unsigned long n = static_cast<unsigned long>(length());
  if (offset >= n) return DtString();
  // A size that claims more than the message holds is cut to what is left, so reading works
  // without wellFormed having been called.
  if (size > n - offset) size = n - offset;
  char const* p = bytes() + offset;
  return DtString(p, static_cast<int>(strnlen(p, size)));
}

// For areas measured by a size field. newSize is the value to store, which may differ from the
// bytes taken up: Bytes areas are rounded up and Label areas take one less. Contents are left for
// the caller to fill.
void DtRtiTableMsg::resizeArea(int area, unsigned long newSize) {
  DtMsgArea const& a = layout().areas[area];
  DtMsgCheckFits(a.name, newSize, a.rule == DtMsgAreaRule::Bytes ? areaBytesMax(area) : fieldMax(a.sizeField));
  // Offset and old size must be measured before the size field is written, since areaSize reads
  // that field and would otherwise report the new size as the old.
  unsigned long offset = areaOffset(area);
  unsigned long old = areaSize(area, offset);
  unsigned long room = newSize;
  if (a.rule == DtMsgAreaRule::Bytes) room = DtROUND_TO_MULT(newSize, a.element);
  if (a.rule == DtMsgAreaRule::Label) room = newSize ? newSize - 1 : 0;
  resizeRange(offset, old, room);
  setFieldValue(a.sizeField, newSize);
}

// The counterpart of resizeArea for areas measured by a count: room is made for newCount elements,
// four bytes each for U32s, and then the count is stored. The same order applies, as the old size
// is computed from the old count.
void DtRtiTableMsg::resizeItems(int area, unsigned long newCount) {
  DtMsgArea const& a = layout().areas[area];
  DtMsgCheckFits(a.name, newCount, fieldMax(a.countField));
  unsigned long element = a.rule == DtMsgAreaRule::U32s ? 4 : a.element;
  unsigned long offset = areaOffset(area);
  unsigned long old = areaSize(area, offset);
  unsigned long size = newCount * element;
  resizeRange(offset, old, size);
  setFieldValue(a.countField, newCount);
}

void DtRtiTableMsg::setAreaString(int area, DtString const& text) {
  // The terminator is part of the stored size and of the copied bytes: "abc" gives 4.
  unsigned long n = static_cast<unsigned long>(text.length()) + 1;
  resizeArea(area, n);
  if (n > 1) std::memcpy(areaPtr(area), text.string(), n);
}

void DtRtiTableMsg::setAreaBytes(int area, void const* data, unsigned long size) {
  replaceArea(area, data, size, size);
}

// Appends to names without clearing it. It stops at the count or at the end of the bytes,
// whichever comes first, so a count that is too high gives fewer names.
void DtRtiTableMsg::areaNames(int area, std::vector<DtString>& names) const {
  DtMsgArea const& a = layout().areas[area];
  unsigned long count = fieldValue(a.countField);
  unsigned long offset = areaOffset(area);
  unsigned long size = fieldValue(a.sizeField);
  unsigned long n = static_cast<unsigned long>(length());
  if (offset >= n) return;
  if (size > n - offset) size = n - offset;
  char const* p = bytes() + offset;
  unsigned long pos = 0;
  for (unsigned long i = 0; i < count && pos < size; ++i) {
    // The limit keeps the scan inside the list when the last name has no terminator; that name
    // then runs to the end. Otherwise pos steps over the terminator: after "a" at 0, the next name
    // starts at 2.
    unsigned long len = strnlen(p + pos, size - pos);
    names.push_back(DtString(p + pos, static_cast<int>(len)));
    pos += len + 1;
  }
}

void DtRtiTableMsg::setAreaNames(int area, std::vector<DtString> const& names) {
  DtMsgArea const& a = layout().areas[area];
  // The number of names is checked here and their total bytes in resizeArea, both before the
  // message changes, so a list that is refused for either reason leaves the message as it was.
  DtMsgCheckFits(a.name, names.size(), fieldMax(a.countField));
  unsigned long const total = DtMsgNamesBytes(names);
  resizeArea(area, total);
  setFieldValue(a.countField, names.size());
  // A lone empty name is written too: a byte left from a longer list would read back as that name.
  char* p = areaPtr(area);
  for (DtString const& name : names) {
    unsigned long n = static_cast<unsigned long>(name.length()) + 1;
    std::memcpy(p, name.string(), n);
    p += n;
  }
}

// With a count of 0 values keeps what it held; otherwise its contents are replaced.
void DtRtiTableMsg::areaU32s(int area, std::vector<unsigned int>& values) const {
  unsigned long count = fieldValue(layout().areas[area].countField);
  if (count == 0) return;
  unsigned long offset = areaOffset(area);
  unsigned long n = static_cast<unsigned long>(length());
  // Only whole values count: with 10 bytes left, two are read, whatever the count field claims.
  // This also bounds the resize of the vector.
  unsigned long fit = offset < n ? (n - offset) / 4 : 0;
  if (count > fit) count = fit;
  values.resize(count);
  for (unsigned long i = 0; i < count; ++i)
    values[i] = *reinterpret_cast<QORRti::DtNetU32 const*>(bytes() + offset + 4 * i);
}

void DtRtiTableMsg::setAreaU32s(int area, std::vector<unsigned int> const& values) {
  resizeItems(area, values.size());
  // The pointer is taken after the resize, when areaSize already works with the new count.
  char* p = areaPtr(area);
  for (unsigned int v : values) {
    *reinterpret_cast<QORRti::DtNetU32*>(p) = v;
    p += 4;
  }
}

void DtRtiTableMsg::printData(DtLogicalTimeFactory*) const {
  DtMsgLayout const& l = layout();
  for (int i = 0; i < l.numFields; ++i) {
    DtMsgField const& f = l.fields[i];
    // A field without a label is not meant for printing and is skipped; areas follow the same rule
    // below.
    if (!f.label) continue;
    switch (f.wire) {
      case DtMsgWire::I32:
        DtMsgPrintAttribute(f.label, signedFieldValue(i));
        break;
      case DtMsgWire::Name64:
        DtMsgPrintAttribute(f.label, fixedName(i).string());
        break;
      case DtMsgWire::Addr:
        DtMsgPrintAttribute(f.label, addressField(i).toDtString(false).string());
        break;
      case DtMsgWire::AttrSet:
        printAttrHandles(i);
        break;
      default:
        if (f.flag)
          DtMsgPrintAttribute(f.label, fieldValue(i) != 0 ? "TRUE" : "FALSE");
        else
          DtMsgPrintAttribute(f.label, fieldValue(i));
        break;
    }
  }
  for (int i = 0; i < l.numAreas; ++i) {
    DtMsgArea const& a = l.areas[i];
    if (!a.label || (a.debugOnly && QORRti::DtNotifyLevel < 4)) continue;
    switch (a.rule) {
      case DtMsgAreaRule::Str:
        DtMsgPrintAttribute(a.label, areaString(i).string());
        break;
      case DtMsgAreaRule::Label:
        DtMsgPrintAttribute(a.label, areaLabel(i).string());
        break;
      case DtMsgAreaRule::Names: {
        std::vector<DtString> names;
        areaNames(i, names);
        QORRti::DtVerbose << a.label << '\n';
        for (DtString const& name : names) QORRti::DtVerbose << name.string() << '\n';
        break;
      }
      case DtMsgAreaRule::U32s: {
        std::vector<unsigned int> values;
        areaU32s(i, values);
        QORRti::DtVerbose << a.label << '\n';
        for (unsigned int v : values) QORRti::DtVerbose << v << '\n';
        break;
      }
      default:
        // Areas without a text or number form are printed as bytes. The label "Tag:" in the table
        // is what marks a tag, so changing that text changes how the area is printed.
        printBytesArea(a.label, i, std::strcmp(a.label, "Tag:") == 0);
        break;
    }
  }
}

void DtRtiTableMsg::printBytesArea(char const* label, int area, bool isTag) const {
  char const* p = areaPtr(area);
  // A tag shows its own bytes, not the padding behind them.
  unsigned long size = p ? areaSize(area) : 0;
  if (isTag && fieldValue(layout().areas[area].sizeField) < size) size = fieldValue(layout().areas[area].sizeField);
#if defined(QOR_LRC_13)
  if (isTag) {
    DtMsgPrintTextTag(label, p, size);
    return;
  }
#endif
  if (p) QORRti::DtPrintAttributeHex(QORRti::DtVerbose, label, p, static_cast<int>(size));
}

void DtRtiTableMsg::printAttrHandles(int field) const {
  std::vector<unsigned long> handles;
  attrHandlesField(field, handles);
  DtMsgPrintAttribute("NumHandles", handles.size());
  // As the attribute handle set prints itself: rows of twenty, the last row ended too when it is empty.
  std::size_t const rows = handles.size() / 20;
  // The loop runs to rows inclusive, for the remainder: 45 handles print as 20, 20 and 5, and 40
  // print as 20, 20 and an empty row.
  for (std::size_t row = 0; row <= rows; ++row) {
    std::size_t const k = row == rows ? handles.size() - 20 * row : 20;
    for (std::size_t i = 0; i < k; ++i) QORRti::DtVerbose(" %i", static_cast<int>(handles[20 * row + i]));
    QORRti::DtVerbose("\n");
  }
  QORRti::DtVerbose("\n");
}

// Appends the handles in ascending order, taken from the bits alone; the count in the first four
// bytes is skipped. Bit 3 of word 1 gives handle 32 + 3 = 35.
void DtRtiTableMsg::attrHandlesField(int field, std::vector<unsigned long>& handles) const {
  char const* p = at(layout().fields[field].offset, 44);
  if (!p) return;
  for (unsigned int word = 0; word < 10; ++word) {
    unsigned int bits = *reinterpret_cast<QORRti::DtNetU32 const*>(p + 4 + 4 * word);
    for (unsigned int bit = 0; bit < 32; ++bit)
      if (bits & (1u << bit)) handles.push_back(32ul * word + bit);
  }
}

void DtRtiTableMsg::setAttrHandlesField(int field, std::vector<unsigned long> const& handles) {
  unsigned int words[10] = {};
  unsigned int count = 0;
  for (unsigned long h : handles) {
    // Ten words of 32 bits end at handle 319. A larger one would index past words, so it is
    // refused, and since the set is built locally first, the message is still unchanged then.
    DtMsgCheckFits("attribute handle", h, 319);
    unsigned int& w = words[h / 32];
    // A handle given twice sets the same bit and is counted once, so the stored count equals the
    // number of bits set.
    if (!(w & (1u << (h % 32)))) ++count;
    w |= 1u << (h % 32);
  }
  char* p = const_cast<char*>(at(layout().fields[field].offset, 44));
  if (!p) return;
  *reinterpret_cast<QORRti::DtNetU32*>(p) = count;
  for (int i = 0; i < 10; ++i) *reinterpret_cast<QORRti::DtNetU32*>(p + 4 + 4 * i) = words[i];
}

// Size is the number of bytes copied and stored the value for the size field; they differ for a
// label, whose stored size counts a terminator that is not sent. The data must not overlap the
// message's own bytes, as they are copied with memcpy.
void DtRtiTableMsg::replaceArea(int area, void const* data, unsigned long size, unsigned long stored) {
  DtMsgArea const& a = layout().areas[area];
  // A value whose length the area cannot describe is refused: a cut length would misplace every later field.
  DtMsgCheckFits(a.name, stored, a.rule == DtMsgAreaRule::Bytes ? areaBytesMax(area) : fieldMax(a.sizeField));
  unsigned long offset = areaOffset(area);
  unsigned long old = areaSize(area, offset);
  unsigned long room = a.rule == DtMsgAreaRule::Bytes ? DtROUND_TO_MULT(size, a.element) : size;
  resizeRange(offset, old, room);
  setFieldValue(a.sizeField, stored);
  // Asks for bytes() again after the resize instead of keeping a pointer across it. The offset is
  // still right, because only the area itself and what follows it have changed.
  char* p = bytes() + offset;
  if (size) std::memcpy(p, data, size);
  // Padding is zeroed so that no old bytes stay behind the value: 5 bytes with element 4 get room
  // for 8, and the last 3 become 0.
  if (room > size) std::memset(p + size, 0, room - size);
}

// Finds the slot for an area or claims one. Built-in slots are taken in order and keep their area
// number, so the first one with a negative area ends the search; once they are all taken by other
// areas, myMoreTimes is used.
DtRtiTableMsg::CachedTime& DtRtiTableMsg::cachedTime(int area) const {
  for (CachedTime& slot : myTimeCache) {
    if (slot.area == area) return slot;
    if (slot.area < 0) {
      slot.area = area;
      return slot;
    }
  }
  for (CachedTime& slot : myMoreTimes)
    if (slot.area == area) return slot;
  myMoreTimes.emplace_back();
  myMoreTimes.back().area = area;
  return myMoreTimes.back();
}

// The returned object belongs to the message's cache and lives until setAreaTime drops it. Once a
// value is cached it is returned even without a factory, and another factory does not cause a new
// decoding.
QORApi::LogicalTime const* DtRtiTableMsg::areaTime(int area, DtLogicalTimeFactory* factory,
                                                   bool initialWhenAbsent) const {
  std::unique_ptr<QORApi::LogicalTime>& cached = cachedTime(area).time;
  if (cached || !factory) return cached.get();
  unsigned long size = areaBytes(area);
  unsigned long offset = areaOffset(area);
  if (size == 0 && initialWhenAbsent) {
    cached = factory->makeInitial();
    return cached.get();
  }
  // Absent or cut-off bytes give null, and nothing is cached, so a later call tries again.
  if (size == 0 || !at(offset, size)) return nullptr;
  cached = factory->decode(bytes() + offset, size);
  return cached.get();
}

namespace {
// A logical time or interval encoded for an area: on the stack where it fits (the common case, a few bytes),
// so that a time message is built without a heap allocation for each of its times.
class EncodedTime {
 public:
  template <typename Value>
  explicit EncodedTime(Value const& value) : mySize(value.encodedLength()) {
    if (mySize > sizeof mySmall) {
      myLarge.resize(mySize);
      myData = myLarge.data();
    } else if (mySize != 0) {
      myData = mySmall;
    }
    // A value of encoded length 0 leaves myData null and is not encoded; replaceArea then gets
    // size 0 and does not touch the pointer.
    if (myData) value.encode(myData, mySize);
  }
  char* data() { return myData; }
  std::size_t size() const { return mySize; }

 private:
  std::size_t mySize;
  char mySmall[64];
  std::vector<char> myLarge;
  char* myData = nullptr;
};
}  // namespace

void DtRtiTableMsg::setAreaTime(int area, QORApi::LogicalTime const& time) {
  // areaTime returns a cached value without looking at the bytes, so the old one has to go when
  // the area is rewritten.
  cachedTime(area).time.reset();
  EncodedTime encoded(time);
  replaceArea(area, encoded.data(), encoded.size(), encoded.size());
}

// Works like areaTime but has no initial value to fall back on: an absent interval is null. It
// shares the area's cache slot, in a pointer of its own.
QORApi::LogicalTimeInterval const* DtRtiTableMsg::areaInterval(int area, DtLogicalTimeFactory* factory) const {
  std::unique_ptr<QORApi::LogicalTimeInterval>& cached = cachedTime(area).interval;
  if (cached || !factory) return cached.get();
  unsigned long size = areaBytes(area);
  unsigned long offset = areaOffset(area);
  if (size == 0 || !at(offset, size)) return nullptr;
  cached = factory->decodeInterval(bytes() + offset, size);
  return cached.get();
}

void DtRtiTableMsg::setAreaInterval(int area, QORApi::LogicalTimeInterval const& interval) {
  cachedTime(area).interval.reset();
  EncodedTime encoded(interval);
  replaceArea(area, encoded.data(), encoded.size(), encoded.size());
}

QORApi::VariableLengthData const& DtRtiTableMsg::areaTag(int area) const {
  unsigned long size = fieldValue(layout().areas[area].sizeField);
  if (size == 0) return theDefaultTag;
  // There is one cached tag for the message, not one for each area. It is built from the bytes
  // present, so a size of 100 with 40 bytes left gives a tag of 40.
  if (!myTagCache) {
    unsigned long offset = areaOffset(area);
    unsigned long n = static_cast<unsigned long>(length());
    unsigned long have = offset < n ? n - offset : 0;
    myTagCache.reset(new QORApi::VariableLengthData(bytes() + (offset < n ? offset : 0), size < have ? size : have));
  }
  return *myTagCache;
}

// The cached tag is dropped because areaTag would otherwise go on returning it after the bytes
// have changed.
void DtRtiTableMsg::setAreaTag(int area, QORApi::VariableLengthData const& tag) {
  myTagCache.reset();
  replaceArea(area, tag.data(), tag.size(), tag.size());
}

DtString DtRtiTableMsg::areaLabel(int area) const {
  char const* p = areaPtr(area);
  unsigned long size = areaSize(area);
  if (!p || size == 0) return DtString();
  // The message holds no terminator for a label, so the area's size has to bound the scan; bytes
  // of the next area may follow directly.
  return DtString(p, static_cast<int>(strnlen(p, size)));
}

// Gives a terminated C string, which the message itself does not hold. The caller owns copy and
// must reset it when the label changes, as a filled one is returned without a look at the message.
char const* DtRtiTableMsg::areaLabelCopy(int area, std::unique_ptr<char[]>& copy, bool emptyWhenAbsent) const {
  unsigned long const size = fieldValue(layout().areas[area].sizeField);
  if (size == 0) return emptyWhenAbsent ? "" : nullptr;
  if (!copy) {
    copy.reset(new char[size]);
    // Only the bytes the message holds are read, whatever a received size says.
    unsigned long const offset = areaOffset(area);
    unsigned long const n = static_cast<unsigned long>(length());
    unsigned long have = offset < n ? n - offset : 0;
    // One byte of the buffer is kept for the terminator: for "abc" the size is 4, at most 3 bytes
    // are copied and copy[3] becomes the terminator.
    if (have > size - 1) have = size - 1;
    unsigned long const count = have ? strnlen(bytes() + offset, have) : 0;
    if (count) std::memcpy(copy.get(), bytes() + offset, count);
    copy[count] = '\0';
  }
  return copy.get();
}

void DtRtiTableMsg::setAreaLabel(int area, char const* label) {
  unsigned long n = label ? std::strlen(label) : 0;
  // Null and empty stay distinct though neither adds bytes: null stores 0, an empty label stores
  // 1, and "abc" stores 4 with 3 bytes.
  replaceArea(area, label, n, label ? n + 1 : 0);
}
