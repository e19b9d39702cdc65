/*
 * Holds the low-level helpers with which assistant messages read and write their bytes, and builds
 * the display name of a connection. Numbers and addresses are copied through the network types,
 * while the fit and saturate functions decide what happens to a value too wide for its field: the
 * first throw, the second warn and send the nearest limit. The text helpers handle two packings,
 * strings that each end in a NUL and pieces that each end in a semicolon. Raw reads and writes
 * check no bounds, so the caller must have made sure the bytes are there.
 */
#include <QOR/assistant/assistantStateWire.h>
#include <QOR/qzutil/qzNetTypes.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstring>

namespace DtAssistantStateWire {

// The cast keeps bytes from 128 up positive where char is signed: 0xFF reads as 255, not -1.
unsigned char u8(char const* at) { return static_cast<unsigned char>(*at); }

unsigned short u16(char const* at) {
  QORRti::DtNetU16 v;
  // Copied rather than read through a cast pointer, since a field can sit at an odd offset in the
  // message.
  std::memcpy(&v, at, 2);
  return v;
}

unsigned int u32(char const* at) {
  QORRti::DtNetU32 v;
  std::memcpy(&v, at, 4);
  return v;
}

QORRti::DtU128 u128(char const* at) {
  QORRti::DtNetU128 v;
  std::memcpy(&v, at, 16);
  return v;
}

// Keeps only the low 8 bits, so a value that may be larger should pass fit8() first; setU16() cuts
// to 16 bits in the same way.
void setU8(char* at, unsigned int value) { *at = static_cast<char>(value); }

void setU16(char* at, unsigned int value) {
  QORRti::DtNetU16 v;
  v = static_cast<unsigned short>(value);
  std::memcpy(at, &v, 2);
}

void setU32(char* at, unsigned int value) {
  QORRti::DtNetU32 v;
  v = value;
  std::memcpy(at, &v, 4);
}

void setU128(char* at, QORRti::DtU128 const& value) {
  QORRti::DtNetU128 v;
  v = value;
  std::memcpy(at, &v, 16);
}

// Family 4 gives an IPv4 address; any other number, 0 included, is taken as IPv6.
QORRti::DtInetAddr address(char const* at, unsigned int family) {
  return QORRti::DtInetAddr(u128(at),
                            family == 4 ? QORRti::DtInetUtils::DtInetAddrIPv4 : QORRti::DtInetUtils::DtInetAddrIPv6, 0);
}

namespace {

[[noreturn]] void tooWide(unsigned long value, char const* field) {
  throw QORRti::DtException((QORRti::DtString("Value ") + QORRti::DtString(static_cast<int>(value)) +
                             " too wide for assistant message field " + field)
                                .c_str());
}

// Throws instead of cutting, because a cut value would still look valid to the receiver: 65537 cut
// to 16 bits would read as 1.
unsigned int fit(unsigned long value, unsigned long max, char const* field) {
  if (value > max) {
    throw QORRti::DtException((QORRti::DtString("Value too wide for assistant message field ") + field).c_str());
  }
  return static_cast<unsigned int>(value);
}

}  // namespace

unsigned int fit8(unsigned long value, char const* field) { return fit(value, 0xFFul, field); }
unsigned int fit16(unsigned long value, char const* field) { return fit(value, 0xFFFFul, field); }
unsigned int fit32(unsigned long value, char const* field) { return fit(value, 0xFFFFFFFFul, field); }

unsigned int fitSigned32(long value, char const* field) {
  if (value < -2147483648L || value > 2147483647L) tooWide(static_cast<unsigned long>(value), field);
  // Keeps the bit pattern of a negative value: -1 becomes 0xFFFFFFFF and turns back into -1 when
  // the reader casts it to int.
  return static_cast<unsigned int>(static_cast<int>(value));
}

// For values where the nearest limit is better than no message at all: 70000 is reported and
// returned as 65535, with no exception.
unsigned int saturate16(unsigned long value, char const* field) {
  if (value <= 0xFFFFul) return static_cast<unsigned int>(value);
  QORRti::DtWarn("Assistant message field %s holds at most 65535; %lu is sent as 65535\n", field, value);
  return 0xFFFFu;
}

// Clamps at both ends: -5 becomes 0 and 5000000000 becomes 4294967295. The negative case is tested
// first, as the final cast would turn it into a large count.
unsigned int saturate32(long value, char const* field) {
  if (value < 0) {
    QORRti::DtWarn("Assistant message field %s holds no negative count; %ld is sent as 0\n", field, value);
    return 0;
  }
  if (value > 0xFFFFFFFFL) {
    QORRti::DtWarn("Assistant message field %s holds at most 4294967295; %ld is sent as 4294967295\n", field, value);
    return 0xFFFFFFFFu;
  }
  return static_cast<unsigned int>(value);
}

// The end of the body is the length less the trailer; a message shorter than its trailer gives 0,
// so callers that compare offsets with it see no room.
long bodyEnd(DtAssistantMsg const& msg) {
  long end = static_cast<long>(msg.length()) - static_cast<long>(msg.trailerSize());
  return end < 0 ? 0 : end;
}

// Bytes are added or removed at the end of the region, so its start stays put: at start 89, going
// from 5 to 9 bytes adjusts by 4 at 94, and going back adjusts by -4 at 94. Equal sizes change
// nothing. The size field is left to the caller.
void resizeRegion(DtAssistantMsg& msg, long start, long oldBytes, long newBytes) {
  if (newBytes > oldBytes) msg.adjustBytes(static_cast<int>(start + oldBytes), static_cast<int>(newBytes - oldBytes));
  if (newBytes < oldBytes) msg.adjustBytes(static_cast<int>(start + newBytes), static_cast<int>(newBytes - oldBytes));
}

// Never looks past size bytes; without a NUL among them the end of the range counts as the end of
// the text.
char const* textEnd(char const* at, unsigned long size) {
  auto const* nul = static_cast<char const*>(std::memchr(at, 0, size));
  return nul ? nul : at + size;
}

QORRti::DtString text(char const* at, unsigned long size) {
  // The size includes the NUL, so anything below 2 is empty and the pointer is not read.
  if (size < 2 || !at) return QORRti::DtString();
  return QORRti::DtString(at, static_cast<int>(textEnd(at, size) - at));
}

// Stops at count texts or at the end of the bytes, whichever comes first, and appends to out
// without clearing it. The 5 bytes a, b, NUL, NUL, c with a count of 3 give "ab", an empty text
// and "c", the last one ended by the range itself.
void texts(char const* at, unsigned long size, unsigned long count, std::vector<QORRti::DtString>& out) {
  char const* end = at + size;
  for (unsigned long i = 0; i < count && at && at < end; ++i) {
    char const* e = textEnd(at, static_cast<unsigned long>(end - at));
    out.emplace_back(at, static_cast<int>(e - at));
    at = e < end ? e + 1 : end;
  }
}

// The room writeTexts() needs for the same values, a NUL counted for each: "ab" and an empty text
// take 3 + 1 = 4 bytes.
unsigned long textsBytes(std::vector<QORRti::DtString> const& values) {
  unsigned long n = 0;
  for (auto const& v : values) n += static_cast<unsigned long>(v.length()) + 1;
  return n;
}

// The caller provides at least textsBytes(values) bytes at the target; nothing is checked here.
void writeTexts(char* at, std::vector<QORRti::DtString> const& values) {
  for (auto const& v : values) {
    std::memcpy(at, v.c_str(), static_cast<std::size_t>(v.length()) + 1);
    at += v.length() + 1;
  }
}

// Takes the text up to the next semicolon and moves the cursor past it. A piece counts only with
// its semicolon: "a;b" yields "a", and the next call returns false with cursor and piece
// unchanged.
bool nextPiece(char const*& cursor, char const* end, QORRti::DtString& piece) {
  if (!cursor || cursor >= end) return false;
  auto const* semi = static_cast<char const*>(std::memchr(cursor, ';', static_cast<std::size_t>(end - cursor)));
  if (!semi) return false;
  piece = QORRti::DtString(cursor, static_cast<int>(semi - cursor));
  cursor = semi + 1;
  return true;
}

// A value that holds a semicolon would be read back as several pieces and shift those after it, so
// it is replaced by an empty one.
QORRti::DtString asPiece(QORRti::DtString const& value) {
  return std::strchr(value.c_str(), ';') ? QORRti::DtString() : value;
}

}  // namespace DtAssistantStateWire

QORRti::DtString DtAssistantConnectionValues::defaultName() const {
  QORRti::DtString name;
  if (useDorazad) {
    name = hostName;
    // The any-address says nothing about the host, so it is left out; otherwise the address
    // follows the host name in parentheses, or takes its place when there is no name.
    if (!tcpAddress.isAnyAddr()) {
      if (name.isEmpty())
        name = tcpAddress.toDtString(false);
      else
        name += QORRti::DtString(" (") + tcpAddress.toDtString(false) + ")";
    }
    name += QORRti::DtString(", ") + QORRti::DtString(tcpPort) + ", " + udpAddress.toDtString(false) + " [" +
            udpInterfaceAddr.toDtString(false) + "], " + QORRti::DtString(udpPort) +
            ", Forwarder: " + QORRti::DtString(forwarderPort);
    return name;
  }
  // Without useDorazad the name rests on the UDP side alone: the address, the interface in
  // brackets unless it is the any-address, and the port.
  name = udpAddress.toDtString(false);
  if (!udpInterfaceAddr.isAnyAddr()) name += QORRti::DtString(" [") + udpInterfaceAddr.toDtString(false) + "]";
  name += QORRti::DtString(", ") + QORRti::DtString(udpPort);
  return name;
}
