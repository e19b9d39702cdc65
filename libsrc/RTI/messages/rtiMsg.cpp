/*
 * Builds, reads and prints the header that RTI messages share, and resizes the bytes behind it.
 * initDtRtiMsg sizes the buffer and fills in the header; the setters then write fields straight
 * into those bytes and the getters read them back, so there is no second copy to keep in step. The
 * federation field holds either a name tag or a handle, told apart by its first byte.
 * DtRtiMsgHeaderReader does the framing on bare bytes and compares the length before it touches a
 * header field.
 */
#include "rtiMsg.h"

#include <QOR/qzutil/qzExceptions.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "fedTimeFactory.h"
#if defined(QOR_LRC_13)
#include "fedTimeFactory13.h"
#endif

// One process-wide copy serves all messages; being atomic, a store in one thread does not race
// with a load in another.
std::atomic<bool> DtRtiMsg::theUse32BitsForValueSize{false};
std::atomic<bool> DtRtiMsg::theSmartForwardingEnabled{false};
std::atomic<unsigned long> DtRtiMsg::theDefaultRegionSetHandle{0};
// While this is null, printHeader leaves out the destinations.
std::atomic<DtRtiMsg::DestinationsPrinter> DtRtiMsg::theDestinationsPrinter{nullptr};
QORApi::VariableLengthData const DtRtiMsg::theDefaultTag;

char const* DtRtiMsgVersionName(int version) {
  // A number without a case, such as 5, gets the unknown text, so callers receive a static string
  // and never null.
  switch (version) {
    case 1:
      return "QOR RTI Version 3.2";
    case 2:
      return "QOR RTI Version 3.3";
    case 3:
      return "QOR RTI Version 3.4";
    case 4:
      return "QOR RTI Version 4.0";
    case 6:
      return "QOR RTI Version 4.1";
    case 7:
      return "QOR RTI Version 4.1.1";
    case 8:
      return "QOR RTI Version 4.2 pre-release A";
    case 9:
      return "QOR RTI Version 4.2 pre-release B";
    case 10:
      return "QOR RTI Version 4.2";
    case 11:
      return "QOR RTI Version 4.3";
    case 12:
      return "QOR RTI Version 4.4";
    case 13:
      return "QOR RTI Version 4.4.x";
    case 14:
      return "QOR RTI Version 4.5";
    case 15:
      return "QOR RTI Version 4.6";
    default:
      return "QOR RTI Version unknown";
  }
}

namespace {

// A message stays below 2 GiB: its length is an int.
void DtMsgCheckRoom(unsigned long size) {
  // Compared as unsigned long, before the callers narrow to int; 0x7FFFFFFF itself still passes.
  if (size > 0x7FFFFFFFul) DT_THROW(QORRti::DtInvalidInput, "message would exceed the largest message size");
}

// Turns the kind's identifier into text and skips its first two characters; the result points into
// a literal and needs no freeing.
#define DT_RTI_MSG_KIND_NAME_CASE(number, Kind) \
  case number:                                  \
    return &(#Kind)[2];

}  // namespace

char const* DtRtiMsg::kindToString(DtRtiMsgKind kind) {
  switch (static_cast<int>(kind)) {
    DT_RTI_MSG_KINDS(DT_RTI_MSG_KIND_NAME_CASE)
    default:
      return "UnknownMsgKind";
  }
}

// Packs a federation name into at most five bytes: "ab" is copied whole with a count of 3 (the
// byte behind it counts too), while "Federation" keeps its first three and last two characters,
// "Fedon". Different long names can therefore share a tag. A null or empty name returns early and
// leaves the members at their initial values.
DtFedExTag::DtFedExTag(char const* name, int length) {
  unsigned char const* t = reinterpret_cast<unsigned char const*>(name);
  if (length <= 0 || !t) return;
  if (length <= 5) {
    std::memcpy(myBytes, t, static_cast<std::size_t>(length));
    myCount = length < 5 ? static_cast<unsigned int>(length) + 1 : 5;
  } else {
    unsigned char const tag[5] = {t[0], t[1], t[2], t[length - 2], t[length - 1]};
    std::memcpy(myBytes, tag, sizeof tag);
    myCount = 5;
  }
  // Word and mask are both built from bytes in memory order, so they line up whatever the byte
  // order of the host; the mask has 0xFF for just the myCount bytes in use.
  std::memcpy(&myWord, myBytes, sizeof myBytes);
  unsigned char mask[8] = {};
  std::memset(mask, 0xFF, myCount);
  std::memcpy(&myMask, mask, sizeof mask);
}

// Stores the new size in the header's total-size field; skipped without a buffer or with fewer
// than 4 bytes.
void DtRtiMsg::sizeChanged(int newSize) {
  if (netRep() && length() >= 4) netHeader()->myTotalSize = static_cast<unsigned int>(newSize);
}

void DtRtiMsg::initDtRtiMsg(int size, DtRtiMsgKind kind, QORRti::DtBufferPlaceHolder* holder) {
  // Room for the largest metadata trailer from the start: the connection layer appends metadata to a message
  // being sent without moving its bytes.
  initMsg(size + DtRtiMsgMetadataRoom, holder);
  // Brings the length back to the requested size, so the reserved room does not count as part of
  // the message.
  changeSize(size);
  DtNetMsgHeader* h = netHeader();
  h->myKind = static_cast<unsigned char>(kind);
  h->myMarker = 0xFF;
  h->myVersion = static_cast<unsigned short>(DtRtiMsgVersion);
  h->myMetadataSize = 0u;
  // Picks the int overload: the tag starts in its handle form, with handle 0.
  setFedEx(0);
  setFederateHandle(0);
}

void DtRtiMsg::setKindByte(DtRtiMsgKind kind) {
  if (length() >= DtRtiMsgHeaderSize) netHeader()->myKind = static_cast<unsigned char>(kind);
}

// Resizes at the tail of the range, so its leading bytes stay. With offset 24, growing from 4 to 8
// inserts 4 bytes at 28, and shrinking from 8 to 4 deletes the 4 bytes at 28. Equal sizes do
// nothing.
void DtRtiMsg::resizeRange(unsigned long offset, unsigned long oldSize, unsigned long newSize) {
  if (newSize > oldSize) {
    DtMsgCheckRoom(offset + newSize);
    insertBytes(static_cast<int>(offset + oldSize), static_cast<int>(newSize - oldSize));
  } else if (newSize < oldSize) {
    deleteBytes(static_cast<int>(offset + newSize), static_cast<int>(oldSize - newSize));
  }
}

// The transport type is set on the copy separately; a null from clone is passed on.
DtRtiMsg* DtRtiMsg::cloneWithTransport(bool copyBytes) const {
  DtRtiMsg* copy = clone(copyBytes);
  if (copy) copy->setTransportType(transportType());
  return copy;
}

// Without a full header there is no field to read, so the version of this library is reported, and
// isValidVersion answers true in the same case.
int DtRtiMsg::version() const {
  if (!netRep() || length() < DtRtiMsgHeaderSize) return DtRtiMsgVersion;
  return static_cast<unsigned short>(netHeader()->myVersion);
}

bool DtRtiMsg::isValidVersion() const {
  if (!netRep() || length() < DtRtiMsgHeaderSize) return true;
  return netHeader()->versionMatches(DtRtiMsgVersion);
}

void DtRtiMsg::setFedEx(QORRti::DtString const& name) { setFedEx(DtFedExTag(name)); }

// A zero first byte marks the handle form, and the four bytes behind it hold the number in wire
// order. fedExName and fedExHandle both decide by that byte.
void DtRtiMsg::setFedEx(int handle) {
  unsigned char* tag = netHeader()->myFedEx;
  tag[0] = 0;
  *reinterpret_cast<QORRti::DtNetU32*>(tag + 1) = static_cast<unsigned int>(handle);
}

bool DtRtiMsg::isForExec(QORRti::DtString const& name, int handle) const {
  return netHeader()->isForExec(name, static_cast<unsigned short>(handle));
}

QORRti::DtString DtRtiMsg::fedExName() const {
  char const* tag = reinterpret_cast<char const*>(netHeader()->myFedEx);
  if (tag[0] == 0) return QORRti::DtString();
  // A tag of five characters has no terminating zero, so the scan is bounded at 5. A long name
  // comes back only as its tag, "Fedon" for "Federation".
  return QORRti::DtString(tag, static_cast<int>(strnlen(tag, 5)));
}

// Answers 0 for a name tag as well as for a stored handle of 0. No length is checked here: the
// bytes must hold a full header.
unsigned long DtRtiMsg::fedExHandle(void const* bytes) {
  DtNetMsgHeader const* h = netHeader(bytes);
  if (h->myFedEx[0] != 0) return 0;
  return static_cast<unsigned int>(*reinterpret_cast<QORRti::DtNetU32 const*>(h->myFedEx + 1));
}

unsigned long DtRtiMsg::fedExHandle() const { return fedExHandle(netRep()); }

// The wire field has 16 bits, and only the low 16 of the handle are kept.
void DtRtiMsg::setFederateHandle(unsigned long handle) {
  netHeader()->myFederate = static_cast<unsigned short>(handle & 0xFFFFu);
}

// Read on every received message: the header straight from the base's bytes.
unsigned long DtRtiMsg::federateHandle() const { return federateHandle(myNetRep); }

// Keeps the low 32 bits, so a counter that runs past 0xFFFFFFFF continues from 0 on the wire.
void DtRtiMsg::setSequenceNumber(unsigned long number) {
  netHeader()->mySequence = static_cast<unsigned int>(number & 0xFFFFFFFFu);
}

unsigned long DtRtiMsg::sequenceNumber() const { return static_cast<unsigned int>(netHeader()->mySequence); }

DtRtiMsgKind DtRtiMsg::msgKind() const { return msgKind(myNetRep); }

bool DtRtiMsg::isMetadataPresent() const { return netHeader()->metadataInMessage(); }

// Appends room for size bytes of metadata and answers whether the message already had some. On
// entry alignment holds a mask (7 for 8-byte boundaries); on return it holds the padding used. If
// the old end lies at an address ending in 5, mask 7 and size 9 give padding 3 and an odd byte of
// 1, so the message grows by 13.
bool DtRtiMsg::addMetadata(char** where, unsigned int size, unsigned int* alignment, unsigned int* oddByte) {
  DtNetMsgHeader* h = netHeader();
  bool before = h->metadataInMessage();
  h->setMetadataInMessage(true);
  // The header is updated before the resizing, so h is not used once the buffer may have changed.
  h->myMetadataSize = static_cast<unsigned int>(h->myMetadataSize) + size;
  unsigned int mask = alignment ? *alignment : 0;
  int old = length();
  // Grows by the largest padding first, because the real padding depends on the address of the
  // resized buffer; the second changeSize then sets the exact length.
  changeSize(old + static_cast<int>(size + mask));
  char* p = bytes() + old;
  char* q = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(p) + mask) & ~std::uintptr_t(mask));
  unsigned int pad = static_cast<unsigned int>(q - p);
  unsigned int odd = size & 1u;
  changeSize(old + static_cast<int>(pad + size + odd));
  // Worked out afresh from bytes() after the last resize instead of reusing q.
  if (where) *where = bytes() + old + pad;
  if (alignment) *alignment = pad;
  if (oddByte) *oddByte = odd;
  return before;
}

void DtRtiMsg::removeMetadata(unsigned int count) {
  // Clamped to the length: removing 40 bytes from a message of 30 removes 30.
  int n = static_cast<int>(count) > length() ? length() : static_cast<int>(count);
  changeSize(length() - n);
}

void DtRtiMsg::adjustBytes(int offset, int delta) {
  if (delta > 0)
    insertBytes(offset, delta);
  else if (delta < 0)
    deleteBytes(offset, -delta);
}

// The pointer must lie in this message's current buffer; it becomes an offset before any bytes
// shift.
void DtRtiMsg::adjustBytes(void* where, int delta) {
  adjustBytes(static_cast<int>(static_cast<char*>(where) - bytes()), delta);
}

// Requires no more than the header, so a message without a body passes; why is written only on
// failure.
bool DtRtiMsg::wellFormed(QORRti::DtString& why) const {
  if (myLength < DtRtiMsgHeaderSize) {
    why = "message shorter than its header";
    return false;
  }
  return true;
}

// Tests the raw kind numbers; each update kind in isUpdateMsgType is one above its interaction
// kind here. Both lists have to follow the kind table.
bool DtRtiMsg::isInteractionMsgType() const {
  int k = msgKind();
  return k == 0 || k == 23 || k == 45 || k == 48;
}

bool DtRtiMsg::isUpdateMsgType() const {
  int k = msgKind();
  return k == 1 || k == 24 || k == 46 || k == 49;
}

void DtRtiMsg::print(DtLogicalTimeFactory* factory) const {
  printHeader(factory);
  QORRti::DtVerbose << ".....................\n";
  printData(factory);
}

void DtRtiMsg::printHeader(DtLogicalTimeFactory*) const {
  // The fields printed below would lie past the end of a shorter message.
  if (length() < DtRtiMsgHeaderSize) return;
  if (isMetadataPresent() && QORRti::DtNotifyLevel > 3) {
    QORRti::DtDebug("Destinations:\n");
    // The atomic is loaded once into a local, so the pointer tested is also the one called.
    if (DestinationsPrinter printer = theDestinationsPrinter) printer(*this);
  }
  std::ostringstream text;
  auto line = [&text](char const* label) -> std::ostream& {
    QORRti::DtPrintAndIndent(text, label, 20);
    return text;
  };
  QORRti::DtString name = fedExName();
  if (name.length() > 0)
    line("FedExName") << name.string() << '\n';
  else
    line("FedExHandle") << fedExHandle() << '\n';
  line("Version") << DtRtiMsgVersionName(version()) << '\n';
  line("MsgKind") << kindString() << " (" << static_cast<int>(msgKind()) << ")\n";
  line("Length") << length() << '\n';
  line("Federate") << federateHandle() << '\n';
  unsigned int f = flags(netRep());
  line("Flags");
  // Highest bit first: flags of 5 print as 00000101.
  for (int bit = 7; bit >= 0; --bit) text << ((f >> bit) & 1u ? '1' : '0');
  text << '\n';
  line("SequenceNumber") << sequenceNumber() << '\n';
  line("ServiceCallNumber") << serviceCallNumber() << '\n';
  line("TriggerMessageNumber") << triggerMessageNumber() << '\n';
  // Passed as an argument to "%s", so a percent sign in a federation name is not taken as a
  // format.
  QORRti::DtVerbose("%s", text.str().c_str());
}

void DtRtiMsg::printData(DtLogicalTimeFactory*) const {
  // Prints whole 4-byte words only: a 30-byte message with its 24-byte header shows the word at
  // 0018, and its last two bytes are not printed.
  for (int offset = DtRtiMsgHeaderSize; offset + 4 <= length(); offset += 4) {
    unsigned int word = *reinterpret_cast<QORRti::DtNetU32 const*>(bytes() + offset);
    QORRti::DtVerbose("%04x\t%08x\n", offset, word);
  }
}

#if defined(QOR_LRC_13)
// Ends at the first zero byte or at size, so the tag needs no terminator; null prints as an empty
// text.
void DtMsgPrintTextTag(char const* label, char const* bytes, std::size_t size) {
  std::size_t length = 0;
  while (bytes && length < size && bytes[length] != '\0') ++length;
  DtMsgPrintAttribute(label, std::string(bytes ? bytes : "", length));
}
#endif

void DtRtiMsg::printTime(char const* label, QORApi::LogicalTime const* time) const {
#if defined(QOR_LRC_13)
  // The HLA 1.3 dump has the line also without a time.
  QORRti::DtString text("unprintable");
  if (time) setPrintableString(*time, text);
#else
  // Here a missing time leaves no line at all.
  if (!time) return;
  QORRti::DtString text;
  setPrintableString(*time, text);
#endif
  DtMsgPrintAttribute(label, text.string());
}

void DtRtiMsg::printInterval(char const* label, QORApi::LogicalTimeInterval const* interval) const {
  QORRti::DtString text("unprintable");
#if defined(QOR_LRC_13)
  // An HLA 1.3 interval is a time of the federate's library, which may be positive infinity: its dump prints
  // as a time's does.
  auto const* own = dynamic_cast<DtFedLogicalTimeInterval13 const*>(interval);
  // The cast gives null for a null interval or another type; both go on to the general path, where
  // null prints as "unprintable".
  if (own) {
    setPrintableString(own->fedTime(), text);
    DtMsgPrintAttribute(label, text.string());
    return;
  }
#endif
  if (interval) setPrintableString(*interval, text);
  DtMsgPrintAttribute(label, text.string());
}

// Framing on raw bytes.

namespace {
// Reads the header, so callers check the length first.
unsigned long trailerSize(char const* msg) { return DtRtiMsg::metadataSize(msg); }
}  // namespace

// The length is tested first, so the flags are read only from a full header; a shorter buffer
// counts as not bundled.
bool DtRtiMsgHeaderReader::isBundled(char const* msg, unsigned long length) const {
  return length >= theHeaderSize && (DtRtiMsg::flags(msg) & DtNetMsgHeader::DtBundledFlag);
}

void DtRtiMsgHeaderReader::setBundled(char* msg, unsigned long length, bool flag) const {
  if (length >= theHeaderSize) DtRtiMsg::netHeader(msg)->setIsBundled(flag);
}

bool DtRtiMsgHeaderReader::isCompressed(char const* msg, unsigned long length) const {
  return length >= theHeaderSize && (DtRtiMsg::flags(msg) & DtNetMsgHeader::DtCompressedFlag);
}

void DtRtiMsgHeaderReader::setCompressed(char* msg, unsigned long length, bool flag) const {
  if (length >= theHeaderSize) DtRtiMsg::netHeader(msg)->setIsCompressed(flag);
}

bool DtRtiMsgHeaderReader::hasMetadata(char const* msg, unsigned long length) const {
  return length >= theHeaderSize && (DtRtiMsg::flags(msg) & DtNetMsgHeader::DtMetadataFlag);
}

// Hands out a pointer into msg, not a copy; on false the outputs stay untouched.
bool DtRtiMsgHeaderReader::getMessageHeader(char* msg, unsigned long length, char** header,
                                            unsigned long& headerLength) const {
  if (length < theHeaderSize) return false;
  *header = msg;
  headerLength = theHeaderSize;
  return true;
}

bool DtRtiMsgHeaderReader::getMessageBody(char* msg, unsigned long length, char** body,
                                          unsigned long& bodyLength) const {
  if (length < theHeaderSize) return false;
  unsigned long t = trailerSize(msg);
  // An empty body counts as none: with a trailer of 8, a length of 32 answers false, and 40 gives
  // 8 bytes at offset 24.
  if (length <= theHeaderSize + t) return false;
  *body = msg + theHeaderSize;
  bodyLength = length - theHeaderSize - t;
  return true;
}

bool DtRtiMsgHeaderReader::getMessageTrailer(char* msg, unsigned long length, char** trailer,
                                             unsigned long& trailerLength) const {
  if (length < theHeaderSize) return false;
  unsigned long t = trailerSize(msg);
  // Unlike the body test this accepts equality: a header followed directly by its trailer still
  // has a trailer.
  if (t == 0 || length < theHeaderSize + t) return false;
  *trailer = msg + length - t;
  trailerLength = t;
  return true;
}

// Needs only the first theBytesForSize bytes, so the size can be known before the whole header is
// there; 0 means too few bytes.
unsigned long DtRtiMsgHeaderReader::messageSize(char const* msg, unsigned long length) const {
  return length >= theBytesForSize ? DtRtiMsg::totalSize(msg) : 0;
}

// Changes the field alone, not the buffer, and does nothing when the field does not fit.
void DtRtiMsgHeaderReader::setMessageSize(char* msg, unsigned long length, unsigned long size) const {
  if (length >= theBytesForSize) DtRtiMsg::netHeader(msg)->myTotalSize = static_cast<unsigned int>(size);
}
