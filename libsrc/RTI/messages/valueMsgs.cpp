/*
 * Builds, edits and prints the update and interaction messages, whose bytes run from a fixed head
 * and an optional 32-bit channel through the time, the tag and, in updates, the name to an aligned
 * block of values. A message is filled either in one call through setRefs, or field by field
 * through the setters. Both interaction fills measure and check everything before they lay out a
 * byte. A setter that changes a field's length takes the values out of the block, moves the fields
 * behind it, stores the new size and then writes the values back at the block's new place.
 */
#include "valueMsgs.h"

#include <QOR/qzutil/qzExceptions.h>
#include <RTI/Exception.h>

#include <cstring>
#include <string>

#include "fedTimeFactory.h"
#include "updateWriter.h"

using namespace DtValueWire;

using QORRti::DtNetU16;
using QORRti::DtNetU32;
using QORRti::DtString;

// One switch for all messages of the family: it shifts everything behind the fixed head by four
// bytes, so a message must be filled and read under the same setting.
std::atomic<bool> DtUpdateMsg::theChannelIncluded{false};
std::atomic<bool> DtInteractionMsg::theChannelIncluded{false};

namespace {

// The cast keeps the low 16 bits without a report (65537 becomes 1), so a value's range has to be
// checked before it comes here.
void put16(char* p, unsigned long v) { *reinterpret_cast<DtNetU16*>(p) = static_cast<unsigned short>(v); }
void put32(char* p, unsigned long v) { *reinterpret_cast<DtNetU32*>(p) = static_cast<unsigned int>(v); }

// The range check of a field, its refusal out of line.
inline void checkFits(char const* what, unsigned long value, unsigned long max) {
  if (value > max) DtMsgCheckFits(what, value, max);
}

// Widths 1 and 2 are handled by name; any other width writes four bytes.
void setFieldAt(DtRtiMsg& msg, unsigned long offset, int width, unsigned long value) {
  // A field that does not lie wholly inside the message is left unwritten, with no error. In a
  // message of 30 bytes, offset 28 takes a 2-byte field (bytes 28 and 29) but not a 4-byte one.
  if (offset + width > static_cast<unsigned long>(msg.length())) return;
  char* p = msg.bytes() + offset;
  if (width == 1)
    *p = static_cast<char>(value & 0xFFu);
  else if (width == 2)
    put16(p, value);
  else
    put32(p, value);
}

}  // namespace

// --- DtValueMsg

// Every value message fits one pooled object block.
static_assert(sizeof(DtUpdateRoMsg) <= QORRti::DtMsgObjectPool::theBlockSize, "value message exceeds its block");
static_assert(sizeof(DtUpdateTsoMsg) <= QORRti::DtMsgObjectPool::theBlockSize, "value message exceeds its block");
static_assert(sizeof(DtInteractionRoMsg) <= QORRti::DtMsgObjectPool::theBlockSize, "value message exceeds its block");
static_assert(sizeof(DtInteractionTsoMsg) <= QORRti::DtMsgObjectPool::theBlockSize, "value message exceeds its block");

// The limit is the largest int, since changeSize takes its size as an int. Should the check let
// the size pass, the throw behind it still ends the call, so this does not return normally.
void DtValueMsg::refuseSize(unsigned long size) {
  DtMsgCheckFits("message size", size, 0x7FFFFFFFul);
  DT_THROW(QORRti::DtInvalidInput, "message size out of range");
}

// Worked out afresh from the stored field sizes, so the result changes as soon as one of those
// sizes is stored. Code that needs the old block has to ask before storing.
unsigned long DtValueMsg::blockOffset() const { return blockOffsetAfter(nameOffset() + nameFieldSize()); }

// The size is cut to the bytes that are there: a tag of 10 bytes at offset 36 in 40 raw bytes
// gives 4, and an offset at or past the end gives an empty tag. The result is held in myTag, so
// the reference lasts only until the tag is made again or writeTag drops it.
QORApi::VariableLengthData const& DtValueMsg::madeTag(unsigned long size) const {
  unsigned long offset = tagOffset();
  unsigned long n = rawLength();
  unsigned long have = offset < n ? n - offset : 0;
  if (size > have) size = have;
  myTag.reset(new QORApi::VariableLengthData(bytes() + offset, size));
  return *myTag;
}

unsigned long DtValueMsg::numValues() const { return myForm.count(rawBytes(), rawLength(), blockOffset()); }

// Appends to the vector without emptying it first, so a caller that uses one again must clear it.
bool DtValueMsg::values(std::vector<DtMsgValueRef>& out) const {
  return myForm.walk(rawBytes(), rawLength(), blockOffset(), [&out](DtMsgValueRef const& v) { out.push_back(v); });
}

// Decodes the time on the first request and keeps it in myTime until writeTime drops it. The
// result belongs to the message.
QORApi::LogicalTime const* DtValueMsg::time(DtLogicalTimeFactory* factory) const {
  // A time decoded earlier is returned even without a factory; otherwise a missing factory or a
  // message without a time gives null.
  if (myTime || !factory || !hasTime()) return myTime.get();
  unsigned long size = timeSize();
  unsigned long offset = variableStart();
  // A stored time size that runs past the message's end gives null before the factory sees any
  // bytes.
  if (offset + size > static_cast<unsigned long>(length())) return nullptr;
  myTime = factory->decode(bytes() + offset, size);
  return myTime.get();
}

// Changes only the room of one field. The caller must then store the new size, write the field and
// call restoreValues; until that call the message has no value block and its values live in
// myPending.
void DtValueMsg::resizeField(unsigned long offset, unsigned long oldSize, unsigned long newSize) {
  if (oldSize == newSize) return;
  myPending.reset();
  // A message too short to hold even the block's count has no values to keep, so moving the range
  // is enough.
  if (blockOffset() + myForm.countWidth() > static_cast<unsigned long>(length())) {  // no value block yet
    resizeRange(offset, oldSize, newSize);
    return;
  }
  // Keep the values: the block's aligned place may move by more or less than the field does.
  std::vector<DtMsgValueRef> refs;
  // The values are copied out before the size changes, because the steps below cut off and move
  // the bytes they were read from.
  values(refs);
  std::vector<char> saved;
  for (DtMsgValueRef const& r : refs) saved.insert(saved.end(), r.data, r.data + r.length);
  // The pointers are set in a second loop, once the buffer has its full size: each insert may
  // reallocate it, which would leave pointers taken earlier dangling.
  char const* base = saved.data();
  for (DtMsgValueRef& r : refs) {
    r.data = base;
    base += r.length;
  }
  // The old offset is still valid here, as the caller has not stored the new field size yet.
  changeSize(static_cast<int>(blockOffset()));  // drop the old block
  resizeRange(offset, oldSize, newSize);
  // Moving a vector hands over its heap buffer, so the pointers in refs still reach the saved
  // bytes inside Pending.
  myPending.reset(new Pending{std::move(refs), std::move(saved)});
}

// Works for a longer, shorter or equally long tag. The values are taken out and put back only when
// the padded field changes its size, not whenever the tag's length does.
void DtValueMsg::writeTag(QORApi::VariableLengthData const& tag, bool resize) {
  unsigned long n = tag.size();
  DtMsgCheckFits("tag size", n, tagSizeMax());
  // The padded field sizes are compared, not the tag lengths: with padding to four bytes, a tag of
  // 5 bytes may replace one of 8 in place, as both take 8.
  if (!resize && tagFieldFor(n) != tagFieldSize())
    DT_THROW(QORRti::DtInvalidInput, "tag written in place must have the stored size");
  myTag.reset();
  unsigned long field = tagFieldFor(n);
  bool moved = field != tagFieldSize();
  if (moved) resizeField(tagOffset(), tagFieldSize(), field);
  // Stored only after resizeField, which finds the old value block through the sizes in the
  // message. The tag's own offset does not depend on its size, so the copy below lands correctly.
  storeTagSize(n);
  char* p = bytes() + tagOffset();
  if (n) std::memcpy(p, tag.data(), n);
  // Clears the field's pad, so that bytes of an earlier, longer tag do not go out with the
  // message.
  std::memset(p + n, 0, field - n);
  if (moved) restoreValues();
}

// Follows the same order as writeTag: drop the cached time, move the fields, store the size,
// encode, restore the values.
void DtValueMsg::writeTime(QORApi::LogicalTime const& time, bool resize) {
  unsigned long n = time.encodedLength();
  DtMsgCheckFits("time size", n, timeSizeMax());
  // The time has no pad, so in place its encoded length must match exactly.
  if (!resize && n != timeSize()) DT_THROW(QORRti::DtInvalidInput, "time written in place must have the stored size");
  myTime.reset();
  bool moved = n != timeSize();
  if (moved) resizeField(variableStart(), timeSize(), n);
  storeTimeSize(n);
  if (n) time.encode(bytes() + variableStart(), n);
  if (moved) restoreValues();
}

// Does nothing unless resizeField has set values aside, which it does not do for a message without
// a block.
void DtValueMsg::restoreValues() {
  if (!myPending) return;
  // Ownership moves to a local first: myPending is then empty even if writeValues throws, and the
  // saved bytes stay alive until the values are written.
  std::unique_ptr<Pending> keep = std::move(myPending);
  writeValues(keep->refs.data(), keep->refs.size(), 0xFFFFFFFFul, "value", true);
}

// Checks and measures the whole block before touching the message, so a refusal leaves it as it
// was. The values must lie outside this message's bytes, which are resized and overwritten here;
// resizeField copies them for that reason.
void DtValueMsg::writeValues(DtMsgValueRef const* refs, std::size_t count, unsigned long handleMax, char const* what,
                             bool resize) {
  myForm.checkValues(refs, count, handleMax, what);
  unsigned long offset = blockOffset();
  unsigned long size = myForm.blockSize(offset, refs, count);
  if (resize) {
    DtMsgCheckFits("message size", offset + size, 0x7FFFFFFFul);
    // Sets the exact end of the block, so the message also shrinks when the new values are
    // shorter. A write in place leaves the length alone.
    changeSize(static_cast<int>(offset + size));
  } else if (offset + size > static_cast<unsigned long>(length())) {
    DT_THROW(QORRti::DtInvalidInput, "values written in place must fit the message");
  }
  // The buffer is asked for again after changeSize, not kept from before it.
  myForm.write(bytes(), offset, refs, count);
}

// --- DtUpdateMsg

DtUpdateMsg::DtValuePrinter DtUpdateMsg::theValuePrinter = nullptr;

void DtUpdateMsg::setChannel(unsigned long channel) {
  // With the switch off the bytes at this offset belong to the next field, so the call must not
  // write them.
  if (theChannelIncluded) setFieldAt(*this, fixedSize(), 4, channel);
}

// The stored size counts the closing NUL: "Tank1" is stored as 6, and a size below 2 means an
// empty name.
DtString DtUpdateMsg::objName() const {
  unsigned long size = nameSize();
  unsigned long offset = nameOffset();
  unsigned long n = static_cast<unsigned long>(length());
  if (size < 2 || offset >= n) return DtString();
  // The size is cut to the message's end, and strnlen stops there too, so a name that arrives
  // without its NUL is not read beyond the message.
  if (size > n - offset) size = n - offset;
  char const* p = bytes() + offset;
  return DtString(p, static_cast<int>(strnlen(p, size)));
}

// A null name is stored like an empty one, as a single NUL. The size field is one byte and counts
// the NUL, so the longest name has 254 characters.
void DtUpdateMsg::setObjName(char const* name, bool resize) {
  unsigned long n = (name ? std::strlen(name) : 0) + 1;
  DtMsgCheckFits("object name size", n, 0xFF);
  if (!resize && n != nameSize()) DT_THROW(QORRti::DtInvalidInput, "name written in place must have the stored size");
  bool moved = n != nameSize();
  if (moved) resizeField(nameOffset(), nameSize(), n);
  storeNameSize(n);
  // Copies n bytes, the closing NUL included, after the field has been moved and its size stored.
  std::memcpy(bytes() + nameOffset(), name ? name : "", n);
  if (moved) restoreValues();
}

// These are two separate edits: with resize, each one that changes its field's size takes the
// values out and writes them back.
void DtUpdateMsg::setObjNameAndTag(char const* name, QORApi::VariableLengthData const& tag, bool resize) {
  setTag(tag, resize);
  setObjName(name, resize);
}

// The end is the offset just behind the name. Without a list no block is counted at all, while an
// empty list still adds the pad and the count.
int DtUpdateMsg::sizeWithAttrs(unsigned long end, DtMsgValueList const* values) const {
  if (!values) return static_cast<int>(end);
  end += attrAlignPaddingSize(end);
  return static_cast<int>(end + sizeNeededForNetAttrs(end, values->values().data(), values->size()));
}

// Counts the pad before the head, the head, the pad before the value and the value. In the 16-bit
// form at offset 34, a value of 5 bytes takes 4 for the head, which ends at 38, 2 of pad up to 40
// and 5 for the value: 11 in all.
unsigned long DtUpdateMsg::sizeNeededForNetAttr(unsigned long offset, unsigned long length) const {
  bool const big = myForm.bigForm();
  unsigned long size = attrAlignPaddingSize(offset) + (big ? 8 : 4);
  if (length >= 8)
    size += padTo(offset + size, 8);
  else if (!big && length >= 4)
    size += padTo(offset + size, 4);
  return size + length;
}

// Each entry is measured at its real offset in the message, since its pads depend on where the
// entry before it ended. Values too long for the form are not counted; setAttrRefs refuses them
// before it calls this.
unsigned long DtUpdateMsg::sizeNeededForNetAttrs(unsigned long offset, DtMsgValueRef const* values,
                                                 std::size_t count) const {
  unsigned long total = myForm.countWidth();
  for (std::size_t i = 0; i < count; ++i)
    if (values[i].length <= myForm.maxValueLength()) total += sizeNeededForNetAttr(offset + total, values[i].length);
  return total;
}

// Sizes the message to end exactly behind the block. The block's place is taken as an offset from
// the message's start, because a pointer into the buffer need not outlive changeSize.
void DtUpdateMsg::adjustBufferForAttrs(DtMsgValueRef const* values, std::size_t count) {
  unsigned long const offset = static_cast<unsigned long>(
      (myForm.bigForm() ? reinterpret_cast<char*>(netBigAttrs()) : reinterpret_cast<char*>(netAttrs())) - bytes());
  unsigned long const size = offset + sizeNeededForNetAttrs(offset, values, count);
  DtMsgCheckFits("message size", size, 0x7FFFFFFFul);
  changeSize(static_cast<int>(size));
}

// Writes into room that is already sized and with values already checked: the casts to 16 bits
// would otherwise cut handles and lengths silently. The pads must come to the same bytes as
// sizeNeededForNetAttr counts.
void DtUpdateMsg::fillNetAttrs(DtNetAttrs* block, DtMsgValueRef const* values, std::size_t count) {
  char* const b = bytes();
  char* p = reinterpret_cast<char*>(block) + 2;
  for (std::size_t i = 0; i < count; ++i) {
    for (char* const entryAt = nextNetAttr(p); p < entryAt;) *p++ = 0;
    DtNetAttrValue* entry = reinterpret_cast<DtNetAttrValue*>(p);
    entry->myHandle = static_cast<unsigned short>(values[i].handle);
    entry->myLength = static_cast<unsigned short>(values[i].length);
    // Asked for only after myLength is stored, since the value's alignment depends on its length.
    char* value = entry->valuePtr(b);
    // Steps over the 4-byte head and zeroes the pad up to the value, so no old buffer content is
    // sent.
    for (p += 4; p < value;) *p++ = 0;
    // An empty value may come with a null pointer, which memcpy must not be given even for zero
    // bytes.
    if (values[i].length) std::memcpy(value, values[i].data, values[i].length);
    p = value + values[i].length;
  }
  block->myNumAttrs = static_cast<unsigned short>(count);
}

// The counterpart for the 32-bit form: a 4-byte count and 8-byte heads. Values of 8 bytes or more
// start on a multiple of 8, shorter ones directly behind the head.
void DtUpdateMsg::fillNetBigAttrs(DtNetBigAttrs* block, DtMsgValueRef const* values, std::size_t count) {
  char* const b = bytes();
  block->myNumAttrs = static_cast<unsigned int>(count);
  char* p = reinterpret_cast<char*>(block) + 4;
  for (std::size_t i = 0; i < count; ++i) {
    for (char* const entryAt = nextNetBigAttr(p); p < entryAt;) *p++ = 0;
    DtNetBigAttrValue* entry = reinterpret_cast<DtNetBigAttrValue*>(p);
    entry->myHandle = static_cast<unsigned int>(values[i].handle);
    entry->myLength = static_cast<unsigned int>(values[i].length);
    char* value = entry->valuePtr(b);
    for (p += 8; p < value;) *p++ = 0;
    if (values[i].length) std::memcpy(value, values[i].data, values[i].length);
    p = value + values[i].length;
  }
}

void DtUpdateMsg::setAttrRefs(DtMsgValueRef const* values, std::size_t count, bool resize) {
  // A value the form cannot carry is refused before anything is written: left out of the message (the 16-bit
  // form's value above 65535 bytes) it was lost while the update reported success.
  myForm.checkValues(values, count, 0xFFFFFFFFul, "attribute");
  // Values set aside by an earlier resizeField are obsolete now; kept, they would overwrite the
  // new ones at the next restoreValues.
  myPending.reset();
  unsigned long const nameEnd = nameOffset() + nameSize();
  unsigned long const offset = nameEnd + attrAlignPaddingSize(nameEnd);
  if (resize) {
    adjustBufferForAttrs(values, count);
  } else if (offset + sizeNeededForNetAttrs(offset, values, count) > static_cast<unsigned long>(length())) {
    // Written in place, the block must fit: else it would run past the message's bytes.
    DT_THROW(QORRti::DtInvalidInput, "values written in place must fit the message");
  }
  // Zeroes the gap between the name and the block. This has to follow the size check or the
  // resize, which make sure that these bytes belong to the message.
  std::memset(bytes() + nameEnd, 0, static_cast<std::size_t>(offset - nameEnd));
  if (myForm.bigForm())
    fillNetBigAttrs(netBigAttrs(), values, count);
  else
    fillNetAttrs(netAttrs(), values, count);
}

// Prints no time, and so leaves the factory unnamed; the time-stamped update adds it after this.
void DtUpdateMsg::printData(DtLogicalTimeFactory*) const {
  if (theChannelIncluded) DtMsgPrintAttribute("Channel", channel());
  DtMsgPrintAttribute("ObjectHandle", objHandle());
  DtMsgPrintAttribute("ObjectName", objName().string());
  DtMsgPrintAttribute("Class", classHandle());
  DtMsgPrintAttribute("Transport", transportType() ? "Reliable" : "BestEffort");
  DtMsgPrintAttribute("Order", orderType() ? "TimeStamp" : "Receive");
  if (hasTime()) DtMsgPrintAttribute("SerialNumber", serialNumber());
#if defined(QOR_LRC_13)
  QORApi::VariableLengthData const& t = tag();
  DtMsgPrintTextTag("Tag", static_cast<char const*>(t.data()), t.size());
#else
  DtMsgPrintAttribute("Tag Size", tagSize());
  QORApi::VariableLengthData const& t = tag();
  QORRti::DtPrintAttributeHex(QORRti::DtVerbose, "Tag Bytes", t.data(), static_cast<int>(t.size()));
#endif
  // The values are printed through a hook that may be unset; the line is then simply left out.
  if (theValuePrinter) theValuePrinter(*this);
}

// The slow path for a fill that has found something out of range: it repeats the checks one by one
// so that the first offending field is named. The tag's limit is a parameter because the
// receive-order update stores that size in one byte and the time-stamped one in two.
void DtUpdateMsg::refuseFields(unsigned long objHandle, unsigned long classHandle, unsigned long nameLength,
                               unsigned long tagLength, unsigned long tagMax, unsigned long timeLength,
                               DtMsgValueRef const* values, std::size_t count) const {
  // The field that does not fit, named as the range checks name it.
  checkFits("object handle", objHandle, 0xFFFFFFFFul);
  checkFits("object class handle", classHandle, 0xFFFF);
  checkFits("object name size", nameLength, 0xFF);
  checkFits("tag size", tagLength, tagMax);
  checkFits("time size", timeLength, 0xFFFF);
  myForm.checkValues(values, count, 0xFFFFFFFFul, "attribute");
  // Reached when none of the single checks objects, so the caller can rely on not getting control
  // back.
  DT_THROW(QORRti::DtInvalidInput, "update fields out of range");
}

// --- DtUpdateRoMsg: 24 object, 28 class, 30 tag size, 31 name size, [32 channel]

DtUpdateRoMsg::DtUpdateRoMsg(QORRti::DtBufferPlaceHolder* holder) {
  // The one byte behind the head is the empty name's NUL. Its size is recorded as 1, or the end of
  // the name, and with it the value block, would be taken one byte too early.
  layOutEmpty(variableStart() + 1, kindNow(), holder)[31] = 1;  // the name field holds its NUL
}

void DtUpdateRoMsg::setRefs(unsigned long objHandle, char const* name, unsigned long classHandle,
                            DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                            QORApi::VariableLengthData const& tag) {
  fillInline(objHandle, name, classHandle, values, count, channel, tag);
}

void DtUpdateRoMsg::setClassHandle(unsigned long handle) {
  // Refused rather than cut: 65537 in the 16-bit field would name class 1.
  DtMsgCheckFits("object class handle", handle, 0xFFFF);
  setFieldAt(*this, 28, 2, handle);
}
void DtUpdateRoMsg::setObjHandle(unsigned long handle) { setFieldAt(*this, 24, 4, handle); }
unsigned long DtUpdateRoMsg::nameSize() const { return fieldAt(*this, 31, 1); }
// One byte here, two in the time-stamped update, so a receive-order update carries at most 255 tag
// bytes.
unsigned long DtUpdateRoMsg::tagSize() const { return fieldAt(*this, 30, 1); }
// Stores the number alone; moving the bytes behind the field is up to setObjName, which calls this
// after the move. The same holds for the tag size and writeTag.
void DtUpdateRoMsg::storeNameSize(unsigned long size) { setFieldAt(*this, 31, 1, size); }
void DtUpdateRoMsg::storeTagSize(unsigned long size) { setFieldAt(*this, 30, 1, size); }

// Adds one for the name's NUL, also for a null name. Without a channel, a tag of 3 bytes and the
// name "A1" give 32 + 3 + 2 + 1 = 38 when no values are passed.
int DtUpdateRoMsg::minSize(DtMsgValueList const* values, char const* name,
                           QORApi::VariableLengthData const& tag) const {
  return sizeWithAttrs(variableStart() + tag.size() + (name ? std::strlen(name) : 0) + 1, values);
}

// --- DtUpdateTsoMsg: 24 object, 28 serial, 32 time size, 34 class, 36 tag size, 38 order, 39 name size,
// [40 channel]

DtUpdateTsoMsg::DtUpdateTsoMsg(QORRti::DtBufferPlaceHolder* holder) {
  // Marks the message as carrying a time; without the mark time() returns null whatever bytes are
  // there.
  setHasTime(true);
  layOutEmpty(variableStart() + 1, kindNow(), holder)[39] = 1;  // the name field holds its NUL
}

void DtUpdateTsoMsg::setRefs(unsigned long objHandle, char const* name, unsigned long classHandle,
                             DtMsgValueRef const* values, std::size_t count, unsigned long channel,
                             unsigned long orderType, QORApi::LogicalTime const& time,
                             QORApi::VariableLengthData const& tag, unsigned long serial) {
  fillInline(objHandle, name, classHandle, values, count, channel, orderType, time, tag, serial);
}

void DtUpdateTsoMsg::setClassHandle(unsigned long handle) {
  DtMsgCheckFits("object class handle", handle, 0xFFFF);
  setFieldAt(*this, 34, 2, handle);
}
void DtUpdateTsoMsg::setObjHandle(unsigned long handle) { setFieldAt(*this, 24, 4, handle); }
unsigned long DtUpdateTsoMsg::nameSize() const { return fieldAt(*this, 39, 1); }
unsigned long DtUpdateTsoMsg::tagSize() const { return fieldAt(*this, 36, 2); }
// Two bytes wide, while the time-stamped interaction stores its time size in one.
unsigned long DtUpdateTsoMsg::timeSize() const { return fieldAt(*this, 32, 2); }
void DtUpdateTsoMsg::setSerialNumber(unsigned long serial) { setFieldAt(*this, 28, 4, serial); }
unsigned long DtUpdateTsoMsg::serialNumber() const { return fieldAt(*this, 28, 4); }
unsigned long DtUpdateTsoMsg::orderType() const { return fieldAt(*this, 38, 1); }
void DtUpdateTsoMsg::setOrderType(unsigned long order) { setFieldAt(*this, 38, 1, order); }
void DtUpdateTsoMsg::storeNameSize(unsigned long size) { setFieldAt(*this, 39, 1, size); }
void DtUpdateTsoMsg::storeTagSize(unsigned long size) { setFieldAt(*this, 36, 2, size); }
void DtUpdateTsoMsg::storeTimeSize(unsigned long size) { setFieldAt(*this, 32, 2, size); }

// A null time counts as zero bytes, as a null name counts as its NUL alone.
int DtUpdateTsoMsg::minSize(QORApi::LogicalTime const* time, DtMsgValueList const* values, char const* name,
                            QORApi::VariableLengthData const& tag) const {
  return sizeWithAttrs(
      variableStart() + (time ? time->encodedLength() : 0) + tag.size() + (name ? std::strlen(name) : 0) + 1, values);
}

void DtUpdateTsoMsg::printData(DtLogicalTimeFactory* factory) const {
  DtUpdateMsg::printData(factory);
  // A peer's undecodable time is traced as such: the factory's exception would end the receive path's trace.
  try {
    printTime("Time", time(factory));
  } catch (QORApi::Exception const&) {
    DtMsgPrintAttribute("Time", "undecodable");
  }
}

// --- DtInteractionMsg

DtInteractionMsg::DtParamPrinter DtInteractionMsg::theParamPrinter = nullptr;

void DtInteractionMsg::setChannel(unsigned long channel) {
  if (theChannelIncluded) setFieldAt(*this, fixedSize(), 4, channel);
}

// Gives 0 when channels are off, where a read would return bytes of the next field.
unsigned long DtInteractionMsg::channel() const { return theChannelIncluded ? fieldAt(*this, fixedSize(), 4) : 0; }

// Depends on the offset as well as the length. At offset 33, a value of 5 bytes takes 1 + 4 + 2 +
// 5 = 12 in the 16-bit form, and 3 + 8 + 5 = 16 in the 32-bit form, which aligns only values of 8
// bytes or more.
unsigned long DtInteractionMsg::sizeNeededForNetParam(unsigned long offset, unsigned long length) const {
  bool const big = myForm.bigForm();
  unsigned long size = paramAlignPaddingSize(offset) + (big ? 8 : 4);
  if (length >= 8)
    size += padTo(offset + size, 8);
  else if (!big && length >= 4)
    size += padTo(offset + size, 4);
  return size + length;
}

// Must agree byte for byte with the two fills below: both the resize and the in-place check of
// setParamRefs rely on this sum.
unsigned long DtInteractionMsg::sizeNeededForNetParams(unsigned long offset, DtMsgValueRef const* values,
                                                       std::size_t count) const {
  unsigned long total = myForm.countWidth();
  for (std::size_t i = 0; i < count; ++i)
    if (values[i].length <= myForm.maxValueLength()) total += sizeNeededForNetParam(offset + total, values[i].length);
  return total;
}

void DtInteractionMsg::adjustBufferForParams(DtMsgValueRef const* values, std::size_t count) {
  unsigned long const offset = static_cast<unsigned long>((myForm.bigForm() ? netBigParams() : netParams()) - bytes());
  unsigned long const size = offset + sizeNeededForNetParams(offset, values, count);
  DtMsgCheckFits("message size", size, 0x7FFFFFFFul);
  changeSize(static_cast<int>(size));
}

// Needs checked values and a message already sized for them. Offsets are taken from the message's
// start, not from memory addresses, so the layout does not depend on where the buffer lies.
void DtInteractionMsg::fillNetParams(DtNetParams* block, DtMsgValueRef const* values, std::size_t count) {
  char* const b = bytes();
  char* p = reinterpret_cast<char*>(block) + 2;
  for (std::size_t i = 0; i < count; ++i) {
    while ((p - b) & 1) *p++ = 0;
    DtNetParamValue* entry = reinterpret_cast<DtNetParamValue*>(p);
    entry->myHandle = static_cast<unsigned short>(values[i].handle);
    entry->myLength = static_cast<unsigned short>(values[i].length);
    char* value = entry->valuePtr(b);
    for (p += 4; p < value;) *p++ = 0;
    if (values[i].length) std::memcpy(value, values[i].data, values[i].length);
    p = value + values[i].length;
  }
  // The count can go in last, as nothing in the loop reads it.
  block->myNumParams = static_cast<unsigned short>(count);
}

void DtInteractionMsg::fillNetBigParams(DtNetBigParams* block, DtMsgValueRef const* values, std::size_t count) {
  char* const b = bytes();
  block->myNumParams = static_cast<unsigned int>(count);
  char* p = reinterpret_cast<char*>(block) + 4;
  for (std::size_t i = 0; i < count; ++i) {
    while ((p - b) & 3) *p++ = 0;
    DtNetBigParamValue* entry = reinterpret_cast<DtNetBigParamValue*>(p);
    // The handle word carries the parameter handle's low 16 bits.
    entry->myHandle = static_cast<unsigned int>(values[i].handle & 0xFFFFu);
    // The length keeps all 32 bits and must be stored before valuePtr, which places the value by
    // it.
    entry->myLength = static_cast<unsigned int>(values[i].length);
    char* value = entry->valuePtr(b);
    for (p += 8; p < value;) *p++ = 0;
    if (values[i].length) std::memcpy(value, values[i].data, values[i].length);
    p = value + values[i].length;
  }
}

void DtInteractionMsg::setParamRefs(DtMsgValueRef const* values, std::size_t count, bool adjust) {
  // A value or handle the form cannot carry is refused before anything is written: left out of the message (the
  // 16-bit form's value above 65535 bytes) it was lost while the send reported success.
  myForm.checkValues(values, count, 0xFFFF, "parameter");
  // Drops values that a field change had set aside, so that they cannot replace the new ones
  // later.
  myPending.reset();
  if (adjust) {
    adjustBufferForParams(values, count);
  } else {
    unsigned long const offset =
        static_cast<unsigned long>((myForm.bigForm() ? netBigParams() : netParams()) - bytes());
    // Written in place, the block must fit: else it would run past the message's bytes.
    if (offset + sizeNeededForNetParams(offset, values, count) > static_cast<unsigned long>(length()))
      DT_THROW(QORRti::DtInvalidInput, "values written in place must fit the message");
  }
  // Taken after the message has been resized, as are the block pointers below: all of them point
  // into its buffer.
  char* const tagEnd = tagPtr() + tagFieldSize();
  if (myForm.bigForm()) {
    char* const block = netBigParams();
    // Clears the gap between the tag's padded field and the block, which neither writeTag nor the
    // fill of the values covers.
    std::memset(tagEnd, 0, static_cast<std::size_t>(block - tagEnd));
    fillNetBigParams(reinterpret_cast<DtNetBigParams*>(block), values, count);
  } else {
    char* const block = netParams();
    std::memset(tagEnd, 0, static_cast<std::size_t>(block - tagEnd));
    fillNetParams(reinterpret_cast<DtNetParams*>(block), values, count);
  }
}

// Prints the time here when there is one, so the time-stamped interaction needs no addition of its
// own.
void DtInteractionMsg::printData(DtLogicalTimeFactory* factory) const {
  if (theChannelIncluded) DtMsgPrintAttribute("Channel", channel());
  DtMsgPrintAttribute("Class", handle());
  DtMsgPrintAttribute("Transport", transportType() ? "Reliable" : "BestEffort");
  DtMsgPrintAttribute("Order", orderType() ? "TimeStamp" : "Receive");
  if (hasTime()) {
    DtMsgPrintAttribute("SerialNumber", serialNumber());
    // A peer's undecodable time is traced as such: the factory's exception would end the receive path's trace.
    try {
      printTime("Time", time(factory));
    } catch (QORApi::Exception const&) {
      DtMsgPrintAttribute("Time", "undecodable");
    }
  }
#if defined(QOR_LRC_13)
  QORApi::VariableLengthData const& t = tag();
  DtMsgPrintTextTag("Tag", static_cast<char const*>(t.data()), t.size());
#else
  DtMsgPrintAttribute("Tag Size", tagSize());
  QORApi::VariableLengthData const& t = tag();
  QORRti::DtPrintAttributeHex(QORRti::DtVerbose, "Tag Bytes", t.data(), static_cast<int>(t.size()));
#endif
  if (theParamPrinter) theParamPrinter(*this);
}

// --- DtInteractionRoMsg: 24 class, 26 tag size, [28 channel]

DtInteractionRoMsg::DtInteractionRoMsg(QORRti::DtBufferPlaceHolder* holder) {
  // The null list leaves the value block out altogether; the message starts as its head and the
  // default tag.
  layOutEmpty(static_cast<unsigned long>(minSize(nullptr, theDefaultTag)), kindNow(), holder);
}

void DtInteractionRoMsg::setRefs(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count,
                                 QORApi::VariableLengthData const& tag, unsigned long channel) {
  // The case number is 4 for the 32-bit form, plus 2 with a channel, plus 1 for network order: the
  // 32-bit form without a channel in network order is 5 and runs fill<true, false, true>. The
  // channel switch is read just once, so one fill cannot mix two layouts.
  DT_VALUE_FILL_DISPATCH(myForm.bigForm(), theChannelIncluded, fill, (classHandle, values, count, tag, channel))
}

template <bool Big, bool Channel, bool Net>
void DtInteractionRoMsg::fill(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count,
                              QORApi::VariableLengthData const& tag, unsigned long channel) {
  using Form = FixedForm<Big>;
  using Put = FixedStores<Net>;
  unsigned long const tagLength = tag.size();
  unsigned long const tagAt = 28 + (Channel ? 4 : 0);
  // The tag starts on a multiple of 4, so its padded end is already aligned for the block. In the
  // 32-bit form without a channel, a tag of 5 bytes gives 28 + 8 = 36 for both.
  unsigned long const end = tagAt + Form::up(tagLength, Form::align);  // the tag field is padded by its size
  unsigned long const block = Form::up(end, Form::align);
  unsigned long blockBytes;
  // The handle limit is 16 bits in both forms, although the 32-bit form has a wider handle field.
  bool const sound = Form::measure(block, values, count, 0xFFFF, blockBytes);
  // The conditions are joined with | so that the usual case costs a single branch. The checks
  // inside only find out which field to name.
  if (__builtin_expect(!sound | (classHandle > 0xFFFF) | (tagLength > 0xFFFF), 0)) {
    checkFits("interaction class handle", classHandle, 0xFFFF);
    checkFits("tag size", tagLength, 0xFFFF);
    myForm.checkValues(values, count, 0xFFFF, "parameter");
    DT_THROW(QORRti::DtInvalidInput, "interaction fields out of range");
  }
  // The first step that changes the message: whatever is refused above leaves it as it was.
  char* b = layOutFresh(block + blockBytes, Channel ? DtDdmInteractionRoMsgKind : DtInteractionRoMsgKind, Put());
  Put::u16(b + 24, classHandle);
  Put::u16(b + 26, tagLength);
  if (Channel) Put::u32(b + 28, channel);
  if (tagLength) copyValue(b + tagAt, static_cast<char const*>(tag.data()), tagLength);
  // Writes a fixed 2 or 4 zeros from the tag's end, which may run into the block's count. With 5
  // tag bytes at 28 in the 32-bit form they cover 33 to 36, and write() then stores the count over
  // 36.
  Form::padTo(b, tagAt + tagLength);
  Form::template write<Net>(b, block, values, count);
}

void DtInteractionRoMsg::setHandle(unsigned long handle) {
  // A class handle above the 16-bit field is refused: its low bits would deliver the interaction as another class.
  DtMsgCheckFits("interaction class handle", handle, 0xFFFF);
  setFieldAt(*this, 24, 2, handle);
}
unsigned long DtInteractionRoMsg::handle() const { return fieldAt(*this, 24, 2); }
unsigned long DtInteractionRoMsg::tagSize() const { return fieldAt(*this, 26, 2); }
// Stores the number only; neither the tag's bytes nor the fields behind it move.
void DtInteractionRoMsg::setTagSize(int size) { setFieldAt(*this, 26, 2, static_cast<unsigned long>(size)); }

// --- DtInteractionTsoMsg: 24 serial, 28 class, 32 order, 33 time size, 34 tag size, [36 channel]

DtInteractionTsoMsg::DtInteractionTsoMsg(QORRti::DtBufferPlaceHolder* holder) {
  setHasTime(true);
  layOutEmpty(static_cast<unsigned long>(minSize(nullptr, nullptr, theDefaultTag)), kindNow(), holder);
}

void DtInteractionTsoMsg::setRefs(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count,
                                  unsigned long orderType, QORApi::LogicalTime const& time,
                                  QORApi::VariableLengthData const& tag, unsigned long serial, unsigned long channel) {
  DT_VALUE_FILL_DISPATCH(myForm.bigForm(), theChannelIncluded, fill,
                         (classHandle, values, count, orderType, time, tag, serial, channel))
}

template <bool Big, bool Channel, bool Net>
void DtInteractionTsoMsg::fill(unsigned long classHandle, DtMsgValueRef const* values, std::size_t count,
                               unsigned long orderType, QORApi::LogicalTime const& time,
                               QORApi::VariableLengthData const& tag, unsigned long serial, unsigned long channel) {
  using Form = FixedForm<Big>;
  using Put = FixedStores<Net>;
  // The encoded length is asked for once and used for the layout, the size byte and the encoding
  // alike.
  unsigned long const timeLength = time.encodedLength();
  unsigned long const tagLength = tag.size();
  unsigned long const timeAt = 36 + (Channel ? 4 : 0);
  unsigned long const tagAt = timeAt + timeLength;
  // The tag is padded by its own length, not by its place, so the block may need a second pad. In
  // the 32-bit form without a channel, a time of 9 bytes puts the tag at 45; 5 tag bytes padded to
  // 8 end at 53, and the block starts at 56. The zeros then run from 50 to 55, more than one store
  // of padTo covers.
  unsigned long const end = tagAt + Form::up(tagLength, Form::align);  // the tag field is padded by its size
  unsigned long const block = Form::up(end, Form::align);
  unsigned long blockBytes;
  bool const sound = Form::measure(block, values, count, 0xFFFF, blockBytes);
  // The time is limited to 255 bytes because its size is stored in the single byte at 33.
  if (__builtin_expect(!sound | (classHandle > 0xFFFF) | (tagLength > 0xFFFF) | (timeLength > 0xFF), 0)) {
    checkFits("interaction class handle", classHandle, 0xFFFF);
    checkFits("tag size", tagLength, 0xFFFF);
    checkFits("time size", timeLength, 0xFF);
    myForm.checkValues(values, count, 0xFFFF, "parameter");
    DT_THROW(QORRti::DtInvalidInput, "interaction fields out of range");
  }
  char* b = layOutFresh(block + blockBytes, Channel ? DtDdmInteractionTsoMsgKind : DtInteractionTsoMsgKind, Put());
  Put::u32(b + 24, serial);
  // The class takes four bytes here against two in the receive-order message, though the check
  // above holds it to 16 bits in both.
  Put::u32(b + 28, classHandle);
  b[32] = static_cast<char>(orderType);
  b[33] = static_cast<char>(timeLength);
  Put::u16(b + 34, tagLength);
  if (Channel) Put::u32(b + 36, channel);
  // The time is encoded straight into the message, into exactly the room measured for it.
  if (timeLength) time.encode(b + timeAt, timeLength);
  if (tagLength) copyValue(b + tagAt, static_cast<char const*>(tag.data()), tagLength);
  // An odd time leaves the tag unaligned: the pads behind it may span more than one boundary.
  zeroPad(b, tagAt + tagLength, block);
  Form::template write<Net>(b, block, values, count);
}

void DtInteractionTsoMsg::setHandle(unsigned long handle) {
  // Refused above 16 bits, as in the receive-order message: the receiver reads the handle through a 16-bit mask.
  DtMsgCheckFits("interaction class handle", handle, 0xFFFF);
  setFieldAt(*this, 28, 4, handle);
}
// Gives the low 16 bits, so whatever the upper half of the field holds is ignored.
unsigned long DtInteractionTsoMsg::handle() const { return fieldAt(*this, 28, 4) & 0xFFFFu; }
unsigned long DtInteractionTsoMsg::tagSize() const { return fieldAt(*this, 34, 2); }
unsigned long DtInteractionTsoMsg::timeSize() const { return fieldAt(*this, 33, 1); }
void DtInteractionTsoMsg::setSerialNumber(unsigned long serial) { setFieldAt(*this, 24, 4, serial); }
unsigned long DtInteractionTsoMsg::serialNumber() const { return fieldAt(*this, 24, 4); }
unsigned long DtInteractionTsoMsg::orderType() const { return fieldAt(*this, 32, 1); }
void DtInteractionTsoMsg::setOrderType(unsigned long order) { setFieldAt(*this, 32, 1, order); }
void DtInteractionTsoMsg::setTagSize(int size) { setFieldAt(*this, 34, 2, static_cast<unsigned long>(size)); }
void DtInteractionTsoMsg::setTimeSize(int size) { setFieldAt(*this, 33, 1, static_cast<unsigned long>(size) & 0xFFu); }

void DtInteractionTsoMsg::printData(DtLogicalTimeFactory* factory) const { DtInteractionMsg::printData(factory); }
