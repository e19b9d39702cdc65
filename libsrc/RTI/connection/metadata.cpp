/*
 * Reads and edits the metadata trailer that follows a message's body. Each item is laid out as
 * padding, payload, an optional odd byte and then its header, so a walk starts at the last bytes
 * of the image and goes from the newest item down to the oldest. Lookups share the bounds-checked
 * walk in firstItem, nextItem and findType. Headers lie in the image in wire order and are
 * converted to host order for use. Removal slides newer items down through compact, first as a
 * trial and then for real. Growing the trailer needs a DtRtiMsg; a bare image can just be read,
 * changed in place or shortened.
 */
#include "metadata.h"

#include <QOR/qzutil/qzNetTypes.h>

#include <cstring>
#include <vector>

#include "rtiMsg.h"

// A new message holds room for the largest trailer from the start (DtRtiMsg::initDtRtiMsg).
static_assert(DtRtiMetadata::theMaxMetadataBufferSize == static_cast<unsigned int>(DtRtiMsgMetadataRoom),
              "the message room is the largest metadata trailer");

namespace {

unsigned int const theHeaderSize = DtRtiMsgHeaderSize;
// The smallest image that can hold a body-less header and one item header.
unsigned long const theMinImageWithTrailer = theHeaderSize + sizeof(DtMetadataHeader_s);

// The total length is the first field of the image. It is copied out with memcpy, so the image
// needs no particular alignment.
unsigned long statedLength(char const* image) {
  QORRti::DtNetU32 total;
  std::memcpy(&total, image, sizeof total);
  return static_cast<unsigned int>(total);
}

void writeLength(char* image, unsigned long length) {
  QORRti::DtNetU32 total(static_cast<unsigned int>(length));
  std::memcpy(image, &total, sizeof total);
}

// The length to walk: the stated total length, or 0 (no trailer) when the image is missing or the bytes
// really there cannot hold what the header states.
unsigned long walkLength(char const* image, unsigned long available) {
  if (!image || available < theMinImageWithTrailer) return 0;
  unsigned long total = statedLength(image);
  // A stated length that is too small passes here and is refused by hasTrailer, which requires
  // room for a message header and one item header.
  return total <= available ? total : 0;
}

bool hasTrailer(char const* image, unsigned long length) {
  // The length test has to precede the flag test, which reads from the message header.
  return image && length >= theMinImageWithTrailer && (DtRtiMsg::flags(image) & DtNetMsgHeader::DtMetadataFlag);
}

// One item found by a walk: where its header lies, the header in host order and its extent before the header.
struct Item {
  unsigned long headerAt;
  DtMetadataHeader_s host;
  unsigned long extent;
};

// The item whose header is at `at`, when it lies wholly between the message header and the image's end.
bool itemAt(char const* image, unsigned long length, unsigned long at, Item& item) {
  if (at < theHeaderSize || at + sizeof(DtMetadataHeader_s) > length) return false;
  DtMetadataHeader_s raw;
  std::memcpy(&raw, image + at, sizeof raw);
  DtRtiMetadata::transmogrifyHeader(raw, item.host);
  item.headerAt = at;
  item.extent = DtRtiMetadata::metadataSize(item.host);
  // The payload, padding and odd byte must also fit behind the message header. The item has been
  // filled in by now even when the result is false, so callers may use it on true alone.
  return at >= theHeaderSize + item.extent;
}

bool firstItem(char const* image, unsigned long length, Item& item) {
  // The newest item's header is the last thing in the image. hasTrailer has made sure that the
  // subtraction cannot wrap.
  return hasTrailer(image, length) && itemAt(image, length, length - sizeof(DtMetadataHeader_s), item);
}

// The older item's header ends where this item's extent begins. With a header at 100 and an extent
// of 12 the step is 16, so the older header is at 84 and fills bytes 84 to 87. The more bit
// decides whether there is an older item at all.
bool nextItem(char const* image, unsigned long length, Item& item) {
  if (!item.host.more()) return false;
  unsigned long step = item.extent + sizeof(DtMetadataHeader_s);
  // The offsets are unsigned, so a step larger than headerAt would wrap to a huge offset.
  if (item.headerAt < step) return false;
  return itemAt(image, length, item.headerAt - step, item);
}

// The newest item of the type. Every step moves at least 4 bytes down, so the walk ends.
bool findType(char const* image, unsigned long length, DtMetadataTypes_e type, Item& item) {
  for (bool ok = firstItem(image, length, item); ok; ok = nextItem(image, length, item)) {
    if (item.host.type() == static_cast<unsigned int>(type)) return true;
  }
  return false;
}

// The pointer leads into the image itself, where the fields are in wire order; they need
// transmogrifyHeader before they are read.
DtMetadataHeader_s* headerPtr(char const* image, Item const& item) {
  return reinterpret_cast<DtMetadataHeader_s*>(const_cast<char*>(image) + item.headerAt);
}

bool locateIn(char const* image, unsigned long length, DtMetadataTypes_e type, void** payload, unsigned& size) {
  Item item;
  if (!findType(image, length, type, item)) return false;
  char* base = const_cast<char*>(image);
  // The payload lies before the odd byte: with a header at 100, an odd byte and 7 payload bytes,
  // it starts at 92. An item without a length has its value in the header's size word, so the
  // payload is those 2 bytes, still in wire order. Both outputs stay untouched when the type is
  // not found.
  if (item.host.hasLength()) {
    *payload = base + item.headerAt - item.host.oddByte() - item.host.payloadLength();
    size = item.host.payloadLength();
  } else {
    *payload = base + item.headerAt + 2;
    size = 2;
  }
  return true;
}

// Bytes that bring an offset up to a multiple of the alignment class + 1.
unsigned int paddingFor(unsigned long offset, unsigned int alignmentClass) {
  // Offset 45 with class 3 has alignment 4 and needs 3 bytes to reach 48. Offset 48 needs none,
  // which is what the outer modulo is for.
  unsigned long alignment = alignmentClass + 1ul;
  return static_cast<unsigned int>((alignment - offset % alignment) % alignment);
}

}  // namespace

// The length is checked once, here, since refresh does nothing without a message. An image that
// does not hold what it states gets length 0, and all later lookups then find nothing.
DtRtiMetadata::DtRtiMetadata(char* image, DtMetadataTypes_e type, unsigned long available)
    : myMsg(nullptr),
      myMsgAddr(image),
      myMsgLen(static_cast<unsigned>(walkLength(image, available))),
      myStartAddr(nullptr),
      mySize(0),
      myCopyEnabled(true),
      myMetaDataType(type),
      myPayloadAlignment(0) {}

DtRtiMetadata::DtRtiMetadata(DtRtiMsg* msg, DtMetadataTypes_e type)
    : myMsg(msg),
      myMsgAddr(nullptr),
      myMsgLen(0),
      myStartAddr(nullptr),
      mySize(0),
      myCopyEnabled(true),
      myMetaDataType(type),
      myPayloadAlignment(0) {
  refresh();
}

// Neither the message nor the image is owned, so nothing is freed.
DtRtiMetadata::~DtRtiMetadata() {
  myMsgAddr = nullptr;
  myMsg = nullptr;
}

// Called at the start of most operations, because the message can change its bytes and length
// between calls. A message without bytes or shorter than its header gets length 0, which makes the
// walks find nothing.
void DtRtiMetadata::refresh() const {
  if (!myMsg) return;
  myMsgAddr = myMsg->bytes();
  myMsgLen =
      myMsgAddr && myMsg->length() >= static_cast<int>(theHeaderSize) ? static_cast<unsigned>(myMsg->length()) : 0u;
}

DtMetadataHeader_s DtRtiMetadata::readHeader(char const* where) {
  DtMetadataHeader_s raw, host;
  std::memcpy(&raw, where, sizeof raw);
  transmogrifyHeader(raw, host);
  return host;
}

void DtRtiMetadata::writeHeaderAt(char* where, DtMetadataHeader_s const& host) {
  // The conversion takes its source by non-const reference, hence the local copy.
  DtMetadataHeader_s copy = host, raw;
  reverseTransmogrifyHeader(copy, raw);
  std::memcpy(where, &raw, sizeof raw);
}

bool DtRtiMetadata::locate(void** payload, unsigned& length) const {
  refresh();
  return locateIn(myMsgAddr, myMsgLen, myMetaDataType, payload, length);
}

// Changes control bits of the newest item of this type in place. No bytes move, so the length and
// the other items stay as they are.
bool DtRtiMetadata::rewriteControl(unsigned clear, unsigned set) {
  refresh();
  Item item;
  if (!findType(myMsgAddr, myMsgLen, myMetaDataType, item)) return false;
  item.host.myControl = static_cast<unsigned short>((item.host.myControl & ~clear) | set);
  writeHeaderAt(myMsgAddr + item.headerAt, item.host);
  return true;
}

// Clears the nine type bits and keeps the length flag, alignment, copy and more bits, so that
// walks still step over the item correctly.
bool DtRtiMetadata::nullify() { return rewriteControl(0x1FFu, 0); }

int DtRtiMetadata::closeGap(char* gap, std::list<DtMetadataHeader_s*>& items, bool clearMore, unsigned newLength) {
  unsigned oldLength = myMsgLen, planned = newLength;
  // The trial run works on a separate length and writes nothing, so a refused move leaves the
  // image as it was. The second run starts again from the caller's newLength, because compact
  // adjusts the length it is given.
  if (!compact(gap, items, clearMore, false, planned, oldLength)) return 0;
  compact(gap, items, clearMore, true, newLength, oldLength);
  myMsgLen = newLength;
  writeLength(myMsgAddr, newLength);
  int removed = static_cast<int>(oldLength - newLength);
  // The image already states the new length here; the message object is told how many bytes went,
  // and refresh then reads its length again.
  if (myMsg && removed > 0) myMsg->removeMetadata(static_cast<unsigned>(removed));
  refresh();
  return removed;
}

int DtRtiMetadata::remove() {
  refresh();
  Item item;
  std::list<DtMetadataHeader_s*> newer;
  bool found = false;
  for (bool ok = firstItem(myMsgAddr, myMsgLen, item); ok; ok = nextItem(myMsgAddr, myMsgLen, item)) {
    if (item.host.type() == static_cast<unsigned int>(myMetaDataType)) {
      found = true;
      break;
    }
    // The walk runs from newest to oldest, so adding at the front leaves the list in ascending
    // order, as compact needs it.
    newer.push_front(headerPtr(myMsgAddr, item));
  }
  if (!found) return 0;
  // When the oldest item goes, the next newer one becomes the oldest and must lose its more bit,
  // or a walk would read on into the body.
  bool wasOldest = !item.host.more();
  // This takes off the item with its padding, odd byte and header. compact corrects the figure for
  // padding that changes in the items it moves.
  unsigned newLength = myMsgLen - static_cast<unsigned>(item.extent + sizeof(DtMetadataHeader_s));
  int removed = closeGap(myMsgAddr + item.headerAt - item.extent, newer, wasOldest, newLength);
  // The last item gone: a reader must not take the end of the body for an item header.
  if (removed > 0 && wasOldest && newer.empty()) DtRtiMsg::netHeader(myMsgAddr)->setMetadataInMessage(false);
  return removed;
}

// Removes the Null items when at least one has a kept item newer than it. Null items that have no
// kept item after them give no reason to move anything, so the trailer then stays unchanged and
// the result is 0.
int DtRtiMetadata::purge() {
  refresh();
  Item item;
  std::list<DtMetadataHeader_s*> kept;
  unsigned length = myMsgLen;
  char* gap = nullptr;
  bool keptSeen = false, moveNeeded = false, oldestIsNull = false;
  for (bool ok = firstItem(myMsgAddr, myMsgLen, item); ok; ok = nextItem(myMsgAddr, myMsgLen, item)) {
    bool isNull = item.host.type() == static_cast<unsigned int>(DtMetadataNull);
    oldestIsNull = isNull;
    if (isNull) {
      length -= static_cast<unsigned>(item.extent + sizeof(DtMetadataHeader_s));
      // Overwritten at each older Null item, so it ends at the start of the oldest one. For Null,
      // A, Null, B from oldest to newest, both A and B slide down from the first Null, and A loses
      // its more bit.
      gap = myMsgAddr + item.headerAt - item.extent;
      if (keptSeen) moveNeeded = true;
    } else {
      kept.push_front(headerPtr(myMsgAddr, item));
      keptSeen = true;
    }
  }
  return moveNeeded ? closeGap(gap, kept, oldestIsNull, length) : 0;
}

unsigned DtRtiMetadata::compactMetadata(char* gapStart, std::list<DtMetadataHeader_s*>& items, bool clearMore) {
  unsigned length = myMsgLen;
  // A refused trial returns the old length with the image unchanged. The length is set again
  // before the real run because the trial has adjusted it.
  if (!compact(gapStart, items, clearMore, false, length, myMsgLen)) return myMsgLen;
  length = myMsgLen;
  compact(gapStart, items, clearMore, true, length, myMsgLen);
  myMsgLen = length;
  writeLength(myMsgAddr, length);
  return length;
}

// Moves the listed items down to gapStart, one behind the other, and works out their padding for
// the new offsets. The list must run from oldest to newest: each item ends no higher than before,
// so it cannot overwrite the next one. On entry length is the total to be corrected; it is
// assigned on success alone.
bool DtRtiMetadata::compact(char* gapStart, std::list<DtMetadataHeader_s*>& items, bool clearMore, bool apply,
                            unsigned& length, unsigned limit) {
  if (!myMsgAddr || !gapStart || gapStart < myMsgAddr + theHeaderSize) return false;
  unsigned long cursor = static_cast<unsigned long>(gapStart - myMsgAddr);
  long total = static_cast<long>(length);
  bool first = true;
  for (DtMetadataHeader_s* header : items) {
    unsigned long at = static_cast<unsigned long>(reinterpret_cast<char*>(header) - myMsgAddr);
    if (at < cursor) continue;  // older than the gap: stays where it is
    if (at + sizeof(DtMetadataHeader_s) > limit) limit = static_cast<unsigned>(at + sizeof(DtMetadataHeader_s));
    DtMetadataHeader_s host = readHeader(myMsgAddr + at);
    unsigned long newHeader = cursor;
    if (host.hasLength()) {
      unsigned int size = host.payloadLength();
      unsigned int pad = size != 0 ? paddingFor(cursor, host.alignmentClass()) : 0;
      unsigned long from = at - host.oddByte() - size;
      unsigned long to = cursor + pad;
      // A payload that would have to move up could run over its own header or the next item, so
      // the whole move is refused.
      if (to > from) return false;
      if (apply) {
        std::memmove(myMsgAddr + to, myMsgAddr + from, size);
        std::memset(myMsgAddr + cursor, 0, pad);
      }
      // The odd byte keeps the header on an even offset. With cursor 50, class 3 and 5 payload
      // bytes, 2 bytes of padding put the payload at 52, it ends at 57, one odd byte follows, the
      // header is at 58 and the cursor goes on to 62.
      unsigned long end = to + size;
      unsigned int odd = static_cast<unsigned int>(end & 1ul);
      newHeader = end + odd;
      if (apply && odd) myMsgAddr[end] = 0;
      total += static_cast<long>(pad) - static_cast<long>(host.padding());
      total += static_cast<long>(odd) - static_cast<long>(host.oddByte());
      // The low 11 bits keep the payload length, bit 11 is the odd byte and the top four bits are
      // the padding. The example above gives 0x2805.
      host.mySize = static_cast<unsigned short>((host.mySize & 0x07FFu) | (odd << 11) | (pad << 12));
    }
    // A value item has no room to record a byte before its header, so it goes exactly to the cursor.
    if (newHeader > at) return false;
    // Only the first item moved can have become the oldest one, so the others keep their more
    // bits.
    if (first && clearMore) host.myControl = static_cast<unsigned short>(host.myControl & ~0x8000u);
    first = false;
    if (apply) writeHeaderAt(myMsgAddr + newHeader, host);
    cursor = newHeader + sizeof(DtMetadataHeader_s);
  }
  if (total < static_cast<long>(theHeaderSize) || total > static_cast<long>(limit)) return false;
  length = static_cast<unsigned>(total);
  return true;
}

// Answers from the item in the trailer, so a missing item counts as not enabled.
bool DtRtiMetadata::isCopyEnabled() const {
  refresh();
  Item item;
  return findType(myMsgAddr, myMsgLen, myMetaDataType, item) && item.host.copy();
}

// Acts on an existing item; when there is none of this type, nothing changes.
void DtRtiMetadata::setCopyEnable(bool on) { rewriteControl(0x4000u, on ? 0x4000u : 0u); }

// Overwrites the value of an existing item or appends a new one. Just the low 16 bits are kept:
// 0x12345 is stored as 0x2345.
bool DtRtiMetadata::setLengthAsValue(unsigned value) {
  refresh();
  Item item;
  if (findType(myMsgAddr, myMsgLen, myMetaDataType, item)) {
    // The size word of an item with length describes the trailer; a value there would break every walk.
    if (item.host.hasLength()) return false;
    item.host.mySize = static_cast<unsigned short>(value & 0xFFFFu);
    writeHeaderAt(myMsgAddr + item.headerAt, item.host);
    return true;
  }
  if (!myMsg) {
    QORRti::DtInfo("Cannot add metadata (type = %u) ", static_cast<unsigned>(myMetaDataType));
    QORRti::DtInfo << " without DtRtiMsg object. Ignoring set operation." << std::endl;
    return false;
  }
  // A value item cannot record an alignment byte before its header: a Null item absorbs it instead.
  if (myMsg->length() % 2 != 0) {
    DtMetadataTypes_e const nullType = DtMetadataNull;
    // The temporary works on the same message, so its Null item makes that message longer and the
    // value item follows behind it.
    DtRtiMetadata null(myMsg, nullType);
    null.myPayloadAlignment = 1;
    if (!null.addItem(0, 1)) return false;
  }
  char* start = nullptr;
  unsigned int alignment = 0, odd = 0;
  bool more = myMsg->addMetadata(&start, sizeof(DtMetadataHeader_s), &alignment, &odd);
  refresh();
  DtMetadataHeader_s host;
  // The 0x200 bit that addItem sets for items with a length stays clear here; it tells readers to
  // take the size word as the value.
  host.myControl = static_cast<unsigned short>((static_cast<unsigned>(myMetaDataType) & 0x1FFu) |
                                               (myCopyEnabled ? 0x4000u : 0u) | (more ? 0x8000u : 0u));
  host.mySize = static_cast<unsigned short>(value & 0xFFFFu);
  writeHeaderAt(start, host);
  myStartAddr = start;
  return true;
}

// An item with a length is refused, since its size word holds layout and not a value. The output
// is written on success alone.
bool DtRtiMetadata::getLengthAsValue(unsigned& value) const {
  refresh();
  Item item;
  if (!findType(myMsgAddr, myMsgLen, myMetaDataType, item) || item.host.hasLength()) return false;
  value = item.host.mySize;
  return true;
}

// Appends an item and returns where its payload goes; filling it is left to the caller. The size
// word has 11 bits for the length, so it must not exceed 2047, and payloadForWrite checks the
// limit before it calls this.
char* DtRtiMetadata::addItem(unsigned length, unsigned alignmentClass) {
  if (!myMsg) return nullptr;
  char* start = nullptr;
  // pad goes in as the alignment class and comes back as the number of padding bytes.
  unsigned int pad = alignmentClass, odd = 0;
  bool more = myMsg->addMetadata(&start, length + static_cast<unsigned>(sizeof(DtMetadataHeader_s)), &pad, &odd);
  refresh();
  // An empty payload records its alignment byte as the odd byte.
  if (length == 0) {
    odd = pad;
    pad = 0;
  }
  DtMetadataHeader_s host;
  host.myControl =
      static_cast<unsigned short>(static_cast<unsigned>(myMetaDataType) | 0x200u | ((alignmentClass & 0xFu) << 10) |
                                  (myCopyEnabled ? 0x4000u : 0u) | (more ? 0x8000u : 0u));
  // A length of 10 with padding 3 and no odd byte gives 0x300A.
  host.mySize = static_cast<unsigned short>((length & 0x7FFu) | ((odd & 1u) << 11) | ((pad & 0xFu) << 12));
  // The header follows the payload and its odd byte. With an empty payload the alignment byte lies
  // before start, so the header goes to start itself.
  writeHeaderAt(start + length + (length != 0 ? odd : 0), host);
  myStartAddr = start;
  return start;
}

char* DtRtiMetadata::payloadOf(unsigned& length) const {
  refresh();
  Item item;
  if (!findType(myMsgAddr, myMsgLen, myMetaDataType, item) || !item.host.hasLength()) return nullptr;
  length = item.host.payloadLength();
  return myMsgAddr + item.headerAt - item.host.oddByte() - length;
}

char* DtRtiMetadata::payloadForWrite(unsigned length, char const* warning) {
  refresh();
  Item item;
  if (findType(myMsgAddr, myMsgLen, myMetaDataType, item)) {
    // An existing item is reused when its length matches exactly. Another length would mean moving
    // the newer items, so the result is null and the item stays as it is.
    if (!item.host.hasLength() || item.host.payloadLength() != length) return nullptr;
    myStartAddr = myMsgAddr + item.headerAt - item.host.oddByte() - length;
    return myStartAddr;
  }
  if (length > theMaxPayloadSize) {
    QORRti::DtWarn("Metadata item of type %u: a payload of %u bytes exceeds the %u bytes an item can hold.\n",
                   static_cast<unsigned>(myMetaDataType), length, theMaxPayloadSize);
    return nullptr;
  }
  if (!myMsg) {
    // A null warning makes the failure silent; the caller still sees the null result.
    if (warning) QORRti::DtWarn << warning << std::endl;
    return nullptr;
  }
  return addItem(length, myPayloadAlignment);
}

void DtRtiMetadata::print(QORRti::DtOutputStream& out) {
  refresh();
  out << "DtRtiMsg * myMsg = " << static_cast<void*>(myMsg) << '\n';
  out << "caddr_t myMsgAddr = " << static_cast<void*>(myMsgAddr) << '\n';
  out << "mutable unsigned int myMsgLen = " << myMsgLen << '\n';
  out << "char * myStartAddr = " << static_cast<void*>(myStartAddr) << '\n';
  out << "unsigned int mySize = " << mySize << '\n';
  out << "bool myCopyEnabled = " << myCopyEnabled << '\n';
  out << "const DtMetadataType myMetaDataType = " << static_cast<int>(myMetaDataType) << '\n';
  out << "static unsigned int theMaxMetadataBufferSize = " << theMaxMetadataBufferSize << '\n';
}

DtNetMsgHeader* DtRtiMetadata::netMessageHeader() {
  refresh();
  return myMsgAddr ? DtRtiMsg::netHeader(myMsgAddr) : nullptr;
}

// The fields behind the returned pointer are in wire order, as for the other header getters.
DtMetadataHeader_s* DtRtiMetadata::getFirstHeader() const {
  refresh();
  Item item;
  return firstItem(myMsgAddr, myMsgLen, item) ? headerPtr(myMsgAddr, item) : nullptr;
}

DtMetadataHeader_s* DtRtiMetadata::getHeaderByType() const {
  refresh();
  Item item;
  return findType(myMsgAddr, myMsgLen, myMetaDataType, item) ? headerPtr(myMsgAddr, item) : nullptr;
}

// No size is known here, so the length stated in the image is relied on and that many bytes must
// really be there.
DtMetadataHeader_s* DtRtiMetadata::getFirstHeader(char const* image) { return getFirstHeader(image, theUnbounded); }

DtMetadataHeader_s* DtRtiMetadata::getFirstHeader(char const* image, unsigned long available) {
  unsigned long length = walkLength(image, available);
  Item item;
  return firstItem(image, length, item) ? headerPtr(image, item) : nullptr;
}

DtMetadataHeader_s* DtRtiMetadata::getNextHeader(char const* image, DtMetadataHeader_s const* header) {
  if (!image || !header) return nullptr;
  unsigned long length = walkLength(image, theUnbounded);
  char const* at = reinterpret_cast<char const*>(header);
  // The header must point into this same image. It is then decoded and checked again by itemAt
  // before the walk takes its step; the oldest item gives null.
  if (at < image || at >= image + length) return nullptr;
  Item item;
  if (!itemAt(image, length, static_cast<unsigned long>(at - image), item)) return nullptr;
  return nextItem(image, length, item) ? headerPtr(image, item) : nullptr;
}

DtMetadataHeader_s* DtRtiMetadata::getHeaderByType(char const* image, DtMetadataTypes_e type) {
  return getHeaderByType(image, theUnbounded, type);
}

DtMetadataHeader_s* DtRtiMetadata::getHeaderByType(char const* image, unsigned long available, DtMetadataTypes_e type) {
  unsigned long length = walkLength(image, available);
  Item item;
  return findType(image, length, type, item) ? headerPtr(image, item) : nullptr;
}

bool DtRtiMetadata::typeIsPresent(char const* image, DtMetadataTypes_e type) {
  return getHeaderByType(image, type) != nullptr;
}

bool DtRtiMetadata::typeIsPresent(char const* image, unsigned long available, DtMetadataTypes_e type) {
  return getHeaderByType(image, available, type) != nullptr;
}

bool DtRtiMetadata::locate(char const* image, DtMetadataTypes_e type, void** payload, unsigned& length) {
  return locate(image, theUnbounded, type, payload, length);
}

bool DtRtiMetadata::locate(char const* image, unsigned long available, DtMetadataTypes_e type, void** payload,
                           unsigned& length) {
  return locateIn(image, walkLength(image, available), type, payload, length);
}

// Expects a header in host order and counts the bytes in front of it, without the header itself:
// 0x2805 gives 5 + 2 + 1 = 8. An item that holds a value has none.
unsigned DtRtiMetadata::metadataSize(DtMetadataHeader_s& header) {
  if (!header.hasLength()) return 0;
  return header.payloadLength() + header.padding() + header.oddByte();
}

unsigned DtRtiMetadata::metadataPayloadSize(DtMetadataHeader_s& header) {
  return header.hasLength() ? header.payloadLength() : 0;
}

void DtRtiMetadata::transmogrifyHeader(DtMetadataHeader_s& from, DtMetadataHeader_s& to) {
  bool network = QORRti::DtNetworkByteOrdering() == QORRti::DtByteOrderNetwork;
  // Both words are read before anything is written, so from and to may be the same header. Bytes
  // are swapped just when the ordering setting asks for network order, so writer and reader must
  // use the same setting.
  unsigned short control = from.myControl, size = from.mySize;
  to.myControl = network ? ntohs(control) : control;
  to.mySize = network ? ntohs(size) : size;
}

// The inverse of transmogrifyHeader; a header comes back unchanged as long as the ordering setting
// is the same for both.
void DtRtiMetadata::reverseTransmogrifyHeader(DtMetadataHeader_s& from, DtMetadataHeader_s& to) {
  bool network = QORRti::DtNetworkByteOrdering() == QORRti::DtByteOrderNetwork;
  unsigned short control = from.myControl, size = from.mySize;
  to.myControl = network ? htons(control) : control;
  to.mySize = network ? htons(size) : size;
}
