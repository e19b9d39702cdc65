/*
 * Holds what assistant messages share: a header at the front, a body, and an optional
 * source/destination trailer at the very end. The trailer has no stored offset; it is found by
 * counting trailerSize back from the message length, so the header's sizes and the real length
 * have to agree. Setters such as setSourceId add the trailer on first use through
 * resizeForSrcDestInfo. Values such as sourceId are read through trailerIfSound and fall back to
 * defaults when the trailer is absent or does not fit. wellFormed checks these sizes and gives the
 * reason for a refusal.
 */
#include <QOR/assistant/assistantMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzPrintUtil.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// Trailer offsets, from the trailer's start.
constexpr int theUuidAt = 0;
constexpr int theSourceAddrAt = 16;
constexpr int theDestAddrAt = 32;
// One family slot serves both the source and the destination address.
constexpr int theFamilyAt = 48;
constexpr int theSourceIdAt = 52;
constexpr int theDestIdAt = 54;
constexpr int theCompIdAt = 56;
// Size in bytes of the host text, which begins right after the trailer's fixed part.
constexpr int theHostSizeAt = 60;

// Copies instead of casting the pointer, so the position needs no particular alignment.
template <class Net>
Net readNet(char const* at) {
  Net value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

template <class Net, class Value>
void writeNet(char* at, Value value) {
  Net wire;
  // Assigning to Net puts the value into its wire form; the copy below then moves those bytes
  // unchanged.
  wire = value;
  std::memcpy(at, &wire, sizeof wire);
}

QORRti::DtInetAddr addressFrom(QORRti::DtU128 const& value, unsigned int family) {
  // Family 4 reads the low 32 bits; any other value the whole 128 bits.
  return QORRti::DtInetAddr(value,
                            family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
}

}  // namespace

DtAssistantMsg::~DtAssistantMsg() = default;

char const* DtAssistantMsg::kindToString(DtAssistantMsgKind kind) {
  switch (kind) {
// Each entry of the kind list becomes one case, and adjacent string literals join: an entry named
// Foo returns "AssistantFooMsg".
#define DT_ASSISTANT_KIND_NAME(k, Name, ...) \
  case k:                                    \
    return "Assistant" #Name "Msg";
    DT_ASSISTANT_MSG_KINDS(DT_ASSISTANT_KIND_NAME)
#undef DT_ASSISTANT_KIND_NAME
    case DtInvalidAssistantMsgKind:
      return "InvalidAssistantMsg";
    // The kind of a received message is whatever number its header holds, so values outside the
    // list do reach this switch.
    default:
      return "UnknownMsgKind";
  }
}

void DtAssistantMsg::initAssistantMsg(int size, DtAssistantMsgKind kind, QORRti::DtBufferPlaceHolder* holder) {
  initMsg(size, holder);
  changeSize(size);
  // Taken after the size is set, so the pointer refers to the bytes as they stand once both calls
  // above are done.
  DtNetAssistantMsgHeader* h = netHeader();
  h->kind = static_cast<unsigned char>(kind);
  h->version = DtAssistantProtocolVersion;
}

// The length comes from the header's own size field, so the caller must have that many bytes
// readable at header, not just the header itself.
void DtAssistantMsg::initAssistantMsg(DtNetAssistantMsgHeader const* header, QORRti::DtBufferPlaceHolder* holder) {
  initMsg(header, static_cast<int>(static_cast<unsigned int>(header->size)), holder);
}

void DtAssistantMsg::initAssistantMsg(void const* bytes, int size, QORRti::DtBufferPlaceHolder* holder) {
  initMsg(bytes, size, holder);
}

// Keeps the header's size field equal to the message length, which wellFormed() insists on. A
// buffer too short to hold a header is left alone, since the write would land outside it.
void DtAssistantMsg::sizeChanged(int newSize) {
  if (DtNetAssistantMsgHeader* h = netHeader(); h && length() >= DtAssistantHeaderSize) {
    h->size = static_cast<unsigned int>(newSize);
  }
}

// Null when the message has no bytes; the accessors below test for that and return a default or do
// nothing.
DtNetAssistantMsgHeader* DtAssistantMsg::netHeader() const {
  return reinterpret_cast<DtNetAssistantMsgHeader*>(netRep());
}

unsigned short DtAssistantMsg::version() const {
  return netHeader() ? static_cast<unsigned short>(netHeader()->version) : DtAssistantProtocolVersion;
}

// A message without bytes counts as valid, in line with version() returning the current protocol
// version for it.
bool DtAssistantMsg::isValidVersion() const {
  return !netHeader() || netHeader()->versionMatches(DtAssistantProtocolVersion);
}

DtAssistantMsgKind DtAssistantMsg::msgKind() const {
  return netHeader() ? netHeader()->kind : DtInvalidAssistantMsgKind;
}

// The mask keeps the result within 0 to 65535.
unsigned int DtAssistantMsg::sequence() const {
  return netHeader() ? (static_cast<unsigned int>(netHeader()->sequence) & 0xFFFFu) : 0;
}

void DtAssistantMsg::setSequence(unsigned int sequence) {
  if (netHeader()) netHeader()->sequence = sequence;
}

bool DtAssistantMsg::isForeign() const { return netHeader() && netHeader()->foreign != 0; }

void DtAssistantMsg::setIsForeign(bool foreign) {
  if (netHeader()) netHeader()->foreign = foreign ? 1 : 0;
}

unsigned int DtAssistantMsg::trailerSize() const {
  return netHeader() ? static_cast<unsigned int>(netHeader()->trailerSize) : 0;
}

bool DtAssistantMsg::isAssistantToAssistantMessage() const { return trailerSize() != 0; }

// A signed resize at one place: 3 inserts three bytes at offset, -3 deletes three, and 0 leaves
// the message alone.
void DtAssistantMsg::adjustBytes(int offset, int count) {
  if (count > 0) insertBytes(offset, count);
  if (count < 0) deleteBytes(offset, -count);
}

void DtAssistantMsg::adjustBytes(void* position, int count) {
  if (count > 0) insertBytes(position, count);
  if (count < 0) deleteBytes(position, -count);
}

// Locates the trailer from the end: length 100 with trailerSize 64 gives offset 36. Checks only
// that the trailer is no longer than the message, not that its host text fits, so readers of
// received data use trailerIfSound().
char const* DtAssistantMsg::srcDestInfoPtr() const {
  unsigned int t = trailerSize();
  if (t == 0 || !bytes() || t > static_cast<unsigned int>(length())) return nullptr;
  return bytes() + length() - t;
}

char* DtAssistantMsg::srcDestInfoPtr() {
  return const_cast<char*>(static_cast<DtAssistantMsg const*>(this)->srcDestInfoPtr());
}

// A received trailer is trusted only when its fixed part and host text lie inside the message after the header.
char const* DtAssistantMsg::trailerIfSound() const {
  unsigned int t = trailerSize();
  if (t < static_cast<unsigned int>(DtAssistantTrailerFixedSize) ||
      t > static_cast<unsigned int>(length() - DtAssistantHeaderSize))
    return nullptr;
  char const* p = srcDestInfoPtr();
  unsigned int host = static_cast<unsigned short>(readNet<QORRti::DtNetU16>(p + theHostSizeAt));
  // The fixed part and host text together must not exceed the declared trailer: a host size of 5
  // needs a trailer at least 5 bytes longer than the fixed part.
  if (DtAssistantTrailerFixedSize + host > t) return nullptr;
  return p;
}

template <class Net>
Net DtAssistantMsg::trailerField(int offset) const {
  char const* p = trailerIfSound();
  // Without a usable trailer the caller gets a default-constructed Net and cannot tell it from a
  // stored value; compId() and the address getters therefore test the trailer themselves.
  if (!p) return Net();
  return readNet<Net>(p + offset);
}

template <class Net, class Value>
void DtAssistantMsg::setTrailerField(int offset, Value value) {
  // Adds the trailer if there is none yet. This may move the bytes, so the pointer is fetched
  // afterwards.
  resizeForSrcDestInfo();
  if (char* p = srcDestInfoPtr()) writeNet<Net>(p + offset, value);
}

// Appends an empty trailer whose start is padded to an address that is a multiple of 8. Does
// nothing when a trailer exists or the message has no bytes.
void DtAssistantMsg::resizeForSrcDestInfo() {
  if (trailerSize() != 0 || !netHeader()) return;
  int l = length();
  // Grows first by the largest padding possible, 7 bytes, so that the address is measured in a
  // buffer already big enough; the second changeSize below can then only keep or reduce the
  // length.
  changeSize(l + DtAssistantTrailerFixedSize + 7);
  auto address = reinterpret_cast<std::uintptr_t>(bytes() + l);
  // An old end at address 1004 gives 1004 % 8 = 4 and a gap of 4, so the trailer starts at 1008;
  // an address already on a multiple of 8 gives 0 through the outer % 8.
  int gap = static_cast<int>((8 - address % 8) % 8);
  changeSize(l + gap + DtAssistantTrailerFixedSize);
  // Must be set before setDestId(), which calls back into this method: with a nonzero trailerSize
  // that call returns at once, otherwise it would recurse.
  netHeader()->trailerSize = static_cast<unsigned int>(DtAssistantTrailerFixedSize);
  setDestId(0);
}

QORRti::DtInetAddr DtAssistantMsg::sourceAddr() const {
  if (!trailerIfSound()) return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  return addressFrom(trailerField<QORRti::DtNetU128>(theSourceAddrAt),
                     static_cast<unsigned int>(trailerField<QORRti::DtNetU32>(theFamilyAt)));
}

QORRti::DtInetAddr DtAssistantMsg::destAddr() const {
  if (!trailerIfSound()) return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
  return addressFrom(trailerField<QORRti::DtNetU128>(theDestAddrAt),
                     static_cast<unsigned int>(trailerField<QORRti::DtNetU32>(theFamilyAt)));
}

void DtAssistantMsg::setSourceAddr(QORRti::DtInetAddr const& addr) {
  setTrailerField<QORRti::DtNetU128>(theSourceAddrAt, addr.toU128());
  // Also overwrites the family used to read the destination address. The last address set decides
  // for both, so source and destination have to be of the same family.
  setTrailerField<QORRti::DtNetU32>(theFamilyAt, static_cast<unsigned int>(addr.family()));
}

void DtAssistantMsg::setDestAddr(QORRti::DtInetAddr const& addr) {
  setTrailerField<QORRti::DtNetU128>(theDestAddrAt, addr.toU128());
  setTrailerField<QORRti::DtNetU32>(theFamilyAt, static_cast<unsigned int>(addr.family()));
}

int DtAssistantMsg::sourceId() const {
  return static_cast<unsigned short>(trailerField<QORRti::DtNetU16>(theSourceIdAt));
}

namespace {

// An id or size cut to its 16 bits would address another assistant or misplace the host name: refused instead
// (issue 35).
unsigned short trailer16(unsigned long value, bool negative, char const* field) {
  // The sign is passed separately because value has already been converted to unsigned. 65535 is
  // accepted; 65536 and -1 throw.
  if (negative || value > 0xFFFFul) {
    throw QORRti::DtException((QORRti::DtString("Value too wide for assistant message field ") + field).c_str());
  }
  return static_cast<unsigned short>(value);
}

}  // namespace

void DtAssistantMsg::setSourceId(int id) {
  setTrailerField<QORRti::DtNetU16>(theSourceIdAt, trailer16(static_cast<unsigned long>(id), id < 0, "SourceId"));
}

int DtAssistantMsg::destId() const { return static_cast<unsigned short>(trailerField<QORRti::DtNetU16>(theDestIdAt)); }

void DtAssistantMsg::setDestId(int id) {
  setTrailerField<QORRti::DtNetU16>(theDestIdAt, trailer16(static_cast<unsigned long>(id), id < 0, "DestId"));
}

int DtAssistantMsg::compId() const {
  // -1 stands for no usable trailer, but setCompId() accepts negative ids too, so a stored -1
  // looks the same.
  if (!trailerIfSound()) return -1;
  return static_cast<int>(trailerField<QORRti::DtNetInt32>(theCompIdAt));
}

void DtAssistantMsg::setCompId(int id) { setTrailerField<QORRti::DtNetInt32>(theCompIdAt, id); }

// Points into the message itself, so it must not be kept across calls that resize the message.
unsigned char const* DtAssistantMsg::sourceUuid() const {
  char const* p = trailerIfSound();
  return p ? reinterpret_cast<unsigned char const*>(p + theUuidAt) : nullptr;
}

void DtAssistantMsg::setSourceUuid(QORRti::DtNetU128 const& uuid) {
  resizeForSrcDestInfo();
  // Copied byte for byte, so the uuid must already be in wire form.
  if (char* p = srcDestInfoPtr()) std::memcpy(p + theUuidAt, &uuid, sizeof uuid);
}

unsigned long DtAssistantMsg::sourceHostSize() const {
  return static_cast<unsigned short>(trailerField<QORRti::DtNetU16>(theHostSizeAt));
}

// Changes only the size slot: it adds no trailer and moves no host bytes. setSourceHost() does the
// whole job.
void DtAssistantMsg::setSourceHostSize(unsigned long size) {
  unsigned short fits = trailer16(size, false, "SourceHostSize");
  if (char* p = srcDestInfoPtr()) writeNet<QORRti::DtNetU16>(p + theHostSizeAt, fits);
}

// Can be non-null with no host text behind it; check sourceHostSize() before reading.
char const* DtAssistantMsg::sourceHostPtr() const {
  char const* p = srcDestInfoPtr();
  return p ? p + DtAssistantTrailerFixedSize : nullptr;
}

char* DtAssistantMsg::sourceHostPtr() {
  char* p = srcDestInfoPtr();
  return p ? p + DtAssistantTrailerFixedSize : nullptr;
}

QORRti::DtString DtAssistantMsg::sourceHost() const {
  if (!trailerIfSound()) return QORRti::DtString();
  unsigned long n = sourceHostSize();
  // The size includes the NUL, so 0 and 1 both mean no text.
  if (n < 2) return QORRti::DtString();
  // The text ends at its NUL or, in a received trailer without one, at the end of its size.
  return QORRti::DtString(sourceHostPtr(), static_cast<int>(n));
}

void DtAssistantMsg::setSourceHost(QORRti::DtString const& host) {
  resizeForSrcDestInfo();
  if (!srcDestInfoPtr()) return;
  unsigned long old = sourceHostSize();
  // Counts the NUL: "hello" takes 6 bytes.
  unsigned long fresh = static_cast<unsigned long>(host.length()) + 1;
  // Checked before host bytes move, so a refusal leaves the previous host name and its size
  // intact.
  if (fresh > 0xFFFF) throw QORRti::DtException("Source host name too long for an assistant message");
  // Kept as an offset because inserting may move the buffer and leave a pointer stale.
  int offset = static_cast<int>(sourceHostPtr() - bytes());
  // The change is made at the end of the host text. Going from "ab" (3) to "hello" (6) inserts 3
  // bytes at offset + 3; going back deletes 3 bytes from offset + 3.
  if (fresh > old) insertBytes(offset + static_cast<int>(old), static_cast<int>(fresh - old));
  if (fresh < old) deleteBytes(offset + static_cast<int>(fresh), static_cast<int>(old - fresh));
  // Has to come before setSourceHostSize(). The length has already changed, and with the old
  // trailerSize the trailer's start, counted from the end, would be off by fresh - old and the
  // size would be written to the wrong place.
  netHeader()->trailerSize = static_cast<unsigned int>(DtAssistantTrailerFixedSize + fresh);
  setSourceHostSize(fresh);
  if (fresh > 1) std::memcpy(sourceHostPtr(), host.c_str(), fresh);
}

// Fills in why only when it returns false. The header is checked first because the later tests
// read its fields.
bool DtAssistantMsg::wellFormed(QORRti::DtString& why) const {
  if (!netHeader() || length() < DtAssistantHeaderSize) {
    why = "message shorter than its 16-byte header";
    return false;
  }
  if (static_cast<unsigned int>(netHeader()->size) != static_cast<unsigned int>(length())) {
    why = "header size differs from the message length";
    return false;
  }
  if (trailerSize() != 0 && !trailerIfSound()) {
    why = "source/destination trailer does not lie inside the message";
    return false;
  }
  return true;
}

void DtAssistantMsg::print() const {
  printHeader();
  QORRti::DtInfo << ".....................\n";
  printSrcDest();
  printData();
}

void DtAssistantMsg::printHeader() const {
  QORRti::DtDumpInteger("Version", version());
  QORRti::DtDumpEnum("MsgKind", kindToString(msgKind()), static_cast<int>(msgKind()));
  QORRti::DtDumpInteger("Length", length());
  QORRti::DtDumpInteger("Sequence", sequence());
  QORRti::DtDumpInteger("isForeign", isForeign() ? 1 : 0);
}

// Prints nothing for a message whose trailer is missing or does not fit.
void DtAssistantMsg::printSrcDest() const {
  if (!trailerIfSound()) return;
  QORRti::DtDumpHexBytes("Source UUID", sourceUuid(), 16);
  QORRti::DtDumpString("Source Address", sourceAddr().toDtString(false));
  QORRti::DtDumpInteger("Source ID", sourceId());
  QORRti::DtDumpString("Source Host", sourceHost());
  QORRti::DtDumpString("Destination Address", destAddr().toDtString(false));
  QORRti::DtDumpInteger("Destination ID", destId());
  QORRti::DtDumpInteger("Component ID", compId());
  QORRti::DtInfo << "---------------------\n";
}

void DtAssistantMsg::printData() const {
  char line[32];
  for (int offset = DtAssistantHeaderSize; offset < length(); offset += 4) {
    // A last partial word is shown with its missing bytes as zero; nothing past the message is read.
    unsigned char word[4] = {0, 0, 0, 0};
    std::memcpy(word, bytes() + offset, static_cast<std::size_t>(length() - offset < 4 ? length() - offset : 4));
    // Joins the bytes most significant first, so the text matches their order in the message: a
    // final 01 02 03 prints as 01020300.
    unsigned int value =
        (unsigned int)word[0] << 24 | (unsigned int)word[1] << 16 | (unsigned int)word[2] << 8 | word[3];
    std::snprintf(line, sizeof line, "%04x\t%08x\n", offset, value);
    QORRti::DtInfo << line;
  }
}

bool DtAssistantMsgFitsLink(DtAssistantMsg const& msg, unsigned long limit, char const* sender) {
  // A negative length is treated as 0, so it does not turn into a huge unsigned number.
  unsigned long const length = msg.length() > 0 ? static_cast<unsigned long>(msg.length()) : 0;
  // The limit itself is allowed: 1400 bytes pass a limit of 1400, while 1401 are refused with a
  // warning.
  if (length <= limit) return true;
  QORRti::DtWarn << sender << ": " << DtAssistantMsg::kindToString(msg.msgKind()) << " of " << length
                 << " bytes not sent: above the largest message the link carries (" << limit << " bytes)\n";
  return false;
}
